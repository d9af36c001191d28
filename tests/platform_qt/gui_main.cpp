// Test entry for the Qt ports: a GUI application exists while the tests run, and the program
// doubles as the child that reports the system locale's separators, tries the clipboard without
// a GUI application or exports a tape to its default targets.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/qt/export_action.h"
#include "platform/qt/qt_ports.h"

namespace {

int g_argc = 1;
char g_arg0[] = "platform_qt_test";
char* g_argv[] = {g_arg0, nullptr};

// Created when the tests start, not while CTest only lists them.
class GuiApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QGuiApplication>(g_argc, g_argv); }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--print-separators") == 0) {
    // No application object: the separators come from the environment alone.
    const platform::Separators separators = platform::QtLocale().UserSeparators();
    std::printf("%s\n%s\n", separators.decimal.c_str(), separators.group.c_str());
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--clipboard-without-gui") == 0) {
    QCoreApplication app(argc, argv);
    std::printf("%s\n", platform::QtClipboard().SetText("0.") ? "set" : "refused");
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--export-tape") == 0) {
    platform::QtFiles files;
    return platform::ExportTape(files, "\r\n7 +\r\n") ? 0 : 1;
  }
  // The folders the tests make are their user's alone whatever umask the run inherits: the
  // export refuses a folder that its group can write.
  umask(022);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new GuiApplicationEnvironment);
  return RUN_ALL_TESTS();
}
