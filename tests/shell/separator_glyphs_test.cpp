// The separators of every locale are drawn as themselves on the display and the tape, in the
// fonts the window draws with or the ones they fall back to, never as the missing-glyph box
// (a box for the Arabic decimal mark makes "89٫00" read as 89000).
#include <gtest/gtest.h>

#include <QLocale>
#include <QCoreApplication>
#include <QTest>
#include <QTextLayout>
#include <memory>

#include "shell/frm_calculator.h"
#include "shell/skin_label.h"
#include "shell/tape_view.h"
#include "window_fixture.h"

namespace shelltest {
namespace {

// Returns the characters of `text` that `font`, with the fonts it falls back to, draws as the
// missing-glyph box (glyph 0).
QString Boxed(const QString& text, const QFont& font) {
  QString boxed;
  for (const QChar c : text) {
    QTextLayout layout(QString(c), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
      if (run.glyphIndexes().contains(0u) && !boxed.contains(c)) boxed += c;
    }
  }
  return boxed;
}

std::string Codes(const QString& text) {
  std::string out;
  for (const QChar c : text) out += QStringLiteral("U+%1 ").arg(c.unicode(), 4, 16, QLatin1Char('0')).toStdString();
  return out;
}

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// A window showing numbers with a locale's separators.
std::unique_ptr<shell::frmCalculator> WindowIn(const QLocale& locale, RecordingFiles& files,
                                               RecordingClipboard& clipboard) {
  shell::WindowServices services;
  services.files = &files;
  services.clipboard = &clipboard;
  services.separators = numbers::Separators{ToUtf8(locale.decimalPoint()), ToUtf8(locale.groupSeparator())};
  auto window = std::make_unique<shell::frmCalculator>(services);
  window->show();
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  return window;
}

QFont DisplayFont(const shell::frmCalculator& window) { return window.control(windowdef::ControlId::Readout)->font(); }
QFont TapeFont(const shell::frmCalculator& window) { return window.text1()->font(); }

// The check itself: a character no font has is found boxed.
TEST(SeparatorGlyphs, AMissingGlyphIsFound) {
  RecordingFiles files;
  RecordingClipboard clipboard;
  const auto window = WindowIn(QLocale(QStringLiteral("en_US")), files, clipboard);
  const QString unassigned(QChar(0x0378));  // no character at all
  EXPECT_EQ(Boxed(QStringLiteral("12.5") + unassigned, DisplayFont(*window)), unassigned);
}

// What the display and the tape show in the locales whose marks the window's own faces lack.
TEST(SeparatorGlyphs, DisplayAndTapeShowNoBoxInArabicScriptLocales) {
  for (const char* name : {"ar_EG", "fa_IR", "ps_AF"}) {
    SCOPED_TRACE(name);
    const QLocale locale(QString::fromLatin1(name));
    RecordingFiles files;
    RecordingClipboard clipboard;
    const auto window = WindowIn(locale, files, clipboard);
    for (const QChar c : QStringLiteral("1234567.5+89000=")) {
      QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.get(), c.toLatin1());
      for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    const QString display =
        static_cast<const shell::SkinLabel*>(window->control(windowdef::ControlId::Readout))->caption();
    QString tape;
    for (std::size_t i = 0; i < window->text1()->lineCount(); ++i) tape += window->text1()->line(i);
    // both separators are shown, so both are checked
    for (const QString& separator : {locale.decimalPoint(), locale.groupSeparator()}) {
      EXPECT_TRUE(display.contains(separator)) << ToUtf8(display);
      EXPECT_TRUE(tape.contains(separator)) << ToUtf8(tape);
    }
    EXPECT_EQ(Codes(Boxed(display, DisplayFont(*window))), "") << "on the display " << ToUtf8(display);
    EXPECT_EQ(Codes(Boxed(tape, TapeFont(*window))), "") << "on the tape " << ToUtf8(tape);
  }
}

// Any locale a user can name gives separators the display and the tape can draw.
TEST(SeparatorGlyphs, EveryLocalesSeparatorsHaveGlyphs) {
  QString separators;
  for (const QLocale& any : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    const QLocale named(any.name());  // the locale its name (as in LANG) selects
    for (const QString& s : {named.decimalPoint(), named.groupSeparator()}) {
      for (const QChar c : s) {
        if (!separators.contains(c)) separators += c;
      }
    }
  }
  ASSERT_TRUE(separators.contains(QChar(0x066B)));
  RecordingFiles files;
  RecordingClipboard clipboard;
  const auto window = WindowIn(QLocale(QStringLiteral("en_US")), files, clipboard);
  EXPECT_EQ(Codes(Boxed(separators, DisplayFont(*window))), "") << "display";
  EXPECT_EQ(Codes(Boxed(separators, TapeFont(*window))), "") << "tape";
}

}  // namespace
}  // namespace shelltest
