// The program without a display to show its window on: it says so in plain words and ends with
// exit code 2, whether no display is set or the one set does not answer.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace {

struct Ended {
  int code = -1;
  bool crashed = true;
  QString errors;
};

// Runs the program in an environment and waits for its end.
Ended RunProgram(const QProcessEnvironment& env) {
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(BIVOR_PROGRAM), {});
  Ended ended;
  if (!program.waitForFinished(30000)) {
    program.kill();
    program.waitForFinished();
    return ended;
  }
  ended.crashed = program.exitStatus() != QProcess::NormalExit;
  ended.code = program.exitCode();
  ended.errors = QString::fromUtf8(program.readAllStandardError());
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

}  // namespace
