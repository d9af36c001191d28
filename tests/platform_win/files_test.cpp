#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/handles.h"
#include "platform/win/win_ports.h"
#include "win_test_support.h"

namespace {

using win_test::Read;
using win_test::Utf8;
using win_test::Write;

using Names = std::vector<std::wstring>;

class WinFilesWrite : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }
  win_test::TempFolder folder_;
  platform::WinFiles files_;
};

TEST_F(WinFilesWrite, CreatesAndReplacesTheWholeFile) {
  const auto path = folder_ / L"bivor.txt";
  const std::string first = "\r\n        1.234,50 +\r\n";
  ASSERT_TRUE(files_.WriteFileAtomically(Utf8(path), first));
  EXPECT_EQ(Read(path), first);

  const std::string shorter = "\r\n";
  ASSERT_TRUE(files_.WriteFileAtomically(Utf8(path), shorter));
  EXPECT_EQ(Read(path), shorter);
  EXPECT_EQ(folder_.Entries(), Names{L"bivor.txt"}) << "a temporary file was left";
}

// A write that was killed leaves its fresh file beside the target; the next write of that target
// removes it once its writer is gone. A folder of such a name, a file of another target and the
// file of a writer that still runs (this test) stay.
TEST_F(WinFilesWrite, TheNextWriteRemovesWhatAKilledWriteLeft) {
  // A writer that has ended: its id stays its own while a handle to it is open.
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION ended{};
  std::wstring command = L"cmd.exe /c exit 0";
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                             &startup, &ended));
  const platform::UniqueHandle process(ended.hProcess);
  CloseHandle(ended.hThread);
  ASSERT_EQ(WaitForSingleObject(process.get(), INFINITE), WAIT_OBJECT_0);
  const std::wstring gone = std::to_wstring(ended.dwProcessId);
  const std::wstring stale = L".bivor.txt." + gone + L"-1-0.part";
  const std::wstring running = L".bivor.txt." + std::to_wstring(GetCurrentProcessId()) + L"-1-0.part";
  const std::wstring other = L".fita.txt." + gone + L"-1-0.part";
  const std::wstring folder = L".bivor.txt." + gone + L"-2-0.part";
  for (const std::wstring& name : {stale, running, other}) ASSERT_TRUE(Write(folder_ / name, "half"));
  ASSERT_TRUE(CreateDirectoryW((folder_ / folder).c_str(), nullptr));

  ASSERT_TRUE(files_.WriteFileAtomically(Utf8(folder_ / L"bivor.txt"), "tape\r\n"));
  EXPECT_EQ(Read(folder_ / L"bivor.txt"), "tape\r\n");
  Names expected{L"bivor.txt", running, other, folder};
  std::sort(expected.begin(), expected.end());
  Names entries = folder_.Entries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, expected);
}

TEST_F(WinFilesWrite, WritesAPathWithSpacesAndNonAsciiCharacters) {
  const auto path = folder_ / L"fita de c\u00E1lculo \u4E2D \xD83D\xDE00.txt";
  ASSERT_TRUE(files_.WriteFileAtomically(Utf8(path), "1\u202F234,50"));
  EXPECT_EQ(Read(path), "1\u202F234,50");
  EXPECT_EQ(folder_.Entries(), Names{path.filename().wstring()});
}

TEST_F(WinFilesWrite, FailsWhereNoFileCanBeMade) {
  ASSERT_TRUE(Write(folder_ / L"plain", "x"));
  ASSERT_TRUE(CreateDirectoryW((folder_ / L"folder").c_str(), nullptr));
  for (const std::wstring name : {L"missing\\bivor.txt", L"plain\\bivor.txt", L"folder"}) {
    EXPECT_FALSE(files_.WriteFileAtomically(Utf8(folder_ / name), "tape"));
  }
  EXPECT_FALSE(files_.WriteFileAtomically("bivor\xFF.txt", "tape")) << "a path that is not UTF-8";
  EXPECT_NE(GetFileAttributesW((folder_ / L"folder").c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0U);
  EXPECT_EQ(Read(folder_ / L"plain"), "x");
  EXPECT_EQ(folder_.Entries(), (Names{L"folder", L"plain"})) << "a temporary file was left";
}

TEST_F(WinFilesWrite, KeepsTheOldFileWhenItCannotBeReplaced) {
  // An editor that keeps the old export open without FILE_SHARE_DELETE stops the replacement.
  const auto path = folder_ / L"bivor.txt";
  ASSERT_TRUE(Write(path, "old tape\r\n"));
  const platform::UniqueHandle editor(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(editor.valid());
  EXPECT_FALSE(files_.WriteFileAtomically(Utf8(path), "new tape\r\n"));
  EXPECT_EQ(Read(path), "old tape\r\n");
  EXPECT_EQ(folder_.Entries(), Names{L"bivor.txt"}) << "a temporary file was left";
}

// Windows refuses to replace a read-only file (Wine would replace it and drop the flag): the file
// stays as it was, and a save says the write was denied.
TEST_F(WinFilesWrite, KeepsAReadOnlyFile) {
  const auto path = folder_ / L"bivor.txt";
  ASSERT_TRUE(Write(path, "old tape\r\n"));
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(files_.WriteFileAtomically(Utf8(path), "new tape\r\n"));
  EXPECT_EQ(files_.SaveFileAtomically(Utf8(path), "new tape\r\n"), platform::WriteError::kDenied);
  EXPECT_EQ(Read(path), "old tape\r\n");
  EXPECT_NE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0U);
  EXPECT_EQ(folder_.Entries(), Names{L"bivor.txt"}) << "a temporary file was left";
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
}

TEST_F(WinFilesWrite, NeverWritesThroughALink) {
  const auto linked = folder_ / L"elsewhere.txt";
  const auto link = folder_ / L"bivor.txt";
  ASSERT_TRUE(Write(linked, "someone's file"));
  // Wine 8 reports success here but makes no link; Windows makes one in developer mode or with
  // the privilege. What counts is whether a reparse point is there afterwards.
  CreateSymbolicLinkW(link.c_str(), linked.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  const DWORD attributes = GetFileAttributesW(link.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    GTEST_SKIP() << "no symbolic link can be made here (Wine 8 makes none)";
  }
  EXPECT_FALSE(files_.WriteFileAtomically(Utf8(link), "tape"));
  EXPECT_EQ(Read(linked), "someone's file");
  EXPECT_NE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0U);
}

TEST(MayReplaceFileWith, OnlyAPlainWritableFile) {
  // A symbolic link to a file is ARCHIVE | REPARSE_POINT; a junction DIRECTORY | REPARSE_POINT.
  for (const DWORD plain : {DWORD{FILE_ATTRIBUTE_NORMAL}, DWORD{FILE_ATTRIBUTE_ARCHIVE}}) {
    EXPECT_TRUE(platform::MayReplaceFileWith(plain)) << plain;
  }
  for (const DWORD other : {DWORD{FILE_ATTRIBUTE_READONLY}, DWORD{FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY},
                            DWORD{FILE_ATTRIBUTE_DIRECTORY}, DWORD{FILE_ATTRIBUTE_REPARSE_POINT},
                            DWORD{FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_REPARSE_POINT},
                            DWORD{FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT}}) {
    EXPECT_FALSE(platform::MayReplaceFileWith(other)) << other;
  }
}

}  // namespace
