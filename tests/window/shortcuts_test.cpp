// The shortcut table: every key that no typed character reaches has a chord, the chords leave every
// typed character alone, and the desktop's own conventions hold.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/control_lookup.h"
#include "window/controls.h"
#include "window/shortcuts.h"

namespace {

using testsupport::NameOf;
using windowdef::Chord;
using windowdef::ControlDef;
using windowdef::ControlKind;
using windowdef::Key;
using windowdef::Mods;
using windowdef::Shortcut;
using windowdef::ShortcutAction;

// The table's name of the control a shortcut clicks, "" for none.
std::string NameOf(platform::ControlRef control) {
  const ControlDef* def = windowdef::FindRow(control);
  return def == nullptr ? "" : testsupport::NameOf(*def);
}

// The controls a typed character already reaches; no shortcut is needed for them.
bool Typed(const ControlDef& def) {
  using I = windowdef::ControlId;
  switch (def.id) {
    case I::NumKey:
    case I::Decimal:
    case I::Operator:
    case I::percent:
    case I::Cancel:    // Backspace
    case I::cmdoff:    // Esc
    case I::Command1:  // Esc, and outside the window
      return true;
    default: return false;
  }
}

TEST(Shortcuts, EveryRowIsOneChordOfItsOwnAndClicksARealControl) {
  std::set<std::pair<Key, Mods>> seen;
  for (const Shortcut& s : windowdef::Shortcuts()) {
    const std::string chord = windowdef::ChordText(s.chord);
    EXPECT_TRUE(seen.insert({s.chord.key, s.chord.mods}).second) << chord << " twice";
    if (s.action == ShortcutAction::Click || s.action == ShortcutAction::ClickToEnd) {
      EXPECT_NE(windowdef::ControlOf(s), nullptr) << chord << " -> " << NameOf(s.control);
    } else {
      EXPECT_EQ(windowdef::ControlOf(s), nullptr) << chord;
    }
  }
}

// A chord never takes a character that is typed: no plain or shifted digit, letter or Backspace,
// nothing with Alt (AltGr arrives as Ctrl+Alt and types characters).
TEST(Shortcuts, NoChordTakesATypedCharacter) {
  for (const Shortcut& s : windowdef::Shortcuts()) {
    const std::string chord = windowdef::ChordText(s.chord);
    const auto mods = static_cast<unsigned>(s.chord.mods);
    EXPECT_EQ(mods & static_cast<unsigned>(Mods::Alt), 0U) << chord;
    if ((mods & static_cast<unsigned>(Mods::Ctrl)) == 0) {
      const bool typesNothing = s.chord.key >= Key::Delete && s.chord.key != Key::Backspace;
      EXPECT_TRUE(typesNothing) << chord;
    }
  }
  for (char c : std::string("0123456789ACMPVXaz")) {
    EXPECT_EQ(windowdef::FindShortcut({windowdef::CharKey(c), Mods::None}), nullptr) << c;
    EXPECT_EQ(windowdef::FindShortcut({windowdef::CharKey(c), Mods::Shift}), nullptr) << c;
  }
  EXPECT_EQ(windowdef::FindShortcut({Key::Backspace, Mods::None}), nullptr);
  EXPECT_EQ(windowdef::FindShortcut({windowdef::CharKey('2'), Mods::Ctrl | Mods::Alt}), nullptr);
  EXPECT_EQ(windowdef::FindShortcut({windowdef::CharKey('V'), Mods::Ctrl | Mods::Shift}), nullptr);
}

TEST(Shortcuts, EveryKeyTheTypedCharactersMissHasOne) {
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    const bool button = def.kind == ControlKind::FlatButton || def.kind == ControlKind::SystemButton;
    // the switches' click zones and the name plate are clicked too; the lone Label4(3) is not
    const bool zone =
        (def.id == windowdef::ControlId::Label4 && def.index != 3) || def.id == windowdef::ControlId::Label5;
    if ((!button && !zone) || Typed(def)) continue;
    // the second "=" key lies outside the window; Enter is its key
    if (def.id == windowdef::ControlId::Operator) continue;
    EXPECT_NE(windowdef::ShortcutFor(def), nullptr) << NameOf(def.name, def.index);
  }
  for (ShortcutAction action : {ShortcutAction::CopyTape, ShortcutAction::Paste, ShortcutAction::PrintTape,
                                ShortcutAction::SaveTape, ShortcutAction::PaperMenu}) {
    EXPECT_NE(windowdef::ShortcutFor(action), nullptr) << static_cast<int>(action);
  }
}

// The chords the desktop and the calculator programs people know already use.
TEST(Shortcuts, FollowTheConventions) {
  struct Row {
    Chord chord;
    ShortcutAction action;
    std::string_view control;
    std::int16_t index;
  };
  const Key c = windowdef::CharKey('C');
  const std::vector<Row> rows = {
      {{c, Mods::Ctrl}, ShortcutAction::Click, "CopyButton", -1},
      {{c, Mods::Ctrl | Mods::Shift}, ShortcutAction::CopyTape, "", -1},
      {{windowdef::CharKey('V'), Mods::Ctrl}, ShortcutAction::Paste, "", -1},
      {{windowdef::CharKey('P'), Mods::Ctrl}, ShortcutAction::PrintTape, "", -1},
      {{windowdef::CharKey('S'), Mods::Ctrl}, ShortcutAction::SaveTape, "", -1},
      {{Key::Menu, Mods::None}, ShortcutAction::PaperMenu, "", -1},
      {{Key::F10, Mods::Shift}, ShortcutAction::PaperMenu, "", -1},
      {{Key::F1, Mods::None}, ShortcutAction::Click, "Label5", -1},
      {{Key::Delete, Mods::None}, ShortcutAction::Click, "CancelEntry", -1},
      {{Key::F9, Mods::None}, ShortcutAction::Click, "SINAL", 1},
      {{windowdef::CharKey('L'), Mods::Ctrl}, ShortcutAction::Click, "MemoKey", 3},
      {{windowdef::CharKey('R'), Mods::Ctrl}, ShortcutAction::Click, "MemoKey", 2},
      {{windowdef::CharKey('Q'), Mods::Ctrl}, ShortcutAction::Click, "MemoKey", 1},
      // the paper as a document: up to older lines (the wheel turned away), down to newer ones
      {{Key::PageUp, Mods::None}, ShortcutAction::Click, "cmdvolta", -1},
      {{Key::PageDown, Mods::None}, ShortcutAction::Click, "cmdavanca", -1},
      {{Key::Home, Mods::None}, ShortcutAction::ClickToEnd, "cmdvolta", -1},
      {{Key::End, Mods::None}, ShortcutAction::ClickToEnd, "cmdavanca", -1},
  };
  for (const Row& row : rows) {
    const Shortcut* s = windowdef::FindShortcut(row.chord);
    ASSERT_NE(s, nullptr) << windowdef::ChordText(row.chord);
    EXPECT_EQ(s->action, row.action) << windowdef::ChordText(row.chord);
    EXPECT_EQ(NameOf(s->control), row.control.empty() ? "" : NameOf(row.control, row.index))
        << windowdef::ChordText(row.chord);
  }
}

TEST(Shortcuts, ChordTexts) {
  const std::vector<std::pair<Chord, std::string>> rows = {
      {{windowdef::CharKey('c'), Mods::Ctrl | Mods::Shift}, "Ctrl+Shift+C"},
      {{windowdef::CharKey('0'), Mods::Ctrl}, "Ctrl+0"},
      {{windowdef::FunctionKey(9), Mods::None}, "F9"},
      {{windowdef::FunctionKey(12), Mods::Shift}, "Shift+F12"},
      {{Key::Left, Mods::Ctrl}, "Ctrl+Seta para a esquerda"},
      {{Key::PageDown, Mods::None}, "Page Down"},
      {{Key::Backspace, Mods::Ctrl}, "Ctrl+Backspace"},
  };
  for (const auto& [chord, text] : rows) EXPECT_EQ(windowdef::ChordText(chord), text);
  EXPECT_EQ(windowdef::FunctionKey(13), Key::None);
  EXPECT_EQ(windowdef::CharKey('+'), Key::None);
}

TEST(Shortcuts, ToolTipsAndDescriptionsNameThem) {
  auto row = [](std::string_view name, std::int16_t index = -1) { return *windowdef::FindControl(name, index); };
  EXPECT_EQ(windowdef::ToolTipOf(row("CopyButton")), "Copiar para área de transferência");
  EXPECT_EQ(windowdef::AccessibleDescriptionOf(row("CopyButton")), "atalho: Ctrl+C");
  EXPECT_EQ(windowdef::ToolTipOf(row("quadrado", 1)), "ao quadrado (F2)");
  EXPECT_EQ(windowdef::ToolTipOf(row("NumKey", 7)), "");
  EXPECT_EQ(windowdef::AccessibleDescriptionOf(row("Label4", 4)),
            "interruptor da impressora, atalho: Ctrl+Seta para a esquerda");
  EXPECT_EQ(windowdef::AccessibleDescriptionOf(row("MemoKey", 0)), "atalho: Ctrl+M");
  EXPECT_EQ(windowdef::AccessibleDescriptionOf(row("Readout")), "visor");
  EXPECT_EQ(windowdef::ToolTipOf(row("cmdvolta")), "rolar papel para trás (Page Up; Home até a primeira linha)");
  EXPECT_EQ(windowdef::ToolTipOf(row("cmdavanca")), "avançar papel (Page Down; End até a última linha)");
  EXPECT_EQ(windowdef::AccessibleDescriptionOf(row("cmdavanca")), "atalho: Page Down; End até a última linha");
}

}  // namespace
