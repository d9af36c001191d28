#include "platform/win/export_action.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/win/handles.h"
#include "platform/win/win_ports.h"
#include "win_test_support.h"

namespace {

using win_test::Read;
using win_test::Utf8;

// Records every call in order; the listed paths refuse to be written. With `real_writes`, the
// writes that are not refused go through WinFiles.
class RecordingFiles final : public platform::FilePort {
 public:
  std::set<std::string> failing_paths;
  bool opener_starts = true;
  bool real_writes = false;
  std::vector<std::string> calls;

  bool WriteFileAtomically(const std::string& path, const std::string& bytes) override {
    calls.push_back("write " + path + " [" + bytes + "]");
    if (failing_paths.count(path) != 0) return false;
    return !real_writes || platform::WinFiles().WriteFileAtomically(path, bytes);
  }
  platform::WriteError SaveFileAtomically(const std::string&, const std::string&) override {
    ADD_FAILURE() << "the export saved as a file the user chose";
    return platform::WriteError::kFailed;
  }
  bool OpenInEditor(const std::string& path) override {
    calls.push_back("open " + path);
    return opener_starts;
  }
};

struct ExportCase {
  const char* name;
  std::set<std::string> failing_paths;
  std::string data_folder_file;  // what the data folder gives; "" when there is none
  bool opener_starts;
  bool exported;
  std::vector<std::string> calls;
  bool asks_data_folder;
};

void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.name; }

class ExportTapeCases : public testing::TestWithParam<ExportCase> {};

const std::string kProgram = "C:\\Program Files\\bivor\\bivor.txt";
const std::string kData = "C:\\Users\\u\\AppData\\Local\\bivor\\bivor.txt";
const std::string kBytes = " [\r\n5,00 +\r\n]";

TEST_P(ExportTapeCases, WritesTheFirstTargetThatWorksAndOpensOnlyWhatWasWritten) {
  const ExportCase& c = GetParam();
  RecordingFiles files;
  files.failing_paths = c.failing_paths;
  files.opener_starts = c.opener_starts;
  bool asked = false;
  const tape::ExportTargets targets{kProgram, [&] {
                                      asked = true;
                                      return c.data_folder_file;
                                    }};
  EXPECT_EQ(tape::ExportTape(files, "\r\n5,00 +\r\n", targets), c.exported);
  EXPECT_EQ(files.calls, c.calls);
  EXPECT_EQ(asked, c.asks_data_folder);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ExportTapeCases,
    testing::Values(
        ExportCase{"ProgramFolder", {}, kData, true, true, {"write " + kProgram + kBytes, "open " + kProgram}, false},
        ExportCase{"FallsBackToTheDataFolder",
                   {kProgram},
                   kData,
                   true,
                   true,
                   {"write " + kProgram + kBytes, "write " + kData + kBytes, "open " + kData},
                   true},
        ExportCase{"NeitherCanBeWritten",
                   {kProgram, kData},
                   kData,
                   true,
                   false,
                   {"write " + kProgram + kBytes, "write " + kData + kBytes},
                   true},
        ExportCase{"NoDataFolder", {kProgram}, "", true, false, {"write " + kProgram + kBytes}, true},
        ExportCase{
            "DataFolderIsTheProgramFolder", {kProgram}, kProgram, true, false, {"write " + kProgram + kBytes}, true},
        ExportCase{"OpenerFails", {}, kData, false, false, {"write " + kProgram + kBytes, "open " + kProgram}, false},
        ExportCase{"OpenerFailsAfterFallback",
                   {kProgram},
                   kData,
                   false,
                   false,
                   {"write " + kProgram + kBytes, "write " + kData + kBytes, "open " + kData},
                   true}),
    [](const testing::TestParamInfo<ExportCase>& param_info) { return std::string(param_info.param.name); });

// The real file port on real folders, the editor recorded.
class RealExport : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.path().empty());
    files_.real_writes = true;
  }
  tape::ExportTargets Targets(const std::filesystem::path& program_folder) const {
    const std::filesystem::path data = root_ / L"data\\bivor";
    return {Utf8(program_folder / L"bivor.txt"), [data] {
              std::filesystem::create_directories(data);
              return Utf8(data / L"bivor.txt");
            }};
  }
  std::filesystem::path DataFile() const { return root_ / L"data\\bivor\\bivor.txt"; }

  win_test::TempFolder root_;
  RecordingFiles files_;
};

TEST_F(RealExport, WritesBesideTheProgramFirst) {
  const auto program = root_ / L"program";
  ASSERT_TRUE(CreateDirectoryW(program.c_str(), nullptr));
  ASSERT_TRUE(tape::ExportTape(files_, "\r\n5,00 +\r\n", Targets(program)));
  EXPECT_EQ(Read(program / L"bivor.txt"), "\r\n5,00 +\r\n");
  EXPECT_EQ(files_.calls.back(), "open " + Utf8(program / L"bivor.txt"));
  EXPECT_EQ(GetFileAttributesW((root_ / L"data").c_str()), INVALID_FILE_ATTRIBUTES)
      << "the data folder was made although it was not needed";
}

TEST_F(RealExport, FallsBackWhenTheProgramFolderCannotTakeTheFile) {
  // A file where the program folder should be, and a program folder whose old export is held
  // open by an editor: both refuse the write for any user.
  const auto not_a_folder = root_ / L"program-file";
  ASSERT_TRUE(win_test::Write(not_a_folder, "not a folder"));
  const auto locked = root_ / L"program-locked";
  ASSERT_TRUE(CreateDirectoryW(locked.c_str(), nullptr));
  ASSERT_TRUE(win_test::Write(locked / L"bivor.txt", "old tape"));
  const platform::UniqueHandle editor(
      CreateFileW((locked / L"bivor.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(editor.valid());

  for (const auto& program : {not_a_folder, locked}) {
    files_.calls.clear();
    DeleteFileW(DataFile().c_str());
    ASSERT_TRUE(tape::ExportTape(files_, "\r\n5,00 +\r\n", Targets(program)));
    EXPECT_EQ(Read(DataFile()), "\r\n5,00 +\r\n");
    EXPECT_EQ(files_.calls.back(), "open " + Utf8(DataFile()));
  }
  EXPECT_EQ(Read(locked / L"bivor.txt"), "old tape");
}

// A read-only export beside the program is kept (Windows refuses to replace it, Wine would not):
// the export goes to the data folder.
TEST_F(RealExport, FallsBackFromAReadOnlyFileBesideTheProgram) {
  const auto program = root_ / L"program";
  ASSERT_TRUE(CreateDirectoryW(program.c_str(), nullptr));
  const auto kept = program / L"bivor.txt";
  ASSERT_TRUE(win_test::Write(kept, "kept"));
  ASSERT_TRUE(SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(tape::ExportTape(files_, "\r\n5,00 +\r\n", Targets(program)));
  EXPECT_EQ(Read(kept), "kept");
  EXPECT_NE(GetFileAttributesW(kept.c_str()) & FILE_ATTRIBUTE_READONLY, 0U);
  EXPECT_EQ(Read(DataFile()), "\r\n5,00 +\r\n");
  EXPECT_EQ(files_.calls.back(), "open " + Utf8(DataFile()));
  SetFileAttributesW(kept.c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
}

// The editor opens no path of MAX_PATH characters or more: such a program folder is passed over.
TEST(ExportTargetsBeside, PassOverAProgramFolderTooLongForTheEditor) {
  const std::wstring name = L"\\bivor.txt";
  for (const std::size_t length : {std::size_t{40}, MAX_PATH - name.size() - 1}) {
    const std::wstring folder = L"C:\\" + std::wstring(length - 3, L'p');
    EXPECT_EQ(platform::ExportTargetsBeside(folder).program_folder_file, Utf8(folder + name)) << length;
  }
  for (const std::size_t length : {MAX_PATH - name.size(), std::size_t{400}}) {
    const std::wstring folder = L"C:\\" + std::wstring(length - 3, L'p');
    const tape::ExportTargets targets = platform::ExportTargetsBeside(folder);
    EXPECT_EQ(targets.program_folder_file, "") << length;
    EXPECT_TRUE(targets.data_folder_file) << length;
  }
  EXPECT_EQ(platform::ExportTargetsBeside(std::nullopt).program_folder_file, "");
}

TEST(DefaultExportTargets, AreBesideTheProgramThenInTheLocalApplicationDataFolder) {
  const tape::ExportTargets targets = platform::DefaultExportTargets();
  const std::filesystem::path program = win_test::ProgramPath();
  EXPECT_EQ(targets.program_folder_file, Utf8(program.parent_path() / L"bivor.txt"));

  ASSERT_TRUE(targets.data_folder_file);
  wchar_t local_app_data[MAX_PATH] = {};
  ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", local_app_data, MAX_PATH), 0U);
  const std::filesystem::path data_folder = std::filesystem::path(local_app_data) / L"bivor";
  EXPECT_EQ(targets.data_folder_file(), Utf8(data_folder / L"bivor.txt"));
  EXPECT_NE(GetFileAttributesW(data_folder.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0U) << "the data folder was not made";
}

}  // namespace
