#include "platform/qt/qt_ports.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "test_files.h"

namespace {

using test_files::Read;
using test_files::Utf8;
using test_files::Write;

// Runs this test program as a child in the given mode and returns its standard output.
QString RunChild(const QString& mode, const QProcessEnvironment& environment) {
  QProcess child;
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {mode});
  if (!child.waitForFinished(20'000)) return QStringLiteral("<child did not finish>");
  return QString::fromUtf8(child.readAllStandardOutput());
}

struct LocaleCase {
  const char* name;
  std::vector<std::pair<QString, QString>> environment;
  std::string decimal;
  std::string group;
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class QtLocaleSeparators : public testing::TestWithParam<LocaleCase> {};

TEST_P(QtLocaleSeparators, FollowTheLocaleEnvironment) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"}) environment.remove(name);
  for (const auto& [name, value] : GetParam().environment) environment.insert(name, value);
  const QStringList lines = RunChild(QStringLiteral("--print-separators"), environment).split('\n');
  ASSERT_GE(lines.size(), 2) << lines.join('|').toStdString();
  EXPECT_EQ(Utf8(lines[0]), GetParam().decimal);
  EXPECT_EQ(Utf8(lines[1]), GetParam().group);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, QtLocaleSeparators,
    testing::Values(
        LocaleCase{"PortugueseBrazil", {{"LC_ALL", "pt_BR.UTF-8"}}, ",", "."},
        LocaleCase{"EnglishUS", {{"LC_ALL", "en_US.UTF-8"}}, ".", ","},
        // Qt's locale data groups French digits with a narrow no-break space.
        LocaleCase{"French", {{"LC_ALL", "fr_FR.UTF-8"}}, ",", "\u202F"},
        LocaleCase{"NumericBeatsLang",
                   {{"LC_NUMERIC", "pt_BR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ",", "."},
        LocaleCase{"AllBeatsNumeric",
                   {{"LC_ALL", "en_US.UTF-8"}, {"LC_NUMERIC", "pt_BR.UTF-8"}}, ".", ","},
        LocaleCase{"LangAlone", {{"LANG", "fr_FR.UTF-8"}}, ",", "\u202F"}),
    [](const testing::TestParamInfo<LocaleCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST(QtClipboard, PutsTheTextOnTheClipboardUnchanged) {
  platform::QtClipboard clipboard;
  for (const std::string text : {"0.", "1.234,50", "1\u202F234,50", "error"}) {
    ASSERT_TRUE(clipboard.SetText(text)) << text;
    EXPECT_EQ(Utf8(QGuiApplication::clipboard()->text()), text);
  }
}

TEST(QtClipboard, RefusesWithoutAGuiApplication) {
  EXPECT_EQ(RunChild(QStringLiteral("--clipboard-without-gui"),
                     QProcessEnvironment::systemEnvironment())
                .trimmed(),
            QStringLiteral("refused"));
}

class QtFilesWrite : public testing::Test {
 protected:
  QString PathOf(const QString& name) const { return dir_.filePath(name); }
  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  QTemporaryDir dir_;
  platform::QtFiles files_;
};

TEST_F(QtFilesWrite, CreatesAndReplacesTheWholeFile) {
  const QString path = PathOf(QStringLiteral("bivor.txt"));
  const std::string first = "\r\n        1.234,50 +\r\n";
  ASSERT_TRUE(files_.WriteFileAtomically(Utf8(path), first));
  EXPECT_EQ(Read(path).toStdString(), first);

  const std::string shorter = "\r\n";
  ASSERT_TRUE(files_.WriteFileAtomically(Utf8(path), shorter));
  EXPECT_EQ(Read(path).toStdString(), shorter);
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("bivor.txt")}) << "a temporary file was left";
}

TEST_F(QtFilesWrite, WritesAPathWithSpacesAndNonAsciiCharacters) {
  const QString path = PathOf(QStringLiteral("fita de cálculo 1.txt"));
  ASSERT_TRUE(files_.WriteFileAtomically(Utf8(path), "1\u202F234,50"));
  EXPECT_EQ(Read(path).toStdString(), "1\u202F234,50");
}

TEST_F(QtFilesWrite, FailsWhereNoFileCanBeMade) {
  ASSERT_TRUE(Write(PathOf(QStringLiteral("plain")), "x"));
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
  for (const QString& name : {QStringLiteral("missing/bivor.txt"), QStringLiteral("plain/bivor.txt"),
                              QStringLiteral("folder")}) {
    EXPECT_FALSE(files_.WriteFileAtomically(Utf8(PathOf(name)), "tape")) << name.toStdString();
  }
  EXPECT_TRUE(QFileInfo(PathOf(QStringLiteral("folder"))).isDir());
  EXPECT_EQ(Read(PathOf(QStringLiteral("plain"))), QByteArray("x"));
}

TEST_F(QtFilesWrite, KeepsTheOldFileWhenTheWriteFails) {
  const QString path = PathOf(QStringLiteral("bivor.txt"));
  ASSERT_TRUE(Write(path, "old tape\r\n"));

  // A file size limit makes the write itself fail, for any user (root included).
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = files_.WriteFileAtomically(Utf8(path), std::string(4096, '7'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, saved_handler);

  EXPECT_FALSE(written);
  EXPECT_EQ(Read(path), QByteArray("old tape\r\n"));
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("bivor.txt")}) << "a temporary file was left";
}

TEST_F(QtFilesWrite, KeepsTheOldFileInAReadOnlyFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const QString path = PathOf(QStringLiteral("bivor.txt"));
  ASSERT_TRUE(Write(path, "old tape\r\n"));
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
  const bool written = files_.WriteFileAtomically(Utf8(path), "new tape\r\n");
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_FALSE(written);
  EXPECT_EQ(Read(path), QByteArray("old tape\r\n"));
}

// Puts a recording "xdg-open" first on PATH: it writes its argument count and then each
// argument, NUL-terminated, to a log file.
class FakeOpener : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bin_.isValid());
    log_ = bin_.filePath(QStringLiteral("opener.log"));
    const QString script = bin_.filePath(QStringLiteral("xdg-open"));
    const QByteArray body = "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; "
                            "done; } > '" + log_.toUtf8() + ".part' && mv '" + log_.toUtf8() +
                            ".part' '" + log_.toUtf8() + "'\n";
    ASSERT_TRUE(Write(script, body));
    ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner));
    saved_path_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin_.path()) + ":" + saved_path_);
  }
  void TearDown() override { qputenv("PATH", saved_path_); }

  // Waits for the opener's log and returns its arguments; empty when it never ran.
  QStringList RecordedArguments() const {
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(log_) && timer.elapsed() < 10'000) QThread::msleep(10);
    const QByteArray log = Read(log_);
    const qsizetype newline = log.indexOf('\n');
    if (newline < 0) return {};
    QStringList arguments;
    for (const QByteArray& argument : log.mid(newline + 1).split('\0')) {
      arguments << QString::fromUtf8(argument);
    }
    arguments.removeLast();  // after the last terminator
    EXPECT_EQ(log.left(newline).toInt(), arguments.size());
    return arguments;
  }

  QTemporaryDir bin_;
  QString log_;
  QByteArray saved_path_;
};

TEST_F(FakeOpener, StartsXdgOpenWithThePathAsItsOnlyArgument) {
  // Characters a shell would act on stay inside the one argument.
  const QString path = bin_.filePath(QStringLiteral("fita $(touch pwned); 'a' \"b\" & c.txt"));
  ASSERT_TRUE(platform::QtFiles().OpenInEditor(Utf8(path)));
  EXPECT_EQ(RecordedArguments(), QStringList{path});
  EXPECT_FALSE(QFileInfo::exists(bin_.filePath(QStringLiteral("pwned"))));
}

TEST_F(FakeOpener, FailsWhenNoOpenerIsFound) {
  QTemporaryDir empty;
  qputenv("PATH", QFile::encodeName(empty.path()));
  EXPECT_FALSE(platform::QtFiles().OpenInEditor("/tmp/bivor.txt"));
}

TEST(ExportPath, IsBivorTxtBesideTheProgramWhenItsFolderIsWritable) {
  // The test program's build folder is writable.
  EXPECT_EQ(platform::ExportPath(),
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bivor.txt")));
}

}  // namespace
