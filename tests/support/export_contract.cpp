/*
 * Runs each export case against the platform's real folders: it makes the program folder, hands
 * the export a data folder callback that builds its answer only when called, then checks the
 * export's result, whether the data folder was asked, the exact write and open calls, the written
 * file's bytes, and that targets not written keep what they held.
 */
#include "tests/support/export_contract.h"

#include "tape/export.h"
#include "tests/support/recording_ports.h"

namespace testsupport {

namespace {

using enum ProgramFolder;
using enum Target;
// `using enum` would bring in DataFolder's kWritable and kNone next to ProgramFolder's, so its
// columns get their own short names.
constexpr DataFolder kDataOk = DataFolder::kWritable;
constexpr DataFolder kNoData = DataFolder::kNone;
constexpr DataFolder kDataBlocked = DataFolder::kFolderAtFile;
constexpr DataFolder kDataIsProgram = DataFolder::kProgramsFile;

// Every recorded write must carry these bytes, and the target that took the tape must hold exactly
// them.
const std::string kBytes = "\r\n5,00 +\r\n";

// What the data folder target answers when the export asks it.
std::string DataFolderAnswer(DataFolder kind, ExportFolders& folders, const std::string& program) {
  switch (kind) {
    case DataFolder::kWritable: return folders.MakeDataFolder();
    case DataFolder::kNone: return "";
    // Makes a folder at the returned file path, so a write there fails and the export has nowhere
    // left to go.
    case DataFolder::kFolderAtFile: {
      std::string file = folders.MakeDataFolder();
      folders.MakeFolderAt(file);
      return file;
    }
    // Returns the same path as the program target, so the data folder offers no second place.
    case DataFolder::kProgramsFile: return program;
  }
  return "";
}

}  // namespace

// name, program folder, data folder, editor starts; tried, written, editor opens, exported, data folder asked
const std::vector<ExportCase> kExportCases = {
    {"WritesBesideTheProgram", kWritable, kDataOk, true, {kProgram}, kProgram, true, true, false},
    {"GoesToTheDataFolderWithoutAProgramFolder", kNone, kDataOk, true, {kData}, kData, true, true, true},
    {"FallsBackWhenTheProgramFolderIsAFile", kNotAFolder, kDataOk, true, {kProgram, kData}, kData, true, true, true},
    {"FallsBackPastAFolderAtTheExportsPath", kFolderAtFile, kDataOk, true, {kProgram, kData}, kData, true, true, true},
    {"KeepsAReadOnlyExportBesideTheProgram", kReadOnlyFile, kDataOk, true, {kProgram, kData}, kData, true, true, true},
    {"FallsBackFromAFolderThatRefusesTheUser", kRefuses, kDataOk, true, {kProgram, kData}, kData, true, true, true},
    {"NeitherCanBeWritten", kNotAFolder, kDataBlocked, true, {kProgram, kData}, {}, false, false, true},
    {"NoDataFolder", kReadOnlyFile, kNoData, true, {kProgram}, {}, false, false, true},
    {"NoTargetAtAll", kNone, kNoData, true, {}, {}, false, false, true},
    {"DataFolderIsTheProgramFolder", kReadOnlyFile, kDataIsProgram, true, {kProgram}, {}, false, false, true},
    {"EditorFails", kWritable, kDataOk, false, {kProgram}, kProgram, true, false, false},
    {"EditorFailsAfterFallback", kNotAFolder, kDataOk, false, {kProgram, kData}, kData, true, false, true},
};

std::string ExportCaseName(const testing::TestParamInfo<ExportCase>& info) { return info.param.name; }

void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.name; }

TEST_P(ExportContract, WritesTheFirstTargetThatTakesTheTapeAndOpensOnlyThat) {
  const ExportCase& c = GetParam();
  const std::unique_ptr<ExportFolders> folders = MakeExportFolders();
  const std::optional<std::string> made = folders->MakeProgramFolder(c.program);
  if (!made) GTEST_SKIP() << "this run cannot make such a program folder";
  const std::string& program = *made;
  // Kept so that a case which writes elsewhere, or nowhere, can show the file beside the program
  // unchanged; nothing when there is no file or no path.
  const std::optional<std::string> before = program.empty() ? std::nullopt : folders->Read(program);

  RecordingFiles editor(folders->Files());
  editor.failOpen = !c.editorStarts;
  bool asked = false;
  std::string data;
  // Sets `asked` and keeps the path for `path(kData)`; `data` stays "" when the export never calls
  // it.
  const tape::ExportTargets targets{program, [&] {
                                      asked = true;
                                      data = DataFolderAnswer(c.data, *folders, program);
                                      return data;
                                    }};

  EXPECT_EQ(tape::ExportTape(editor, kBytes, targets), c.exported);
  EXPECT_EQ(asked, c.asksDataFolder);

  const auto path = [&](Target target) { return target == kProgram ? program : data; };
  std::vector<std::string> calls;
  // For FallsBackWhenTheProgramFolderIsAFile this gives "write <program> [...]", "write <data>
  // [...]", "open <data>".
  for (const Target target : c.tried) calls.push_back("write " + path(target) + " [" + kBytes + "]");
  if (c.editorOpens && c.written) calls.push_back("open " + path(*c.written));
  EXPECT_EQ(editor.calls, calls);

  if (c.written) {
    EXPECT_EQ(folders->Read(path(*c.written)), kBytes);
  }
  if (c.written != kProgram && !program.empty()) {
    EXPECT_EQ(folders->Read(program), before) << "what stood beside the program was changed";
  }
  // Skipped when both targets name the same file, as in DataFolderIsTheProgramFolder.
  if (c.written != kData && !data.empty() && data != program) {
    EXPECT_EQ(folders->Read(data), std::nullopt) << "a file was left in the data folder";
  }
  if (c.program == kReadOnlyFile) {
    EXPECT_TRUE(folders->IsReadOnly(program));
  }
}

}  // namespace testsupport
