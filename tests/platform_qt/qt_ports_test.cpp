/*
 * Tests the Qt ports: QtLocale's separators, QtClipboard, and QtFiles' atomic writes, saves and
 * opening of files. Some checks need a fresh process, such as the locale read from the environment
 * alone or the clipboard without a GUI application. For these, RunChild starts this same test
 * program in a child mode and reads what it prints. QtLocaleSystem and QtClipboardSystem adapt the
 * ports to the shared locale and clipboard contracts, which reach them through MakeLocaleSystem
 * and MakeClipboardSystem. QtFilesWrite gives each test its own temporary folder. Size limits,
 * kills and another user's rights are tried in child processes so they never bind the test program
 * itself. FakeOpener replaces xdg-open on PATH with a script that records its arguments.
 */
#include "platform/qt/qt_ports.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <ostream>
#include <string>
#include <vector>

#include "test_files.h"
#include "tests/support/clipboard_contract.h"
#include "tests/support/locale_contract.h"

namespace {

using test_files::Read;
using test_files::Utf8;
using test_files::Write;

// Runs this test program as a child in the given mode and returns its standard output.
QString RunChild(const QString& mode, const QProcessEnvironment& environment) {
  // The program starts directly, with no shell, in the given environment.
  QProcess child;
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {mode});
  // If the child is still running after 20 seconds, this returns a marker that no expected output
  // matches, so the test fails on its comparison instead of hanging.
  if (!child.waitForFinished(20'000)) return QStringLiteral("<child did not finish>");
  // Only standard output is returned; standard error is ignored.
  return QString::fromUtf8(child.readAllStandardOutput());
}

// One environment case: its name, the variables set in the child, and the decimal and group
// separators the child must print, as UTF-8.
struct LocaleCase {
  const char* name;
  std::vector<std::pair<QString, QString>> environment;
  std::string decimal;
  std::string group;
};

// Makes gtest print a case by its name.
void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class QtLocaleSeparators : public testing::TestWithParam<LocaleCase> {};

// The separators a child reports with only the given locale variables set: decimal, then group.
QStringList ChildSeparators(const std::vector<std::pair<QString, QString>>& variables) {
  // Starts from the whole system environment and removes the four variables that could name a
  // locale, so only the given ones take effect. Splitting on newlines gives one entry per printed
  // line, plus an empty entry after the last newline.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"}) environment.remove(name);
  for (const auto& [name, value] : variables) environment.insert(name, value);
  return RunChild(QStringLiteral("--print-separators"), environment).split('\n');
}

TEST_P(QtLocaleSeparators, FollowTheLocaleEnvironment) {
  const QStringList lines = ChildSeparators(GetParam().environment);
  // The size is checked before indexing. On failure the lines are shown joined by '|'.
  ASSERT_GE(lines.size(), 2) << lines.join('|').toStdString();
  EXPECT_EQ(Utf8(lines[0]), GetParam().decimal);
  EXPECT_EQ(Utf8(lines[1]), GetParam().group);
}

// The cases check precedence. For example, with LC_NUMERIC=pt_BR and LANG=en_US the child must
// print "," and ".", which are pt_BR's separators rather than en_US's "." and ",". LC_ALL in turn
// overrides LC_NUMERIC.
INSTANTIATE_TEST_SUITE_P(
    Locales, QtLocaleSeparators,
    testing::Values(  // Qt's locale data groups French digits with a narrow no-break space.
        LocaleCase{"French", {{"LC_ALL", "fr_FR.UTF-8"}}, ",", "\u202F"},
        LocaleCase{"NumericBeatsLang", {{"LC_NUMERIC", "pt_BR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, ",", "."},
        LocaleCase{"AllBeatsNumeric", {{"LC_ALL", "en_US.UTF-8"}, {"LC_NUMERIC", "pt_BR.UTF-8"}}, ".", ","},
        LocaleCase{"LangAlone", {{"LANG", "fr_FR.UTF-8"}}, ",", "\u202F"}),
    [](const testing::TestParamInfo<LocaleCase>& param_info) { return std::string(param_info.param.name); });

// The locale contract through QtLocale, in a child whose LC_ALL alone names the locale.
class QtLocaleSystem final : public testsupport::LocaleSystem {
 public:
  // A name such as "pt-BR" becomes "pt_BR.UTF-8" in LC_ALL. The child prints four lines: decimal,
  // group, currency and currency code. Fewer than four lines, which includes the one-line marker
  // of a child that did not finish, gives an empty optional.
  std::optional<numbers::Separators> SeparatorsOf(const std::string& locale) override {
    const QString name = QString::fromStdString(locale).replace(u'-', u'_') + QStringLiteral(".UTF-8");
    const QStringList lines = ChildSeparators({{QStringLiteral("LC_ALL"), name}});
    if (lines.size() < 4) return std::nullopt;
    return numbers::Separators{Utf8(lines[0]), Utf8(lines[1]), Utf8(lines[2]), Utf8(lines[3])};
  }
};

// The clipboard's contract through QtClipboard, on the application's clipboard.
class QtClipboardSystem final : public testsupport::ClipboardSystem {
 public:
  // Every call returns the same port object.
  platform::ClipboardPort& Port() override { return port_; }
  // An empty optional means the clipboard holds no data or no text, so the contract can tell
  // missing text from empty text.
  std::optional<std::string> Text() override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) return std::nullopt;
    return Utf8(data->text());
  }
  void Empty() override { QGuiApplication::clipboard()->clear(); }
  // Puts only image/png data on the clipboard, so hasText is false. The clipboard takes ownership
  // of the QMimeData.
  void PutNonText() override {
    auto* picture = new QMimeData;
    picture->setData(QStringLiteral("image/png"), QByteArray("not text"));
    QGuiApplication::clipboard()->setMimeData(picture);
  }

 private:
  platform::QtClipboard port_;
};

}  // namespace

// The hook through which the shared clipboard contract gets its system; each call makes a new one.
std::unique_ptr<testsupport::ClipboardSystem> testsupport::MakeClipboardSystem() {
  return std::make_unique<QtClipboardSystem>();
}

// The hook through which the shared locale contract gets its system; each call makes a new one.
std::unique_ptr<testsupport::LocaleSystem> testsupport::MakeLocaleSystem() {
  return std::make_unique<QtLocaleSystem>();
}

namespace {

using testsupport::ClipboardContract;
using testsupport::LocaleContract;
// Runs every locale case through QtLocale, each in its own child process.
INSTANTIATE_TEST_SUITE_P(QtLocale, LocaleContract, testing::ValuesIn(testsupport::kLocaleCases),
                         testsupport::LocaleCaseName);
// Runs every clipboard case on this application's clipboard.
INSTANTIATE_TEST_SUITE_P(QtClipboard, ClipboardContract, testing::ValuesIn(testsupport::kClipboardCases),
                         testsupport::ClipboardCaseName);

TEST(QtClipboard, TrustsTheClipboardOnceTheTextIsHandedOver) {
  // Another program takes the clipboard the moment the text arrives. Asking the clipboard what
  // it holds would then ask that program (and wait for it); the copy has done its part.
  QClipboard* systemClipboard = QGuiApplication::clipboard();
  // taken makes the handler act only once. Its own setText emits dataChanged again, and without
  // the guard it would replace the text forever.
  bool taken = false;
  const QMetaObject::Connection connection = QObject::connect(systemClipboard, &QClipboard::dataChanged, [&] {
    if (taken) return;
    taken = true;
    systemClipboard->setText(QStringLiteral("another program's text"));
  });
  // SetText must still report success even though the clipboard no longer holds its text by the
  // time it returns.
  const bool set = platform::QtClipboard().SetText("1.234,50");
  // Disconnecting before the assertions keeps later clipboard changes from calling a lambda whose
  // captured locals are gone.
  QObject::disconnect(connection);
  // taken can only be true here if dataChanged was emitted inside SetText itself, since no event
  // loop ran in between.
  ASSERT_TRUE(taken) << "the clipboard did not announce the new text at once";
  EXPECT_TRUE(set);
}

TEST(QtClipboard, RefusesWithoutAGuiApplication) {
  // The child has only a QCoreApplication. trimmed drops the newline the child prints.
  EXPECT_EQ(RunChild(QStringLiteral("--clipboard-without-gui"), QProcessEnvironment::systemEnvironment()).trimmed(),
            QStringLiteral("refused"));
}

class QtFilesWrite : public testing::Test {
 protected:
  QString PathOf(const QString& name) const { return dir_.filePath(name); }
  // Hidden files are listed too, because the temporary files start with '.'. This list is what the
  // tests use to check that no temporary file was left.
  QStringList Entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }
  QTemporaryDir dir_;
  platform::QtFiles files_;
};

// The second write is shorter than the first, so a leftover tail of the old content would show up.
// The whole file must be replaced.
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

// Three ways no file can be made: the parent folder is missing, the parent is a plain file, or the
// target is a folder. Afterwards the folder and the file "plain" must be as they were.
TEST_F(QtFilesWrite, FailsWhereNoFileCanBeMade) {
  ASSERT_TRUE(Write(PathOf(QStringLiteral("plain")), "x"));
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
  for (const QString& name :
       {QStringLiteral("missing/bivor.txt"), QStringLiteral("plain/bivor.txt"), QStringLiteral("folder")}) {
    EXPECT_FALSE(files_.WriteFileAtomically(Utf8(PathOf(name)), "tape")) << name.toStdString();
  }
  EXPECT_TRUE(QFileInfo(PathOf(QStringLiteral("folder"))).isDir());
  EXPECT_EQ(Read(PathOf(QStringLiteral("plain"))), QByteArray("x"));
}

TEST_F(QtFilesWrite, KeepsTheOldFileAndTheProgramWhenTheSizeLimitStopsTheWrite) {
  const QString path = PathOf(QStringLiteral("bivor.txt"));
  ASSERT_TRUE(Write(path, "old tape\r\n"));
  // The limit binds any user, root included; SIGXFSZ starts at its default action (ending the
  // program), as in a program that never wrote before.
  const int ended = test_files::InChild([&] {
    std::signal(SIGXFSZ, SIG_DFL);
    // getrlimit runs first so that the hard limit is kept and only the soft limit is lowered. The
    // child returns 2 when the limit cannot be set.
    rlimit small{};
    if (getrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
    small.rlim_cur = 64;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
    // 4096 bytes is far past the 64-byte limit.
    return files_.WriteFileAtomically(Utf8(path), std::string(4096, '7')) ? 1 : 0;
  });
  EXPECT_EQ(ended, 0) << "1: the write claimed success; 2: no limit; 128 + n: ended by signal n";
  EXPECT_EQ(Read(path), QByteArray("old tape\r\n"));
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("bivor.txt")}) << "a temporary file was left";
}

// A write killed midway leaves its temporary file beside the target; the next write of that
// target removes it. What only looks like it stays: a file of another name, a link of such a
// name (and what it points to), and the file of a writer that still runs (this test's own).
TEST_F(QtFilesWrite, TheNextWriteRemovesWhatAKilledWriteLeft) {
  const QString path = PathOf(QStringLiteral("bivor.txt"));
  ASSERT_TRUE(Write(path, "old tape\r\n"));
  std::string lines;
  // 100,000 lines of 20 bytes each give 2,000,000 bytes, well past the 64 KiB limit set in the
  // child.
  for (int line = 0; line < 100'000; ++line) lines += "            5,00 +\r\n";
  // The child is killed in its write, on the first block past a size limit: its SIGXFSZ
  // handler (which the port keeps) sends it SIGKILL.
  const int ended = test_files::InChild([&] {
    // The handler kills the child with SIGKILL, so the write never gets to remove its temporary
    // file.
    std::signal(SIGXFSZ, [](int) { kill(getpid(), SIGKILL); });
    rlimit small{};
    if (getrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
    small.rlim_cur = rlim_t{64} * 1024;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 2;
    // The child returns 1 if the save claims success. An exit by SIGKILL is the expected outcome.
    return files_.SaveFileAtomically(Utf8(path), lines) == platform::WriteError::kNone ? 1 : 0;
  });
  // InChild reports a child ended by a signal as 128 plus the signal's number.
  ASSERT_EQ(ended, 128 + SIGKILL) << "the writer was not killed in its write";
  // Exactly one leftover file of the form ".bivor.txt.<middle>.part" must be there.
  const QStringList left = Entries().filter(QRegularExpression(QStringLiteral("^\\.bivor\\.txt\\..*\\.part$")));
  ASSERT_EQ(left.size(), 1) << Entries().join(QLatin1Char(' ')).toStdString();

  QTemporaryDir elsewhere;
  const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
  ASSERT_TRUE(Write(victim, "precious\n"));
  // Files that look like leftovers but must stay: a link named in the leftover form, a file
  // carrying this running process's id, a file for another target, and one whose middle part is
  // not numeric.
  const QString link = PathOf(QStringLiteral(".bivor.txt.999999999-1-0.part"));
  ASSERT_EQ(symlink(QFile::encodeName(victim).constData(), QFile::encodeName(link).constData()), 0);
  const QString running = PathOf(QStringLiteral(".bivor.txt.%1-1-0.part").arg(getpid()));
  const QString other = PathOf(QStringLiteral(".fita.txt.999999999-1-0.part"));
  const QString unlike = PathOf(QStringLiteral(".bivor.txt.x-1-0.part"));
  for (const QString& kept : {running, other, unlike}) ASSERT_TRUE(Write(kept, "kept"));

  // This save is the next write of the same target, so it must remove the killed write's file.
  ASSERT_EQ(files_.SaveFileAtomically(Utf8(path), "new tape\r\n"), platform::WriteError::kNone);
  EXPECT_EQ(Read(path), QByteArray("new tape\r\n"));
  EXPECT_FALSE(QFileInfo::exists(PathOf(left.front()))) << "the killed write's file stays";
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(Read(victim), QByteArray("precious\n"));
  for (const QString& kept : {running, other, unlike}) EXPECT_EQ(Read(kept), QByteArray("kept")) << kept.toStdString();
}

TEST_F(QtFilesWrite, KeepsTheOldFileInAReadOnlyFolder) {
  const QString path = PathOf(QStringLiteral("bivor.txt"));
  ASSERT_TRUE(Write(path, "old tape\r\n"));
  // The folder goes to the unprivileged user with read and search only, so the write fails even
  // when the tests run as root.
  ASSERT_TRUE(test_files::GiveToUnprivilegedUser(dir_.path()));
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
  const int ended =
      test_files::AsUnprivilegedUser([&] { return files_.WriteFileAtomically(Utf8(path), "new tape\r\n") ? 1 : 0; });
  // Write access comes back before the expectations, so dir_ can still be removed.
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(ended, 0) << "1: the write claimed success";
  EXPECT_EQ(Read(path), QByteArray("old tape\r\n"));
}

TEST_F(QtFilesWrite, ReplacesALinkAtThePathAndNotWhatItPointsTo) {
  QTemporaryDir elsewhere;
  const QString victim = elsewhere.filePath(QStringLiteral("victim.txt"));
  ASSERT_TRUE(Write(victim, "precious\n"));
  const QString path = PathOf(QStringLiteral("bivor.txt"));
  // The target path is a link to a file in another folder.
  ASSERT_EQ(symlink(QFile::encodeName(victim).constData(), QFile::encodeName(path).constData()), 0);

  ASSERT_TRUE(files_.WriteFileAtomically(Utf8(path), "tape\r\n"));
  EXPECT_EQ(Read(victim), QByteArray("precious\n"));
  // The link itself is replaced by a regular file holding the new content, and the file it pointed
  // to keeps its content.
  EXPECT_FALSE(QFileInfo(path).isSymLink());
  EXPECT_EQ(Read(path), QByteArray("tape\r\n"));
}

// Whoever else can write in a folder can plant a link or swap the file there: such a folder is
// refused like a read-only one, and what it holds stays as it was.
struct SharedFolderCase {
  // Used only to name the test instance.
  const char* name;
  // The mode given to the shared folder after the link is planted.
  mode_t mode;
  // When true, the folder is handed to another owner, which only root can do.
  bool foreign_owner;
};

// Makes gtest print a case by its name.
void PrintTo(const SharedFolderCase& c, std::ostream* out) { *out << c.name; }

class QtFilesSharedFolder : public testing::TestWithParam<SharedFolderCase> {};

TEST_P(QtFilesSharedFolder, IsRefused) {
  const SharedFolderCase& c = GetParam();
  // lchown needs root, so without it that case is skipped.
  if (c.foreign_owner && geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
  QTemporaryDir root;
  const QString folder = root.filePath(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString victim = root.filePath(QStringLiteral("victim.txt"));
  ASSERT_TRUE(Write(victim, "precious\n"));
  const QString path = QDir(folder).filePath(QStringLiteral("bivor.txt"));
  ASSERT_EQ(symlink(QFile::encodeName(victim).constData(), QFile::encodeName(path).constData()), 0);
  ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), c.mode), 0);
  if (c.foreign_owner) {
    ASSERT_EQ(lchown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
  }

  EXPECT_FALSE(platform::QtFiles().WriteFileAtomically(Utf8(path), "tape\r\n"));
  EXPECT_EQ(Read(victim), QByteArray("precious\n"));
  EXPECT_TRUE(QFileInfo(path).isSymLink());
  // Hidden and System are included so that a hidden temporary file or a link would show up. Only
  // the planted link may be there.
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("bivor.txt")});
}

// The user chose the folder: a save writes there if this user may, and still replaces a link at
// the path instead of writing through it.
TEST_P(QtFilesSharedFolder, TakesASaveWithoutFollowingALink) {
  const SharedFolderCase& c = GetParam();
  if (c.foreign_owner && geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
  QTemporaryDir root;
  const QString folder = root.filePath(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString victim = root.filePath(QStringLiteral("victim.txt"));
  ASSERT_TRUE(Write(victim, "precious\n"));
  const QString path = QDir(folder).filePath(QStringLiteral("fita.txt"));
  ASSERT_EQ(symlink(QFile::encodeName(victim).constData(), QFile::encodeName(path).constData()), 0);
  ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), c.mode), 0);
  if (c.foreign_owner) {
    ASSERT_EQ(lchown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
  }

  // Unlike WriteFileAtomically above, a save into the same kind of folder succeeds, but it
  // replaces the link rather than writing through it.
  EXPECT_EQ(platform::QtFiles().SaveFileAtomically(Utf8(path), "tape\r\n"), platform::WriteError::kNone);
  EXPECT_EQ(Read(victim), QByteArray("precious\n"));
  EXPECT_FALSE(QFileInfo(path).isSymLink());
  EXPECT_EQ(Read(path), QByteArray("tape\r\n"));
}

// Four ways others can write in or own a folder: writable by the group, writable by others, sticky
// and writable by all, or owned by another user.
INSTANTIATE_TEST_SUITE_P(
    Folders, QtFilesSharedFolder,
    testing::Values(SharedFolderCase{"GroupWritable", 0775, false}, SharedFolderCase{"OthersWritable", 0757, false},
                    SharedFolderCase{"StickyForAll", 01777, false}, SharedFolderCase{"OwnedByAnotherUser", 0755, true}),
    [](const testing::TestParamInfo<SharedFolderCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(QtFilesWrite, WritesIntoAFolderWhoseNameIsNotUtf8) {
  // The folder name carries bytes that are not UTF-8. The file is read back with std::ifstream on
  // the raw path, so no conversion stands in between.
  const test_files::NativeFolder folder(Utf8(dir_.path()) + "/tape \xFF\xFE\xC3", 0700);
  ASSERT_TRUE(folder.made());
  const std::string path = folder.path() + "/bivor.txt";
  ASSERT_TRUE(files_.WriteFileAtomically(path, "tape\r\n"));
  std::ifstream file(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "tape\r\n");
}

// The file that is replaced keeps its permission bits; a read-only one is kept as it is.
TEST_F(QtFilesWrite, TheReplacementKeepsTheModeOfTheFile) {
  const QString path = PathOf(QStringLiteral("fita.txt"));
  const QByteArray native = QFile::encodeName(path);
  // Each mode is checked after both a write and a save. 0751 includes execute bits. The mask 07777
  // keeps the setuid, setgid and sticky bits and drops the file type.
  for (const mode_t mode : {0600, 0640, 0664, 0751}) {
    // The file is rewritten and given its mode again on each pass, so every mode starts from a
    // known file.
    ASSERT_TRUE(Write(path, "old\r\n"));
    ASSERT_EQ(chmod(native.constData(), mode), 0);
    ASSERT_TRUE(files_.WriteFileAtomically(Utf8(path), "note\r\n"));
    struct stat info {};
    ASSERT_EQ(stat(native.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode << " after note";
    ASSERT_EQ(files_.SaveFileAtomically(Utf8(path), "saved\r\n"), platform::WriteError::kNone);
    ASSERT_EQ(stat(native.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode << " after a save";
    EXPECT_EQ(Read(path), QByteArray("saved\r\n"));
  }
}

TEST_F(QtFilesWrite, TheReplacementKeepsTheOwnerWhereThisUserMay) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can write a file for another user";
  const QString path = PathOf(QStringLiteral("fita.txt"));
  const QByteArray native = QFile::encodeName(path);
  ASSERT_TRUE(Write(path, "old\r\n"));
  // 65534 is used as both uid and gid, an owner other than root, which is the only user that gets
  // past the skip.
  ASSERT_EQ(chown(native.constData(), 65534, 65534), 0);
  ASSERT_EQ(files_.SaveFileAtomically(Utf8(path), "saved\r\n"), platform::WriteError::kNone);
  struct stat info {};
  ASSERT_EQ(stat(native.constData(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
}

TEST_F(QtFilesWrite, KeepsAReadOnlyFile) {
  const QString path = PathOf(QStringLiteral("bivor.txt"));
  ASSERT_TRUE(Write(path, "old tape\r\n"));
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  // The folder now belongs to the unprivileged user, so the child below is the folder's owner and
  // could otherwise write there.
  ASSERT_TRUE(test_files::GiveToUnprivilegedUser(dir_.path()));
  // for root, whom no mode binds, and for the file's owner
  EXPECT_FALSE(files_.WriteFileAtomically(Utf8(path), "new tape\r\n"));
  EXPECT_EQ(files_.SaveFileAtomically(Utf8(path), "new tape\r\n"), platform::WriteError::kDenied);
  // The child returns 100 if the write replaced the file, and otherwise returns the save's error
  // as its exit status, which must be kDenied.
  const int saved = test_files::AsUnprivilegedUser([&] {
    return files_.WriteFileAtomically(Utf8(path), "new tape\r\n")
               ? 100
               : static_cast<int>(files_.SaveFileAtomically(Utf8(path), "new tape\r\n"));
  });
  EXPECT_EQ(saved, static_cast<int>(platform::WriteError::kDenied)) << "100: note replaced it";
  EXPECT_EQ(Read(path), QByteArray("old tape\r\n"));
  // Neither user may leave a temporary file behind after the refusals.
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("bivor.txt")}) << "a temporary file was left";
}

// Something that is not a file at the path is left alone and named in the failure.
TEST_F(QtFilesWrite, RefusesWhatIsNotAFile) {
  std::vector<QString> names = {QStringLiteral("pipe"), QStringLiteral("folder")};
  // A named pipe and a folder are tried for every user.
  ASSERT_EQ(mkfifo(QFile::encodeName(PathOf(names[0])).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir_.path()).mkdir(names[1]));
  if (geteuid() == 0) {  // a device as /dev/null is one; only root may make it
    names.push_back(QStringLiteral("device"));
    ASSERT_EQ(mknod(QFile::encodeName(PathOf(names[2])).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
  }
  // For each entry, a save must report kNotAFile and a write must fail. lstat before and after
  // shows the entry kept its type, mode and inode, so it was neither replaced nor changed.
  for (const QString& name : names) {
    const std::string path = Utf8(PathOf(name));
    struct stat before {};
    ASSERT_EQ(lstat(path.c_str(), &before), 0);
    EXPECT_EQ(files_.SaveFileAtomically(path, "tape\r\n"), platform::WriteError::kNotAFile) << path;
    EXPECT_FALSE(files_.WriteFileAtomically(path, "tape\r\n")) << path;
    struct stat after {};
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << path;
    EXPECT_EQ(after.st_ino, before.st_ino) << path;
  }
}

TEST_F(QtFilesWrite, SaysWhyASaveFailed) {
  // A missing parent folder gives kNoFolder.
  EXPECT_EQ(files_.SaveFileAtomically(Utf8(PathOf(QStringLiteral("missing/fita.txt"))), "tape"),
            platform::WriteError::kNoFolder);
  ASSERT_TRUE(test_files::GiveToUnprivilegedUser(dir_.path()));
  // As the unprivileged user, a folder with read and search only gives kDenied. The mode comes
  // back before the expectation so the folder can be removed.
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
  const int denied = test_files::AsUnprivilegedUser(
      [&] { return static_cast<int>(files_.SaveFileAtomically(Utf8(PathOf(QStringLiteral("fita.txt"))), "tape")); });
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(denied, static_cast<int>(platform::WriteError::kDenied));
  // A 64-byte file size limit against 4096 bytes gives kTooLarge. Errors come back as the child's
  // exit status, and the child returns 100 when the limit cannot be set.
  const int tooLarge = test_files::InChild([&] {
    rlimit small{};
    if (getrlimit(RLIMIT_FSIZE, &small) != 0) return 100;
    small.rlim_cur = 64;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 100;
    return static_cast<int>(
        files_.SaveFileAtomically(Utf8(PathOf(QStringLiteral("fita.txt"))), std::string(4096, '7')));
  });
  EXPECT_EQ(tooLarge, static_cast<int>(platform::WriteError::kTooLarge));
}

// Puts a recording "xdg-open" first on PATH: it writes its argument count and then each
// argument, NUL-terminated, to a log file.
class FakeOpener : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bin_.isValid());
    log_ = bin_.filePath(QStringLiteral("opener.log"));
    const QString script = bin_.filePath(QStringLiteral("xdg-open"));
    // The script writes the argument count and a newline, then each argument followed by a NUL
    // byte, and renames the ".part" file to the log so the log appears whole.
    const QByteArray body =
        "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; "
        "done; } > '" +
        log_.toUtf8() + ".part' && mv '" + log_.toUtf8() + ".part' '" + log_.toUtf8() + "'\n";
    ASSERT_TRUE(Write(script, body));
    ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    saved_path_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin_.path()) + ":" + saved_path_);
  }
  void TearDown() override { qputenv("PATH", saved_path_); }

  // Waits for the opener's log and returns its arguments, byte for byte; empty when it never
  // ran.
  std::vector<QByteArray> RecordedArguments() const {
    // Waits up to 10 seconds in 10 ms steps. A log with no newline, including a missing one, gives
    // an empty list. For example, two arguments "a" and "b" log "2\na\0b\0". Splitting on NUL
    // gives "a", "b" and an empty entry, pop_back drops the empty one, and the count 2 matches.
    QElapsedTimer timer;
    timer.start();
    while (!QFileInfo::exists(log_) && timer.elapsed() < 10'000) QThread::msleep(10);
    const QByteArray log = Read(log_);
    const qsizetype newline = log.indexOf('\n');
    if (newline < 0) return {};
    std::vector<QByteArray> arguments;
    for (const QByteArray& argument : log.mid(newline + 1).split('\0')) {
      arguments.push_back(argument);
    }
    arguments.pop_back();  // after the last terminator
    EXPECT_EQ(log.left(newline).toInt(), static_cast<int>(arguments.size()));
    return arguments;
  }

  QTemporaryDir bin_;
  QString log_;
  QByteArray saved_path_;
};

TEST_F(FakeOpener, StartsXdgOpenWithThePathAsItsOnlyArgument) {
  // Characters a shell would act on stay inside the one argument, and bytes that are not UTF-8
  // reach the opener unchanged.
  const std::string path = Utf8(bin_.path()) + "/fita $(touch pwned); 'a' \"b\" & \xFF\xFE\xC3 c.txt";
  ASSERT_TRUE(platform::QtFiles().OpenInEditor(path));
  // The opener must get exactly one argument, equal to the path byte for byte.
  EXPECT_EQ(RecordedArguments(), std::vector<QByteArray>{QByteArray::fromStdString(path)});
  // "pwned" is checked relative to the working folder, where a shell running the path's command
  // substitution would create it.
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("pwned"))) << "a shell ran in the working folder";
}

// xdg-open that finds no application for the file starts, and fails only when it exits (with 3
// or 4). The port tells the opener's end on the application's thread, whatever the status.
TEST(OpenerEnd, IsToldOnTheApplicationsThreadWithWhetherItExitedWell) {
  const QByteArray savedPath = qgetenv("PATH");
  // Exit status 4 stands for an opener that finds no application for the file, and 0 for one that
  // succeeds.
  for (const int status : {4, 0}) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString script = bin.filePath(QStringLiteral("xdg-open"));
    ASSERT_TRUE(Write(script, "#!/bin/sh\nexit " + QByteArray::number(status) + "\n"));
    ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // PATH names only the temporary folder, so the script is the only xdg-open that can be found.
    // PATH is restored right after the start, before any assertion can return.
    qputenv("PATH", QFile::encodeName(bin.path()));
    std::optional<bool> told;
    std::thread::id toldOn;
    const bool started = platform::QtFiles().OpenInEditor("/tmp/bivor.txt", [&](bool ok) {
      told = ok;
      toldOn = std::this_thread::get_id();
    });
    qputenv("PATH", savedPath);
    ASSERT_TRUE(started);
    // The callback must not have run inside OpenInEditor; it comes later, from the event loop.
    EXPECT_FALSE(told.has_value()) << "told before the event loop ran";
    // qWaitFor spins the event loop for up to 60 seconds until the callback runs. The callback
    // must report success only for exit status 0, and it must run on the test's own thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.has_value(); }, 60'000)) << "exit " << status;
    EXPECT_EQ(told, std::optional<bool>(status == 0)) << "exit " << status;
    EXPECT_EQ(toldOn, std::this_thread::get_id());
  }
}

TEST_F(FakeOpener, FailsWhenNoOpenerIsFound) {
  QTemporaryDir empty;
  // A folder with no xdg-open is the whole PATH, so no opener can start. TearDown restores PATH.
  qputenv("PATH", QFile::encodeName(empty.path()));
  EXPECT_FALSE(platform::QtFiles().OpenInEditor("/tmp/bivor.txt"));
}

}  // namespace
