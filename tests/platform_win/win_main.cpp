// The test program's main. Started as `platform_win_test --record-open <log> <arguments...>` (by
// the shell, in the editor tests) it only writes the arguments it was given to <log>: their
// count, then each as UTF-8 on a line of its own.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/win/utf.h"
#include "win_test_support.h"

namespace {

int RecordArguments(wchar_t** arguments, int count) {
  std::string log = std::to_string(count - 3) + "\n";
  for (int i = 3; i < count; ++i) log += platform::Utf8FromWide(arguments[i]).value_or("?") + "\n";
  // Written under another name first, so that the test never reads half a log.
  const std::wstring path = arguments[2];
  const std::wstring part = path + L".part";
  if (!win_test::Write(part, log)) return 1;
  return MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments != nullptr && count >= 3 && std::wstring_view(arguments[1]) == L"--record-open") {
    const int result = RecordArguments(arguments, count);
    LocalFree(arguments);
    return result;
  }
  LocalFree(arguments);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
