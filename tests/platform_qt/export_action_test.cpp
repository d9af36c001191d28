#include "platform/qt/export_action.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include <set>
#include <ostream>
#include <string>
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
  const platform::ExportTargets targets{"/opt/bivor/bivor.txt", [&] {
                                          asked = true;
                                          return c.data_folder_file;
                                        }};
  EXPECT_EQ(platform::ExportTape(files, "\r\n5,00 +\r\n", targets), c.exported);
  EXPECT_EQ(files.calls, c.calls);
  EXPECT_EQ(asked, c.asks_data_folder);
}

const std::string kProgram = "/opt/bivor/bivor.txt";
const std::string kData = "/home/u/.local/share/bivor/bivor.txt";
const std::string kBytes = " [\r\n5,00 +\r\n]";

INSTANTIATE_TEST_SUITE_P(
    Targets, ExportTapeCases,
    testing::Values(
        ExportCase{"ProgramFolder", {}, kData, true, true,
                   {"write " + kProgram + kBytes, "open " + kProgram}, false},
        ExportCase{"FallsBackToTheDataFolder", {kProgram}, kData, true, true,
                   {"write " + kProgram + kBytes, "write " + kData + kBytes, "open " + kData},
                   true},
        ExportCase{"NeitherCanBeWritten", {kProgram, kData}, kData, true, false,
                   {"write " + kProgram + kBytes, "write " + kData + kBytes}, true},
        ExportCase{"NoDataFolder", {kProgram}, "", true, false,
                   {"write " + kProgram + kBytes}, true},
        ExportCase{"OpenerFails", {}, kData, false, false,
                   {"write " + kProgram + kBytes, "open " + kProgram}, false},
        ExportCase{"OpenerFailsAfterFallback", {kProgram}, kData, false, false,
                   {"write " + kProgram + kBytes, "write " + kData + kBytes, "open " + kData},
                   true}),
    [](const testing::TestParamInfo<ExportCase>& param_info) {
      return std::string(param_info.param.name);
    });

// A recording "xdg-open" on PATH, so that the real ports can be used without a desktop.
class RealExport : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    QDir root(root_.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("bin")));
    log_ = root.filePath(QStringLiteral("opened"));
    const QString script = root.filePath(QStringLiteral("bin/xdg-open"));
    ASSERT_TRUE(Write(script, "#!/bin/sh\nprintf '%s' \"$1\" > '" + log_.toUtf8() + ".part' && mv '" +
                                  log_.toUtf8() + ".part' '" + log_.toUtf8() + "'\n"));
    ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner));
    saved_path_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(root.filePath(QStringLiteral("bin"))) + ":" + saved_path_);
  }
  void TearDown() override { qputenv("PATH", saved_path_); }

  QString Opened() const {
    for (int i = 0; i < 1000 && !QFileInfo::exists(log_); ++i) usleep(10'000);
    return QString::fromUtf8(Read(log_));
  }
  platform::ExportTargets Targets(const QString& program_folder) const {
    const QString data = root_.filePath(QStringLiteral("data/bivor"));
    return {Utf8(QDir(program_folder).filePath(QStringLiteral("bivor.txt"))), [data] {
              QDir().mkpath(data);
              return Utf8(QDir(data).filePath(QStringLiteral("bivor.txt")));
            }};
  }

  QTemporaryDir root_;
  QString log_;
  QByteArray saved_path_;
};

TEST_F(RealExport, FallsBackWhenTheProgramFolderIsNotAFolder) {
  // A file where the program folder should be refuses the write for any user.
  const QString blocked = root_.filePath(QStringLiteral("program"));
  ASSERT_TRUE(Write(blocked, "not a folder"));
  platform::QtFiles files;
  ASSERT_TRUE(platform::ExportTape(files, "\r\n5,00 +\r\n", Targets(blocked)));
  const QString written = root_.filePath(QStringLiteral("data/bivor/bivor.txt"));
  EXPECT_EQ(Read(written), QByteArray("\r\n5,00 +\r\n"));
  EXPECT_EQ(Opened(), written);
}

TEST_F(RealExport, FallsBackFromAReadOnlyProgramFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const QString program = root_.filePath(QStringLiteral("program"));
  ASSERT_TRUE(QDir().mkpath(program));
  ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
  platform::QtFiles files;
  const bool exported = platform::ExportTape(files, "\r\n", Targets(program));
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_TRUE(exported);
  EXPECT_FALSE(QFileInfo::exists(QDir(program).filePath(QStringLiteral("bivor.txt"))));
  EXPECT_EQ(Opened(), root_.filePath(QStringLiteral("data/bivor/bivor.txt")));
}

TEST_F(RealExport, WritesBesideTheProgramFirst) {
  const QString program = root_.filePath(QStringLiteral("program"));
  ASSERT_TRUE(QDir().mkpath(program));
  platform::QtFiles files;
  ASSERT_TRUE(platform::ExportTape(files, "\r\n", Targets(program)));
  const QString written = QDir(program).filePath(QStringLiteral("bivor.txt"));
  EXPECT_EQ(Read(written), QByteArray("\r\n"));
  EXPECT_EQ(Opened(), written);
  EXPECT_FALSE(QFileInfo::exists(root_.filePath(QStringLiteral("data"))))
      << "the data folder was made although it was not needed";
}

TEST(DefaultExportTargets, AreBesideTheProgramThenInTheUsersDataFolder) {
  QTemporaryDir data_home;
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", QFile::encodeName(data_home.path()));
  const platform::ExportTargets targets = platform::DefaultExportTargets();
  EXPECT_EQ(targets.program_folder_file,
            Utf8(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bivor.txt"))));
  ASSERT_TRUE(targets.data_folder_file);
  const QString data_file = QString::fromStdString(targets.data_folder_file());
  if (saved.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", saved);
  }
  EXPECT_TRUE(data_file.startsWith(data_home.path() + '/')) << data_file.toStdString();
  EXPECT_TRUE(data_file.endsWith(QStringLiteral("/bivor.txt")));
  EXPECT_TRUE(QFileInfo(data_file).dir().exists()) << "the data folder was not created";
}

}  // namespace
