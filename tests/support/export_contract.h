// What a tape export must do on every platform, as a table of cases run against the platform's
// real file port on real folders with a recording editor. A test program runs it by compiling
// export_contract.cpp, defining MakeExportFolders and instantiating the suite:
//   INSTANTIATE_TEST_SUITE_P(MyFiles, ExportContract, testing::ValuesIn(testsupport::kExportCases),
//                            testsupport::ExportCaseName);
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ports.h"

namespace testsupport {

/// What stands where the export beside the program goes.
enum class ProgramFolder {
  kWritable,      ///< an empty folder this user may write
  kNone,          ///< no such target: the program's folder is unknown or its path too long
  kNotAFolder,    ///< a file where the folder should be
  kFolderAtFile,  ///< a folder where the export file should be
  kReadOnlyFile,  ///< an older export, read-only
  kRefuses,       ///< a folder that refuses this user's write, the platform's way
};

/// What the user's data folder gives when the export falls back to it.
enum class DataFolder {
  kWritable,      ///< a folder this user may write, made when asked
  kNone,          ///< none: the answer is ""
  kFolderAtFile,  ///< a folder where the export file should be
  kProgramsFile,  ///< the very file beside the program
};

/// Where a file was written or tried.
enum class Target { kProgram, kData };

/// One export: what the folders allow and the editor does, then what must happen.
struct ExportCase {
  const char* name;
  ProgramFolder program;
  DataFolder data;
  bool editorStarts;
  /// The targets written to, in order, whether or not they took the file.
  std::vector<Target> tried;
  /// The target that holds the tape afterwards, which alone the editor opens.
  std::optional<Target> written;
  bool editorOpens;
  bool exported;
  bool asksDataFolder;
};

/// Every case, for INSTANTIATE_TEST_SUITE_P.
extern const std::vector<ExportCase> kExportCases;

/// Names a case's test after the case.
std::string ExportCaseName(const testing::TestParamInfo<ExportCase>& info);
void PrintTo(const ExportCase& c, std::ostream* out);

/// The folders of one case, made by the platform in a fresh place of their own and removed with
/// it; paths are in the form the platform's file port takes.
class ExportFolders {
 public:
  virtual ~ExportFolders() = default;
  /// Makes the program's folder as asked and returns the path of the export file in it ("" for
  /// kNone); nothing when this platform cannot make such a folder in this run.
  virtual std::optional<std::string> MakeProgramFolder(ProgramFolder kind) = 0;
  /// Returns the path of the export file in a data folder, making the folder (not the file).
  virtual std::string MakeDataFolder() = 0;
  /// Makes a folder at a path where a file should be.
  virtual void MakeFolderAt(const std::string& path) = 0;
  /// Returns the whole content of a file; nothing when no readable file is at the path.
  virtual std::optional<std::string> Read(const std::string& path) = 0;
  /// Whether the file at the path is still read-only.
  virtual bool IsReadOnly(const std::string& path) = 0;
  /// The platform's real file port.
  virtual platform::FilePort& Files() = 0;
};

/// The platform's folders for one case; each test program that runs the contract defines it.
std::unique_ptr<ExportFolders> MakeExportFolders();

class ExportContract : public testing::TestWithParam<ExportCase> {};

}  // namespace testsupport
