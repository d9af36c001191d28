#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/win_ports.h"
#include "win_test_support.h"

namespace {

using win_test::Read;
using win_test::Utf8;

constexpr const wchar_t* kExtension = L".bivoropentest";
constexpr const wchar_t* kProgId = L"Bivor.OpenTest";

// Sets a registry value (the key's default value for a null name), creating the key.
bool SetValue(HKEY root, const std::wstring& key, const std::wstring& value) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const auto size = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  const bool set =
      RegSetValueExW(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), size) == ERROR_SUCCESS;
  RegCloseKey(opened);
  return set;
}

bool KeyExists(HKEY root, const std::wstring& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

// Makes this test program the default application of files ending in kExtension: the shell then
// starts it as `platform_win_test --record-open <log> <file>`, and it records its arguments.
class DefaultApplication : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    const std::wstring command =
        L"\"" + win_test::ProgramPath().wstring() + L"\" --record-open \"" + log_.wstring() + L"\" \"%1\"";
    // A user's own file types live in HKCU\Software\Classes, which Windows merges into
    // HKEY_CLASSES_ROOT; Wine 8 does not merge them, so there the type goes to the classes root.
    root_ = HKEY_CURRENT_USER;
    prefix_ = L"Software\\Classes\\";
    ASSERT_TRUE(Register(command));
    if (!KeyExists(HKEY_CLASSES_ROOT, kExtension)) {
      Unregister();
      root_ = HKEY_CLASSES_ROOT;
      prefix_.clear();
      ASSERT_TRUE(Register(command));
    }
  }
  void TearDown() override { Unregister(); }

  bool Register(const std::wstring& command) {
    return SetValue(root_, prefix_ + kExtension, kProgId) &&
           SetValue(root_, prefix_ + kProgId + L"\\shell\\open\\command", command);
  }
  void Unregister() {
    RegDeleteTreeW(root_, (prefix_ + kExtension).c_str());
    RegDeleteKeyW(root_, (prefix_ + kExtension).c_str());
    RegDeleteTreeW(root_, (prefix_ + kProgId).c_str());
    RegDeleteKeyW(root_, (prefix_ + kProgId).c_str());
  }

  // The arguments the started program was given; empty when it did not start.
  std::vector<std::string> RecordedArguments() const {
    if (!win_test::WaitForFile(log_, 30)) return {};
    const std::string log = Read(log_);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(log.substr(start, end - start));
    }
    if (lines.empty() || lines.front() != std::to_string(lines.size() - 1)) return {"<bad log>", log};
    lines.erase(lines.begin());
    return lines;
  }

  win_test::TempFolder folder_;
  std::filesystem::path log_ = folder_ / L"opened.log";
  HKEY root_ = HKEY_CURRENT_USER;
  std::wstring prefix_;
  platform::WinFiles files_;
};

TEST_F(DefaultApplication, GetsThePathAsItsOneArgument) {
  // Characters a command shell would act on, spaces and non-ASCII letters stay in the one
  // argument. ("%...%" naming an environment variable is left out: Wine's shell expands it in
  // any path it opens, where Windows expands only on request.)
  const auto path = folder_ / (L"fita 100% & 50% (a) 'b' ^c; d,e c\u00E1lculo \u4E2D" + std::wstring(kExtension));
  ASSERT_TRUE(win_test::Write(path, "tape"));
  ASSERT_TRUE(files_.OpenInEditor(Utf8(path)));
  EXPECT_EQ(RecordedArguments(), std::vector<std::string>{Utf8(path)});
}

TEST_F(DefaultApplication, FailsForAFileThatIsNotThere) {
  EXPECT_FALSE(files_.OpenInEditor(Utf8(folder_ / (L"missing" + std::wstring(kExtension)))));
  EXPECT_FALSE(win_test::WaitForFile(log_, 1)) << "the application was started";
}

TEST_F(DefaultApplication, OpensATextFileWithoutAnApplicationInTheTextEditor) {
  // Windows opens .txt files in Notepad; a system without that association (Wine's prefix as it
  // is made) opens them in the text editor all the same, the path as the editor's one argument.
  if (KeyExists(HKEY_CLASSES_ROOT, L".txt")) GTEST_SKIP() << ".txt has an application here";
  const auto path = folder_ / L"fita (1) & c\u00E1lculo.txt";
  ASSERT_TRUE(win_test::Write(path, "tape"));
  platform::WinFiles files(win_test::ProgramPath().wstring(), L"--record-open \"" + log_.wstring() + L"\"");
  ASSERT_TRUE(files.OpenInEditor(Utf8(path)));
  EXPECT_EQ(RecordedArguments(), std::vector<std::string>{Utf8(path)});
}

TEST(OpenInEditor, FailsForAFileNoApplicationOpens) {
  win_test::TempFolder folder;
  const auto path = folder / L"bivor.bivornoapplication";
  ASSERT_TRUE(win_test::Write(path, "tape"));
  EXPECT_FALSE(platform::WinFiles().OpenInEditor(Utf8(path)));
}

}  // namespace
