// The program without a display to show its window on: it says so in plain words and ends with
// exit code 2, whether no display is set or the one set does not answer. Its command line answers
// without a window.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace {

struct Ended {
  int code = -1;
  bool crashed = true;
  QString errors;
  QString output;
};

// Runs the program in an environment and waits for its end.
Ended RunProgram(const QProcessEnvironment& env, const QStringList& args = {}) {
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(BIVOR_PROGRAM), args);
  Ended ended;
  if (!program.waitForFinished(30000)) {
    program.kill();
    program.waitForFinished();
    return ended;
  }
  ended.crashed = program.exitStatus() != QProcess::NormalExit;
  ended.code = program.exitCode();
  ended.errors = QString::fromUtf8(program.readAllStandardError());
  ended.output = QString::fromUtf8(program.readAllStandardOutput());
  return ended;
}

// A display number no server listens on.
QString SilentDisplay() {
  for (int n = 987; n < 1087; ++n) {
    if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) return QStringLiteral(":%1").arg(n);
  }
  return {};
}

TEST(AppStart, WithoutAReachableDisplayItSaysSoAndEndsWithCode2) {
  const QString silent = SilentDisplay();
  ASSERT_FALSE(silent.isEmpty());
  const struct {
    const char* what;
    QString display;  // empty: not set
    const char* says;
  } cases[] = {
      {"no DISPLAY", QString(), "DISPLAY is not set"},
      {"a display nobody answers on", silent, "cannot be reached"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"}) {
      env.remove(QString::fromLatin1(name));
    }
    if (!c.display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), c.display);
    const Ended ended = RunProgram(env);
    EXPECT_FALSE(ended.crashed) << ended.errors.toStdString();
    EXPECT_EQ(ended.code, 2) << ended.errors.toStdString();
    EXPECT_TRUE(ended.errors.contains(QLatin1String(c.says))) << ended.errors.toStdString();
    if (!c.display.isEmpty()) {
      EXPECT_TRUE(ended.errors.contains(c.display)) << ended.errors.toStdString();
    }
    // the toolkit's own account of a broken installation is not what the user reads
    EXPECT_FALSE(ended.errors.contains(QLatin1String("Reinstalling"))) << ended.errors.toStdString();
  }
}

// Help, version and a wrong option answer at once, with or without a display.
TEST(AppStart, TheCommandLineAnswersWithoutAWindow) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  const struct {
    QStringList args;
    int code;
    QString output, errors;
  } cases[] = {
      {{QStringLiteral("--help")}, 0, QStringLiteral("Usage: bivor [--help | --version]\n"), {}},
      {{QStringLiteral("--version")}, 0, QStringLiteral("bivor " BIVOR_VERSION "\n"), {}},
      {{QStringLiteral("--frobnicate")}, 2, {}, QStringLiteral("bivor: unknown option '--frobnicate'\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const Ended ended = RunProgram(env, c.args);
    EXPECT_FALSE(ended.crashed);
    EXPECT_EQ(ended.code, c.code);
    EXPECT_TRUE(c.output.isEmpty() ? ended.output.isEmpty() : ended.output.startsWith(c.output))
        << ended.output.toStdString();
    EXPECT_TRUE(c.errors.isEmpty() ? ended.errors.isEmpty() : ended.errors.startsWith(c.errors))
        << ended.errors.toStdString();
  }
}

}  // namespace
