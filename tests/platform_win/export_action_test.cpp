/*
 * Tests Windows export targets and the shared export contract on real folders. WinExportFolders
 * builds each program-folder situation the contract asks for under a temporary root, such as a
 * missing folder, a plain file standing in its place, a read-only bivor.txt, or an old export held
 * open without write sharing. The contract's cases run through it via the factory and
 * instantiation below. The remaining tests check that ExportTargetsBeside passes over paths of
 * MAX_PATH or more and the system's program folders, and that DefaultExportTargets points beside
 * the program and then into LOCALAPPDATA\bivor.
 */
#include "platform/win/export_action.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cwctype>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/win/handles.h"
#include "platform/win/win_ports.h"
#include "tests/support/export_contract.h"
#include "win_test_support.h"

namespace {

using testsupport::ExportContract;
using win_test::Utf8;

// The export's contract on real folders through WinFiles. A folder refuses the write for any
// user when an editor holds the old export open without sharing it.
class WinExportFolders final : public testsupport::ExportFolders {
 public:
  // The body runs before the members are destroyed, so the handle is closed and the read-only
  // attributes are cleared before root_ goes.
  ~WinExportFolders() override {
    held_.reset();
    for (const auto& path : read_only_) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }

  // Gives the path of bivor.txt in the program folder, an empty string for kNone, or nullopt when
  // the old export could not be held open.
  std::optional<std::string> MakeProgramFolder(testsupport::ProgramFolder kind) override {
    using enum testsupport::ProgramFolder;
    const std::filesystem::path program = root_ / L"program";
    const std::filesystem::path file = program / L"bivor.txt";
    switch (kind) {
      case kNone: return "";
      case kWritable: CreateDirectoryW(program.c_str(), nullptr); break;
      // A plain file named "program" stands where the folder should be.
      case kNotAFolder: win_test::Write(program, "not a folder"); break;
      // create_directories on the file path makes bivor.txt itself a folder.
      case kFolderAtFile: std::filesystem::create_directories(file); break;
      case kReadOnlyFile:
        CreateDirectoryW(program.c_str(), nullptr);
        win_test::Write(file, "kept");
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
        // Remembered so the destructor can clear the attribute again.
        read_only_.push_back(file);
        break;
      case kRefuses:
        CreateDirectoryW(program.c_str(), nullptr);
        win_test::Write(file, "old tape");
        // With FILE_SHARE_READ only, any other open for writing or deleting fails while held_
        // stays open.
        held_.reset(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        if (!held_.valid()) return std::nullopt;
        break;
    }
    return Utf8(file);
  }
  std::string MakeDataFolder() override {
    const std::filesystem::path data = root_ / L"data\\bivor";
    std::filesystem::create_directories(data);
    return Utf8(data / L"bivor.txt");
  }
  void MakeFolderAt(const std::string& path) override { std::filesystem::create_directories(Path(path)); }
  std::optional<std::string> Read(const std::string& path) override {
    std::error_code error;
    if (!std::filesystem::is_regular_file(Path(path), error)) return std::nullopt;
    return win_test::Read(Path(path));
  }
  bool IsReadOnly(const std::string& path) override {
    const DWORD attributes = GetFileAttributesW(Path(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  }
  platform::FilePort& Files() override { return files_; }

 private:
  // Copying the bytes into a u8string makes the path read them as UTF-8 rather than in the narrow
  // ANSI code page.
  static std::filesystem::path Path(const std::string& utf8) { return std::u8string(utf8.begin(), utf8.end()); }

  win_test::TempFolder root_;
  platform::WinFiles files_;
  std::vector<std::filesystem::path> read_only_;
  platform::UniqueHandle held_;
};

}  // namespace

std::unique_ptr<testsupport::ExportFolders> testsupport::MakeExportFolders() {
  return std::make_unique<WinExportFolders>();
}

namespace {

INSTANTIATE_TEST_SUITE_P(WinFiles, ExportContract, testing::ValuesIn(testsupport::kExportCases),
                         testsupport::ExportCaseName);

// The editor opens no path of MAX_PATH characters or more: such a program folder is passed over.
TEST(ExportTargetsBeside, PassOverAProgramFolderTooLongForTheEditor) {
  const std::wstring name = L"\\bivor.txt";
  // With the 10-character name, 249 gives a full path of 259 characters, the longest the editor
  // opens. The folder is "C:\" plus length minus 3 letters, so its length is exactly the loop
  // value.
  for (const std::size_t length : {std::size_t{40}, MAX_PATH - name.size() - 1}) {
    const std::wstring folder = L"C:\\" + std::wstring(length - 3, L'p');
    EXPECT_EQ(platform::ExportTargetsBeside(folder).program_folder_file, Utf8(folder + name)) << length;
  }
  // 250 brings the full path to exactly MAX_PATH (260), the shortest length that is passed over.
  // The data folder is offered instead.
  for (const std::size_t length : {MAX_PATH - name.size(), std::size_t{400}}) {
    const std::wstring folder = L"C:\\" + std::wstring(length - 3, L'p');
    const tape::ExportTargets targets = platform::ExportTargetsBeside(folder);
    EXPECT_EQ(targets.program_folder_file, "") << length;
    EXPECT_TRUE(targets.data_folder_file) << length;
  }
  // Without a program folder there is no file beside the program.
  EXPECT_EQ(platform::ExportTargetsBeside(std::nullopt).program_folder_file, "");
}

// A program in Windows' program folders or in the Windows folder never writes beside itself:
// the folders as Windows reports them, in any case; a folder of the user's own takes the export.
TEST(ExportTargetsBeside, PassOverTheSystemsProgramFolders) {
  // Gives an empty string when the lookup fails, and frees the returned buffer in either case.
  const auto known = [](REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) folder = path;
    CoTaskMemFree(path);
    return folder;
  };
  const std::wstring programFiles = known(FOLDERID_ProgramFiles);
  const std::wstring windows = known(FOLDERID_Windows);
  ASSERT_FALSE(programFiles.empty());
  ASSERT_FALSE(windows.empty());
  // A lowercased copy checks that the comparison ignores case.
  std::wstring lower = programFiles;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(towlower(c));
  // Covers a folder below Program Files, a folder below the Windows folder, and the Windows folder
  // itself.
  for (const std::wstring& folder : {programFiles + L"\\Bivor", lower + L"\\Bivor", windows + L"\\System32", windows}) {
    const tape::ExportTargets targets = platform::ExportTargetsBeside(folder);
    EXPECT_EQ(targets.program_folder_file, "") << Utf8(folder);
    EXPECT_TRUE(targets.data_folder_file) << Utf8(folder);
  }
  // The test program's own folder is not a system folder, so the export goes beside it.
  const std::filesystem::path own = win_test::ProgramPath().parent_path();
  EXPECT_EQ(platform::ExportTargetsBeside(own.wstring()).program_folder_file, Utf8(own / L"bivor.txt"));
  // The result joins the folder as given with a backslash and bivor.txt.
  EXPECT_EQ(platform::ExportTargetsBeside(std::wstring(L"D:\\tools")).program_folder_file, "D:\\tools\\bivor.txt");
}

TEST(DefaultExportTargets, AreBesideTheProgramThenInTheLocalApplicationDataFolder) {
  const tape::ExportTargets targets = platform::DefaultExportTargets();
  const std::filesystem::path program = win_test::ProgramPath();
  EXPECT_EQ(targets.program_folder_file, Utf8(program.parent_path() / L"bivor.txt"));

  ASSERT_TRUE(targets.data_folder_file);
  wchar_t localAppData[MAX_PATH] = {};
  // GetEnvironmentVariableW returns 0 when LOCALAPPDATA is not set.
  ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", localAppData, MAX_PATH), 0U);
  const std::filesystem::path dataFolder = std::filesystem::path(localAppData) / L"bivor";
  // data_folder_file is a callable. The check below shows that calling it also makes the folder.
  EXPECT_EQ(targets.data_folder_file(), Utf8(dataFolder / L"bivor.txt"));
  EXPECT_NE(GetFileAttributesW(dataFolder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0U) << "the data folder was not made";
}

}  // namespace
