#include "platform/qt/export_action.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/qt/qt_ports.h"
#include "test_files.h"

namespace {

using test_files::Read;
using test_files::Utf8;
using test_files::Write;

// Records every call in order; the listed paths refuse to be written.
class RecordingFiles final : public platform::FilePort {
 public:
  std::set<std::string> failing_paths;
  bool opener_starts = true;
  std::vector<std::string> calls;

  bool WriteFileAtomically(const std::string& path, const std::string& bytes) override {
    calls.push_back("write " + path + " [" + bytes + "]");
    return failing_paths.count(path) == 0;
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

TEST_P(ExportTapeCases, WritesTheFirstTargetThatWorksAndOpensOnlyWhatWasWritten) {
  const ExportCase& c = GetParam();
  RecordingFiles files;
  files.failing_paths = c.failing_paths;
  files.opener_starts = c.opener_starts;
  bool asked = false;
  const tape::ExportTargets targets{"/opt/bivor/bivor.txt", [&] {
                                      asked = true;
                                      return c.data_folder_file;
                                    }};
  EXPECT_EQ(tape::ExportTape(files, "\r\n5,00 +\r\n", targets), c.exported);
  EXPECT_EQ(files.calls, c.calls);
  EXPECT_EQ(asked, c.asks_data_folder);
}

const std::string kProgram = "/opt/bivor/bivor.txt";
const std::string kData = "/home/u/.local/share/bivor/bivor.txt";
const std::string kBytes = " [\r\n5,00 +\r\n]";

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
        ExportCase{"OpenerFails", {}, kData, false, false, {"write " + kProgram + kBytes, "open " + kProgram}, false},
        ExportCase{"OpenerFailsAfterFallback",
                   {kProgram},
                   kData,
                   false,
                   false,
                   {"write " + kProgram + kBytes, "write " + kData + kBytes, "open " + kData},
                   true}),
    [](const testing::TestParamInfo<ExportCase>& param_info) { return std::string(param_info.param.name); });

// A recording "xdg-open" on PATH, so that the real ports can be used without a desktop.
class RealExport : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    QDir root(root_.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("bin")));
    log_ = root.filePath(QStringLiteral("opened"));
    const QString script = root.filePath(QStringLiteral("bin/xdg-open"));
    ASSERT_TRUE(Write(script, "#!/bin/sh\nprintf '%s' \"$1\" > '" + log_.toUtf8() + ".part' && mv '" + log_.toUtf8() +
                                  ".part' '" + log_.toUtf8() + "'\n"));
    ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    saved_path_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(root.filePath(QStringLiteral("bin"))) + ":" + saved_path_);
  }
  void TearDown() override { qputenv("PATH", saved_path_); }

  // The path the opener was given, byte for byte.
  QByteArray Opened() const {
    for (int i = 0; i < 1000 && !QFileInfo::exists(log_); ++i) usleep(10'000);
    return Read(log_);
  }
  QString DataFile() const { return root_.filePath(QStringLiteral("data/bivor/bivor.txt")); }
  tape::ExportTargets Targets(const std::string& program_folder) const {
    const QString data = root_.filePath(QStringLiteral("data/bivor"));
    return {program_folder + "/bivor.txt", [data] {
              QDir().mkpath(data);
              return Utf8(QDir(data).filePath(QStringLiteral("bivor.txt")));
            }};
  }
  tape::ExportTargets Targets(const QString& program_folder) const { return Targets(Utf8(program_folder)); }

  QTemporaryDir root_;
  QString log_;
  QByteArray saved_path_;
};

TEST_F(RealExport, FallsBackWhenTheProgramFolderIsNotAFolder) {
  // A file where the program folder should be refuses the write for any user.
  const QString blocked = root_.filePath(QStringLiteral("program"));
  ASSERT_TRUE(Write(blocked, "not a folder"));
  platform::QtFiles files;
  ASSERT_TRUE(tape::ExportTape(files, "\r\n5,00 +\r\n", Targets(blocked)));
  EXPECT_EQ(Read(DataFile()), QByteArray("\r\n5,00 +\r\n"));
  EXPECT_EQ(Opened(), DataFile().toUtf8());
}

TEST_F(RealExport, FallsBackFromAReadOnlyProgramFolder) {
  const QString program = root_.filePath(QStringLiteral("program"));
  ASSERT_TRUE(QDir().mkpath(program));
  ASSERT_TRUE(test_files::GiveToUnprivilegedUser(root_.path()));
  ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
  const tape::ExportTargets targets = Targets(program);
  const int ended = test_files::AsUnprivilegedUser([&] {
    platform::QtFiles files;
    return tape::ExportTape(files, "\r\n", targets) ? 0 : 1;
  });
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_EQ(ended, 0) << "1: the export failed";
  EXPECT_FALSE(QFileInfo::exists(QDir(program).filePath(QStringLiteral("bivor.txt"))));
  EXPECT_EQ(Read(DataFile()), QByteArray("\r\n"));
  EXPECT_EQ(Opened(), DataFile().toUtf8());
}

// A read-only export beside the program is kept: the export goes to the data folder, as on
// Windows, which refuses to replace a read-only file.
TEST_F(RealExport, FallsBackFromAReadOnlyFileBesideTheProgram) {
  const QString program = root_.filePath(QStringLiteral("program"));
  ASSERT_TRUE(QDir().mkpath(program));
  const QString kept = QDir(program).filePath(QStringLiteral("bivor.txt"));
  ASSERT_TRUE(Write(kept, "kept\r\n"));
  ASSERT_TRUE(QFile::setPermissions(kept, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  platform::QtFiles files;
  ASSERT_TRUE(tape::ExportTape(files, "\r\n", Targets(program)));
  EXPECT_EQ(Read(kept), QByteArray("kept\r\n"));
  EXPECT_EQ(QFileInfo(kept).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());
  EXPECT_EQ(Read(DataFile()), QByteArray("\r\n"));
  EXPECT_EQ(Opened(), DataFile().toUtf8());
}

TEST_F(RealExport, WritesBesideTheProgramFirst) {
  const QString program = root_.filePath(QStringLiteral("program"));
  ASSERT_TRUE(QDir().mkpath(program));
  platform::QtFiles files;
  ASSERT_TRUE(tape::ExportTape(files, "\r\n", Targets(program)));
  const QString written = QDir(program).filePath(QStringLiteral("bivor.txt"));
  EXPECT_EQ(Read(written), QByteArray("\r\n"));
  EXPECT_EQ(Opened(), written.toUtf8());
  EXPECT_FALSE(QFileInfo::exists(root_.filePath(QStringLiteral("data"))))
      << "the data folder was made although it was not needed";
}

TEST_F(RealExport, WritesBesideTheProgramWhoseFolderNameIsNotUtf8) {
  const test_files::NativeFolder folder(Utf8(root_.path()) + "/program \xFF\xFE\xC3", 0755);
  ASSERT_TRUE(folder.made());
  const std::string& program = folder.path();
  platform::QtFiles files;
  ASSERT_TRUE(tape::ExportTape(files, "\r\n", Targets(program)));
  std::ifstream written(program + "/bivor.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "\r\n");
  EXPECT_EQ(Opened(), QByteArray::fromStdString(program + "/bivor.txt"));
  EXPECT_FALSE(QFileInfo::exists(DataFile()));
}

// A program folder that others can write in holds what they planted there, a link to one of
// the user's files for instance: the export goes to the data folder and the link's target is
// left alone.
struct SharedProgramFolder {
  const char* name;
  mode_t mode;
  bool foreign_owner;
};

void PrintTo(const SharedProgramFolder& c, std::ostream* out) { *out << c.name; }

class RealExportFromASharedFolder : public RealExport, public testing::WithParamInterface<SharedProgramFolder> {};

TEST_P(RealExportFromASharedFolder, GoesToTheDataFolderPastAPlantedLink) {
  const SharedProgramFolder& c = GetParam();
  if (c.foreign_owner && geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
  const QString program = root_.filePath(QStringLiteral("program"));
  ASSERT_TRUE(QDir().mkpath(program));
  const QString victim = root_.filePath(QStringLiteral("victim.txt"));
  ASSERT_TRUE(Write(victim, "precious\n"));
  const QString planted = QDir(program).filePath(QStringLiteral("bivor.txt"));
  ASSERT_EQ(symlink(QFile::encodeName(victim).constData(), QFile::encodeName(planted).constData()), 0);
  ASSERT_EQ(chmod(QFile::encodeName(program).constData(), c.mode), 0);
  if (c.foreign_owner) {
    ASSERT_EQ(lchown(QFile::encodeName(program).constData(), 65534, 65534), 0);
  }

  platform::QtFiles files;
  ASSERT_TRUE(tape::ExportTape(files, "\r\n5,00 +\r\n", Targets(program)));
  EXPECT_EQ(Read(victim), QByteArray("precious\n"));
  EXPECT_TRUE(QFileInfo(planted).isSymLink());
  EXPECT_EQ(Read(DataFile()), QByteArray("\r\n5,00 +\r\n"));
  EXPECT_EQ(Opened(), DataFile().toUtf8());
}

INSTANTIATE_TEST_SUITE_P(Folders, RealExportFromASharedFolder,
                         testing::Values(SharedProgramFolder{"GroupWritable", 0775, false},
                                         SharedProgramFolder{"StickyForAll", 01777, false},
                                         SharedProgramFolder{"OwnedByAnotherUser", 0755, true}),
                         [](const testing::TestParamInfo<SharedProgramFolder>& param_info) {
                           return std::string(param_info.param.name);
                         });

TEST(DefaultExportTargets, AreBesideTheProgramThenInTheUsersDataFolder) {
  QTemporaryDir data_home;
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(data_home.path()));
  const tape::ExportTargets targets = platform::DefaultExportTargets();
  EXPECT_EQ(targets.program_folder_file,
            Utf8(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bivor.txt"))));
  ASSERT_TRUE(targets.data_folder_file);
  const QString data_file = QString::fromStdString(targets.data_folder_file());
  if (saved.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", saved);
  }
  EXPECT_EQ(data_file, data_home.filePath(QStringLiteral("bivor/bivor.txt")));
  EXPECT_TRUE(QFileInfo(data_file).dir().exists()) << "the data folder was not created";
}

TEST_F(RealExport, GoesBesideAProgramWhoseFolderNameIsNotUtf8) {
  // A copy of this test program, started from a folder whose name is not UTF-8, exports a tape
  // (child_modes.cpp, "--export-tape") to its default targets.
  const test_files::NativeFolder folder(Utf8(root_.path()) + "/bin \xFF\xFE\xC3", 0755);
  ASSERT_TRUE(folder.made());
  const std::string& program_folder = folder.path();
  const std::string program = program_folder + "/platform_qt_test";
  std::error_code error;
  std::filesystem::copy_file(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(), program, error);
  ASSERT_FALSE(error) << error.message();
  const std::string data_home = Utf8(root_.filePath(QStringLiteral("data")));
  const std::string path = qgetenv("PATH").toStdString();

  const int ended = test_files::InChild([&] {
    setenv("XDG_DATA_HOME", data_home.c_str(), 1);
    setenv("PATH", path.c_str(), 1);
    execl(program.c_str(), program.c_str(), "--export-tape", static_cast<char*>(nullptr));
    return 127;
  });
  ASSERT_EQ(ended, 0) << "1: the export failed; 127: the copy did not start";
  std::ifstream written(program_folder + "/bivor.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "\r\n7 +\r\n");
  EXPECT_EQ(Opened(), QByteArray::fromStdString(program_folder + "/bivor.txt"));
  EXPECT_FALSE(QFileInfo::exists(DataFile()));
}

}  // namespace
