// The shortcuts in the window: each chord of the table does what a click on its control does,
// the paper menu's entries and the paste work from the keyboard, and a chord never types the
// character its key event also carries.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QRect>
#include <QTimer>

#include "engine/calculator.h"
#include "tests/support/key_effects.h"
#include "window/paste.h"
#include "window/shortcuts.h"
#include "window_fixture.h"

namespace shelltest {
namespace {

using windowdef::Chord;
using windowdef::Key;
using windowdef::Mods;
using windowdef::Shortcut;
using windowdef::ShortcutAction;

bool Has(Mods mods, Mods flag) { return (static_cast<unsigned>(mods) & static_cast<unsigned>(flag)) != 0; }

// A chord as the X server hands it to Qt: Ctrl with a letter also carries its control character
// (Ctrl+M a carriage return, Ctrl+I a Tab), Delete and Ctrl+Backspace carry DEL.
struct QtKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

QtKey ToQt(Chord chord) {
  Qt::KeyboardModifiers modifiers;
  if (Has(chord.mods, Mods::Ctrl)) modifiers |= Qt::ControlModifier;
  if (Has(chord.mods, Mods::Shift)) modifiers |= Qt::ShiftModifier;
  const auto code = static_cast<int>(chord.key);
  if (code >= 'A' && code <= 'Z') {
    const QString text = Has(chord.mods, Mods::Ctrl) ? QString(QChar(code - 'A' + 1)) : QString(QChar(code));
    return {static_cast<Qt::Key>(Qt::Key_A + code - 'A'), modifiers, text};
  }
  if (code >= '0' && code <= '9')
    return {static_cast<Qt::Key>(Qt::Key_0 + code - '0'), modifiers, QString(QChar(code))};
  if (chord.key >= Key::F1 && chord.key <= Key::F12) {
    return {static_cast<Qt::Key>(Qt::Key_F1 + code - static_cast<int>(Key::F1)), modifiers, {}};
  }
  switch (chord.key) {
    case Key::Backspace: return {Qt::Key_Backspace, modifiers, QString(QChar(0x7F))};
    case Key::Delete: return {Qt::Key_Delete, modifiers, QString(QChar(0x7F))};
    case Key::PageUp: return {Qt::Key_PageUp, modifiers, {}};
    case Key::PageDown: return {Qt::Key_PageDown, modifiers, {}};
    case Key::Home: return {Qt::Key_Home, modifiers, {}};
    case Key::End: return {Qt::Key_End, modifiers, {}};
    case Key::Left: return {Qt::Key_Left, modifiers, {}};
    case Key::Right: return {Qt::Key_Right, modifiers, {}};
    case Key::Menu: return {Qt::Key_Menu, modifiers, {}};
    default: return {Qt::Key_unknown, modifiers, {}};
  }
}

// Closes a modal box (the about box) as soon as it opens, so that the test goes on; tells
// whether one opened.
void CloseTheModalBoxWhenItOpens(bool& opened) {
  opened = false;
  QTimer::singleShot(0, [&opened] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      opened = true;
      box->close();
    }
  });
}

// Everything a key can change: the calculator, its snapshot, the tape and paper, the switches,
// and what went to the clipboard and to files.
struct Seen {
  testsupport::KeyEffects model;
  std::vector<std::string> clipboard;
  std::size_t writes;
  bool operator==(const Seen&) const = default;
};

class ShortcutTest : public WindowTest {
 protected:
  void Press(Chord chord) {
    const QtKey k = ToQt(chord);
    ASSERT_NE(k.key, Qt::Key_unknown) << windowdef::ChordText(chord);
    Type(k.key, k.text, k.modifiers);
  }
  // a state where the key has something to act on: memory, a pending operation, a number being
  // typed with decimals, enough printed lines for the paper to roll back, and a switch standing
  // elsewhere than where the key puts it
  void Prepare(const Shortcut& s) {
    clipboard.texts.clear();
    files.writes.clear();
    Clicks("5 M+");
    for (int k = 0; k < 14; ++k) Clicks("1 +");
    Clicks("1 2 + 3 4 . 5");
    if (s.control.id == windowdef::ControlId::cmdavanca) Clicks("BACK");
    if (s.control.id == windowdef::ControlId::Label4) {
      Clicks(s.control.index == 0 ? "D2" : s.control.index == 4 ? "POFF" : "D0");
    }
  }
  Seen Now() const {
    return {testsupport::KeyEffectsOf(window->calculator(), window->tape()), clipboard.texts, files.writes.size()};
  }
};

TEST_F(ShortcutTest, EachShortcutDoesWhatAClickOnItsControlDoes) {
  for (const Shortcut& s : windowdef::Shortcuts()) {
    if (s.action != ShortcutAction::Click) continue;
    const std::string chord = windowdef::ChordText(s.chord);
    SCOPED_TRACE(chord);

    Prepare(s);
    const Seen before = Now();
    bool boxByClick = false;
    CloseTheModalBoxWhenItOpens(boxByClick);
    Click(windowdef::ControlOf(s)->name, s.control.index);
    const Seen clicked = Now();
    // the click changes something here, except the about box's, which only shows
    if (s.control.id != windowdef::ControlId::Label5) {
      EXPECT_FALSE(clicked == before) << "the click did nothing: the test shows nothing";
    }

    TearDown();
    SetUp();
    Prepare(s);
    bool boxByChord = false;
    CloseTheModalBoxWhenItOpens(boxByChord);
    Press(s.chord);
    Settle();
    const Seen pressed = Now();
    EXPECT_EQ(boxByChord, boxByClick);
    EXPECT_TRUE(pressed == clicked) << "the chord and the click left different states";
    EXPECT_EQ(pressed.model.tape, clicked.model.tape);
    EXPECT_EQ(pressed.model.state.Readout, clicked.model.state.Readout);

    TearDown();
    SetUp();
  }
}

// Home and End in the window: the paper stands, and shows, what clicks on their arrow leave once
// one more click would move it no further.
TEST_F(ShortcutTest, HomeAndEndTakeThePaperAsFarAsItsArrowGoes) {
  for (const Key key : {Key::Home, Key::End}) {
    const Shortcut* found = windowdef::FindShortcut({key, Mods::None});
    ASSERT_NE(found, nullptr);
    const Shortcut& s = *found;
    SCOPED_TRACE(windowdef::ChordText(s.chord));
    const auto prepare = [&] {
      Prepare(s);
      if (s.control.id == windowdef::ControlId::cmdavanca) Clicks("BACK BACK BACK BACK BACK BACK");
    };
    const auto paper = [&] { return window->control(windowdef::ControlId::Text1)->geometry(); };

    prepare();
    int clicks = 0;
    for (Seen before = Now();; ++clicks) {
      Click(windowdef::ControlOf(s)->name, s.control.index);
      if (Now() == before) break;
      before = Now();
    }
    EXPECT_GT(clicks, 1);
    const Seen clicked = Now();
    const QRect clickedPaper = paper();
    const std::vector<std::string> clickedLines = ShownLines();

    TearDown();
    SetUp();
    prepare();
    Press(s.chord);
    Settle();
    EXPECT_TRUE(Now() == clicked) << "the chord and the clicks left different states";
    EXPECT_EQ(paper(), clickedPaper);
    EXPECT_EQ(ShownLines(), clickedLines);

    TearDown();
    SetUp();
  }
}

TEST_F(ShortcutTest, PasteEntersTheClipboardsNumberOrChangesNothingAndSaysWhy) {
  const Chord paste{windowdef::CharKey('V'), Mods::Ctrl};
  Clicks("5 +");
  clipboard.texts = {" -1.234,5\n"};
  Press(paste);
  EXPECT_EQ(Caption("Readout"), QStringLiteral("-1234,5"));
  Clicks("=");
  EXPECT_EQ(Caption("Readout"), QStringLiteral("-1.229,50"));

  // the alert screen readers hear the sentence from
  const QWidget* announcer = window->findChild<QWidget*>(QStringLiteral("Announcer"));
  ASSERT_NE(announcer, nullptr);
  for (const auto& [text, refusal] :
       std::vector<std::pair<std::string, windowdef::PasteRefusal>>{{"12 34", windowdef::PasteRefusal::SeveralNumbers},
                                                                    {"1E+20", windowdef::PasteRefusal::Exponent},
                                                                    {"", windowdef::PasteRefusal::Empty}}) {
    Clicks("AC 7");
    clipboard.texts = {text};
    const Seen before = Now();
    Press(paste);
    EXPECT_TRUE(Now() == before) << text;
    EXPECT_EQ(Caption("Readout"), QStringLiteral("7,")) << text;
    EXPECT_EQ(announcer->accessibleName().toStdString(), windowdef::RefusalText(refusal)) << text;
  }

  // a number being typed is replaced, and Delete ("C") undoes the paste
  Clicks("AC 1 2");
  clipboard.texts = {"3,5"};
  Press(paste);
  EXPECT_EQ(Caption("Readout"), QStringLiteral("3,5"));
  Press({Key::Delete, Mods::None});
  EXPECT_EQ(Caption("Readout"), QStringLiteral("12,"));
}

TEST_F(ShortcutTest, ThePaperMenusEntriesFromTheKeyboard) {
  // an empty tape has nothing to copy, as the menu's greyed-out entry
  Press({windowdef::CharKey('C'), Mods::Ctrl | Mods::Shift});
  EXPECT_TRUE(clipboard.texts.empty());
  Clicks("1 2 + 3 =");
  Press({windowdef::CharKey('C'), Mods::Ctrl | Mods::Shift});
  EXPECT_EQ(clipboard.texts,
            std::vector<std::string>{L("12,00", '+') + "\n" + L("3,00", ' ') + "\n" + L("15,00", '=')});

  for (const Chord chord : {Chord{Key::Menu, Mods::None}, Chord{Key::F10, Mods::Shift}}) {
    Press(chord);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << windowdef::ChordText(chord);
    EXPECT_EQ(menu->actions().size(), 3);
    menu->close();
    Settle();
  }
}

}  // namespace
}  // namespace shelltest
