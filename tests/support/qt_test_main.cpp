// The one entry of the Qt test programs: a widget application exists while the tests run,
// offscreen unless the run names another platform; a program may also run as a child of its own
// tests (child_modes.h).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <memory>

#include "tests/support/child_modes.h"

namespace {

int g_argc = 1;
char g_arg0[] = "bivor_test";
char* g_argv[] = {g_arg0, nullptr};

// Created when the tests start, not while CTest only lists them.
class ApplicationEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    app_ = std::make_unique<QApplication>(g_argc, g_argv);
    // closing a window under test must not end anything
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

QtMessageHandler g_previousHandler = nullptr;

// Offscreen windows cannot be shaped; the window's shape is still set and tested.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("does not support setting window masks"))) return;
  if (g_previousHandler != nullptr) g_previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  if (const int result = testsupport::RunChildMode(argc, argv); result >= 0) return result;
  // The folders the tests make are their user's alone whatever umask the run inherits: the
  // export refuses a folder that its group can write.
  umask(022);
  g_previousHandler = qInstallMessageHandler(QuietHandler);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new ApplicationEnvironment);
  return RUN_ALL_TESTS();
}
