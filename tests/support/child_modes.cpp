/*
 * Keeps a static list of flag and function pairs filled during static initialisation, and runs the
 * first registered function whose flag equals the program's first argument, or gives -1.
 */
#include "tests/support/child_modes.h"

#include <cstring>
#include <vector>

namespace testsupport {
namespace {

struct Mode {
  const char* flag;
  int (*body)(int, char**);
};

std::vector<Mode>& Modes() {
  static std::vector<Mode> modes;  // filled while namespace-scope constants are initialised
  return modes;
}

}  // namespace

bool RegisterChildMode(const char* flag, int (*body)(int argc, char** argv)) {
  Modes().push_back({flag, body});
  return true;
}

int RunChildMode(int argc, char** argv) {
  if (argc < 2) return -1;
  for (const Mode& mode : Modes()) {
    // Flags compare by content, so a duplicate flag never runs: the earlier registration wins.
    if (std::strcmp(argv[1], mode.flag) == 0) return mode.body(argc, argv);
  }
  return -1;
}

}  // namespace testsupport
