/*
 * Checks the tape export through the Qt ports on real folders. QtExportFolders builds the folders
 * that the shared ExportContract asks for under one temporary root and hands their paths out as
 * native bytes. The contract reaches it through MakeExportFolders and runs once for each entry of
 * kExportCases. RealExport puts a recording xdg-open first on PATH and restores PATH after each
 * test, so the file an export finally opens can be read back from a log. The other tests cover
 * these cases: read-only, shared and system program folders, folder names that are not UTF-8, and
 * the default targets. Some of them export in a child process or as an unprivileged user.
 */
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
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/qt/qt_ports.h"
#include "test_files.h"
#include "tests/support/export_contract.h"

namespace {

using test_files::Read;
using test_files::Utf8;
using test_files::Write;
using testsupport::ExportContract;

// The export's contract on real folders through QtFiles. A folder refuses its user by its mode,
// which binds no one when the tests run as root: that case then runs below, as another user.
class QtExportFolders final : public testsupport::ExportFolders {
 public:
  // The destructor body runs before any member is destroyed, and root_ goes last because it is
  // declared first. Giving the owner's write bit back here lets root_ still remove what the
  // refusing folder holds.
  ~QtExportFolders() override {
    if (!refusing_.isEmpty()) QFile::setPermissions(refusing_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // Builds the program folder in the form the case names and returns the native path of
  // "program/bivor.txt" under the root. That is the file the export would write there. kNone makes
  // nothing and returns an empty path.
  std::optional<std::string> MakeProgramFolder(testsupport::ProgramFolder kind) override {
    using enum testsupport::ProgramFolder;
    const QString program = root_.filePath(QStringLiteral("program"));
    const QString file = QDir(program).filePath(QStringLiteral("bivor.txt"));
    switch (kind) {
      case kNone: return "";
      case kWritable: QDir().mkpath(program); break;
      // A plain file takes the folder's place, so the returned path has a file as its parent.
      case kNotAFolder: Write(program, "not a folder"); break;
      // The target path is itself a folder.
      case kFolderAtFile: QDir().mkpath(file); break;
      case kReadOnlyFile:
        QDir().mkpath(program);
        Write(file, "kept\r\n");
        // The file keeps "kept\r\n" and has no write bit for anyone, so the contract can check
        // that the export left it unchanged.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        break;
      case kRefuses:
        // Root is bound by no mode, so the refusal cannot be built here. An empty optional tells
        // the contract so.
        if (geteuid() == 0) return std::nullopt;
        QDir().mkpath(program);
        // The owner gets read and search only, which lets the folder be listed and entered but
        // lets nothing be created in it. refusing_ records the folder so that the destructor can
        // restore write access.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        refusing_ = program;
        break;
    }
    return Native(file);
  }
  // Creates data/bivor under the root and returns the native path of bivor.txt inside it.
  std::string MakeDataFolder() override {
    const QString data = root_.filePath(QStringLiteral("data/bivor"));
    QDir().mkpath(data);
    return Native(QDir(data).filePath(QStringLiteral("bivor.txt")));
  }
  // Paths come in as native bytes and are decoded with decodeName. Native encodes them back the
  // same way, so names that are not UTF-8 survive the round trip.
  void MakeFolderAt(const std::string& path) override { QDir().mkpath(QFile::decodeName(path.c_str())); }
  // Returns an empty optional both for a path that is not a regular file and for a file that
  // cannot be opened. The contract cannot tell these two apart.
  std::optional<std::string> Read(const std::string& path) override {
    const QString name = QFile::decodeName(path.c_str());
    if (!QFileInfo(name).isFile()) return std::nullopt;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll().toStdString();
  }
  bool IsReadOnly(const std::string& path) override {
    const QFile::Permissions write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    // Read-only means that none of the owner, group or other write bits is set.
    return (QFileInfo(QFile::decodeName(path.c_str())).permissions() & write) == QFile::Permissions();
  }
  platform::FilePort& Files() override { return files_; }

 private:
  // encodeName gives the bytes the file system uses for the name, which is the form the port's
  // std::string paths carry.
  static std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

  // root_ holds every folder this object makes. refusing_ stays empty unless kRefuses made a
  // folder, and files_ is the port under test.
  QTemporaryDir root_;
  QString refusing_;
  platform::QtFiles files_;
};

}  // namespace

// Each call returns a fresh set of folders with its own temporary root.
std::unique_ptr<testsupport::ExportFolders> testsupport::MakeExportFolders() {
  return std::make_unique<QtExportFolders>();
}

namespace {

// Runs every case of kExportCases against QtFiles, naming each case with ExportCaseName.
INSTANTIATE_TEST_SUITE_P(QtFiles, ExportContract, testing::ValuesIn(testsupport::kExportCases),
                         testsupport::ExportCaseName);

// A recording "xdg-open" on PATH, so that the real ports can be used without a desktop.
class RealExport : public testing::Test {
 protected:
  // The script writes its first argument, with no newline, to a ".part" file and then renames it
  // to the log. Because of the rename, the log appears whole, and Opened never reads half of it.
  // Putting bin first on PATH makes this script win over any installed xdg-open.
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    QDir root(root_.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("bin")));
    log_ = root.filePath(QStringLiteral("opened"));
    const QString script = root.filePath(QStringLiteral("bin/xdg-open"));
    ASSERT_TRUE(Write(script, "#!/bin/sh\nprintf '%s' \"$1\" > '" + log_.toUtf8() + ".part' && mv '" + log_.toUtf8() +
                                  ".part' '" + log_.toUtf8() + "'\n"));
    ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // PATH is restored in TearDown because the environment is shared with every later test in this
    // process.
    saved_path_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(root.filePath(QStringLiteral("bin"))) + ":" + saved_path_);
  }
  void TearDown() override { qputenv("PATH", saved_path_); }

  // The path the opener was given, byte for byte.
  QByteArray Opened() const {
    // The opener may run after ExportTape returns, so this polls every 10 ms, up to 1000 times
    // (about 10 seconds), before reading whatever the log holds.
    for (int i = 0; i < 1000 && !QFileInfo::exists(log_); ++i) usleep(10'000);
    return Read(log_);
  }
  QString DataFile() const { return root_.filePath(QStringLiteral("data/bivor/bivor.txt")); }
  // The data file's callable creates data/bivor only when it is invoked. A test can therefore
  // check that DataFile does not exist when the export stayed in the program folder.
  tape::ExportTargets Targets(const std::string& programFolder) const {
    const QString data = root_.filePath(QStringLiteral("data/bivor"));
    return {programFolder + "/bivor.txt", [data] {
              QDir().mkpath(data);
              return Utf8(QDir(data).filePath(QStringLiteral("bivor.txt")));
            }};
  }
  // Converts the folder to UTF-8 and uses the std::string overload.
  tape::ExportTargets Targets(const QString& programFolder) const { return Targets(Utf8(programFolder)); }

  QTemporaryDir root_;
  QString log_;
  QByteArray saved_path_;
};

// The folder is given to the unprivileged user and left with read and search only, and the export
// runs as that user. Even when the tests run as root, the export cannot write there and must fall
// back to the data folder.
TEST_F(RealExport, FallsBackFromAReadOnlyProgramFolder) {
  const QString program = root_.filePath(QStringLiteral("program"));
  ASSERT_TRUE(QDir().mkpath(program));
  ASSERT_TRUE(test_files::GiveToUnprivilegedUser(root_.path()));
  ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
  const tape::ExportTargets targets = Targets(program);
  // The lambda's result becomes the child's exit status: 0 when the export succeeded and 1 when it
  // failed.
  const int ended = test_files::AsUnprivilegedUser([&] {
    platform::QtFiles files;
    return tape::ExportTape(files, "\r\n", targets) ? 0 : 1;
  });
  // Write access comes back before the first assertion can return, so a failure does not leave a
  // folder that root_ cannot clean up.
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_EQ(ended, 0) << "1: the export failed";
  EXPECT_FALSE(QFileInfo::exists(QDir(program).filePath(QStringLiteral("bivor.txt"))));
  EXPECT_EQ(Read(DataFile()), QByteArray("\r\n"));
  EXPECT_EQ(Opened(), DataFile().toUtf8());
}

TEST_F(RealExport, WritesBesideTheProgramWhoseFolderNameIsNotUtf8) {
  // The folder name carries bytes that are not UTF-8. The path travels as raw bytes in
  // std::string, and the file must appear under exactly that name.
  const test_files::NativeFolder folder(Utf8(root_.path()) + "/program \xFF\xFE\xC3", 0755);
  ASSERT_TRUE(folder.made());
  const std::string& program = folder.path();
  platform::QtFiles files;
  ASSERT_TRUE(tape::ExportTape(files, "\r\n", Targets(program)));
  // Reading through std::ifstream on the raw bytes skips any QString conversion that could hide a
  // wrongly encoded name.
  std::ifstream written(program + "/bivor.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "\r\n");
  EXPECT_EQ(Opened(), QByteArray::fromStdString(program + "/bivor.txt"));
  EXPECT_FALSE(QFileInfo::exists(DataFile()));
}

// A program folder that others can write in holds what they planted there, a link to one of
// the user's files for instance: the export goes to the data folder and the link's target is
// left alone.
struct SharedProgramFolder {
  // Used only to name the test instance.
  const char* name;
  // The mode given to the program folder after the link is planted.
  mode_t mode;
  // When true, the folder is handed to another owner, which only root can do.
  bool foreign_owner;
};

// Makes gtest print a case by its name.
void PrintTo(const SharedProgramFolder& c, std::ostream* out) { *out << c.name; }

class RealExportFromASharedFolder : public RealExport, public testing::WithParamInterface<SharedProgramFolder> {};

TEST_P(RealExportFromASharedFolder, GoesToTheDataFolderPastAPlantedLink) {
  const SharedProgramFolder& c = GetParam();
  // Without root, lchown cannot give the folder away, so that case is skipped rather than failed.
  if (c.foreign_owner && geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
  const QString program = root_.filePath(QStringLiteral("program"));
  ASSERT_TRUE(QDir().mkpath(program));
  const QString victim = root_.filePath(QStringLiteral("victim.txt"));
  ASSERT_TRUE(Write(victim, "precious\n"));
  const QString planted = QDir(program).filePath(QStringLiteral("bivor.txt"));
  // The link is planted before the mode and the owner change, while the test still controls the
  // folder.
  ASSERT_EQ(symlink(QFile::encodeName(victim).constData(), QFile::encodeName(planted).constData()), 0);
  ASSERT_EQ(chmod(QFile::encodeName(program).constData(), c.mode), 0);
  if (c.foreign_owner) {
    // 65534 is used as both uid and gid. It is an owner other than root, and only root gets past
    // the skip above.
    ASSERT_EQ(lchown(QFile::encodeName(program).constData(), 65534, 65534), 0);
  }

  platform::QtFiles files;
  ASSERT_TRUE(tape::ExportTape(files, "\r\n5,00 +\r\n", Targets(program)));
  EXPECT_EQ(Read(victim), QByteArray("precious\n"));
  EXPECT_TRUE(QFileInfo(planted).isSymLink());
  EXPECT_EQ(Read(DataFile()), QByteArray("\r\n5,00 +\r\n"));
  EXPECT_EQ(Opened(), DataFile().toUtf8());
}

// Three ways a folder is open to others: writable by its group (0775), writable by everyone with
// the sticky bit (01777), or owned by another user with mode 0755.
INSTANTIATE_TEST_SUITE_P(Folders, RealExportFromASharedFolder,
                         testing::Values(SharedProgramFolder{"GroupWritable", 0775, false},
                                         SharedProgramFolder{"StickyForAll", 01777, false},
                                         SharedProgramFolder{"OwnedByAnotherUser", 0755, true}),
                         [](const testing::TestParamInfo<SharedProgramFolder>& param_info) {
                           return std::string(param_info.param.name);
                         });

// A program in the system's program folders never writes beside itself, whoever runs it: root
// may write in /usr/bin, and a package's removal would leave the file there. The folder is
// judged with its links resolved; a folder of the user's own still takes the export.
TEST(ExportTargetsBeside, PassOverTheSystemsProgramFolders) {
  // Folders missing on this machine are skipped. Each folder that exists must get an empty
  // program_folder_file and a data_folder_file that can be called.
  for (const char* folder : {"/usr/bin", "/bin", "/sbin", "/usr/lib", "/usr/local/bin"}) {
    if (!QFileInfo::exists(QString::fromUtf8(folder))) continue;
    const tape::ExportTargets targets = platform::ExportTargetsBeside(folder);
    EXPECT_EQ(targets.program_folder_file, "") << folder;
    EXPECT_TRUE(targets.data_folder_file) << folder;
  }
  QTemporaryDir own;
  ASSERT_TRUE(own.isValid());
  const QString link = own.filePath(QStringLiteral("bin"));
  // A link to /usr/bin inside the user's own temporary folder is still passed over, because the
  // folder is judged after its links are resolved. The temporary folder itself still gets
  // bivor.txt.
  ASSERT_TRUE(QFile::link(QStringLiteral("/usr/bin"), link));
  EXPECT_EQ(platform::ExportTargetsBeside(Utf8(link)).program_folder_file, "") << "through a link";
  EXPECT_EQ(platform::ExportTargetsBeside(Utf8(own.path())).program_folder_file,
            Utf8(own.filePath(QStringLiteral("bivor.txt"))));
}

TEST(DefaultExportTargets, AreBesideTheProgramThenInTheUsersDataFolder) {
  QTemporaryDir dataHome;
  // XDG_DATA_HOME points at a fresh temporary folder, so the data file is made inside it.
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
  const tape::ExportTargets targets = platform::DefaultExportTargets();
  EXPECT_EQ(targets.program_folder_file,
            Utf8(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bivor.txt"))));
  ASSERT_TRUE(targets.data_folder_file);
  const QString dataFile = QString::fromStdString(targets.data_folder_file());
  // isNull tells an unset variable from one set to an empty value, so an unset variable is unset
  // again rather than left as "". Restoring it before the expectations keeps a failed check from
  // leaking the change.
  if (saved.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", saved);
  }
  EXPECT_EQ(dataFile, dataHome.filePath(QStringLiteral("bivor/bivor.txt")));
  // Calling data_folder_file must have created the bivor folder.
  EXPECT_TRUE(QFileInfo(dataFile).dir().exists()) << "the data folder was not created";
}

TEST_F(RealExport, GoesBesideAProgramWhoseFolderNameIsNotUtf8) {
  // A copy of this test program, started from a folder whose name is not UTF-8, exports a tape
  // (child_modes.cpp, "--export-tape") to its default targets.
  const test_files::NativeFolder folder(Utf8(root_.path()) + "/bin \xFF\xFE\xC3", 0755);
  ASSERT_TRUE(folder.made());
  const std::string& programFolder = folder.path();
  const std::string program = programFolder + "/platform_qt_test";
  std::error_code error;
  // The error_code overload reports a failed copy through its message instead of throwing.
  std::filesystem::copy_file(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString(), program, error);
  ASSERT_FALSE(error) << error.message();
  const std::string dataHome = Utf8(root_.filePath(QStringLiteral("data")));
  // PATH is read after SetUp has put the recording opener first, and it is set again in the child
  // so the copy finds that opener.
  const std::string path = qgetenv("PATH").toStdString();

  // execl replaces the child and returns only when it fails, which is why 127 follows it. The
  // copy's default targets put the file beside itself, and XDG_DATA_HOME makes any fallback show
  // up as DataFile.
  const int ended = test_files::InChild([&] {
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("PATH", path.c_str(), 1);
    execl(program.c_str(), program.c_str(), "--export-tape", static_cast<char*>(nullptr));
    return 127;
  });
  ASSERT_EQ(ended, 0) << "1: the export failed; 127: the copy did not start";
  std::ifstream written(programFolder + "/bivor.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "\r\n7 +\r\n");
  EXPECT_EQ(Opened(), QByteArray::fromStdString(programFolder + "/bivor.txt"));
  EXPECT_FALSE(QFileInfo::exists(DataFile()));
}

}  // namespace
