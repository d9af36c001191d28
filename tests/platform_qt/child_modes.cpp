// The ways the Qt ports' test program runs as a child of its own tests: reporting the system
// locale's separators, trying the clipboard without a GUI application, exporting a tape to the
// default targets.
#include <QCoreApplication>
#include <cstdio>

#include "platform/qt/export_action.h"
#include "platform/qt/qt_ports.h"
#include "tests/support/child_modes.h"

namespace {

const bool kPrintSeparators = testsupport::RegisterChildMode("--print-separators", [](int, char**) {
  // No application object: the separators come from the environment alone.
  const numbers::Separators separators = platform::QtLocale().UserSeparators();
  std::printf("%s\n%s\n%s\n%s\n", separators.decimal.c_str(), separators.group.c_str(), separators.currency.c_str(),
              separators.currencyCode.c_str());
  return 0;
});

const bool kClipboardWithoutGui = testsupport::RegisterChildMode("--clipboard-without-gui", [](int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::printf("%s\n", platform::QtClipboard().SetText("0.") ? "set" : "refused");
  return 0;
});

const bool kExportTape = testsupport::RegisterChildMode("--export-tape", [](int, char**) {
  platform::QtFiles files;
  return tape::ExportTape(files, "\r\n7 +\r\n", platform::DefaultExportTargets()) ? 0 : 1;
});

}  // namespace
