// The window's one controller: clicks, shortcuts, pastes and typed keys behind the error guard, the
// key rules, the keystrokes the engine queues, and the record of what changed since the window last looked.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/key_effects.h"
#include "tests/support/locales.h"
#include "tests/support/recording_ports.h"
#include "window/controller.h"
#include "window/shortcuts.h"

namespace {

using windowdef::ClickResult;
using windowdef::Controller;
using windowdef::KeyEvent;
using windowdef::KeyRoute;

using testsupport::RecordingClipboard;
using testsupport::RecordingFiles;

KeyEvent Typed(char16_t c) { return {KeyEvent::Stroke::Press, KeyEvent::Key::Other, c}; }

class ControllerTest : public testing::Test {
 protected:
  ControllerTest() {
    controller.Form_Load();
    Drain();
    controller.Sync();
  }
  // Types what the handlers queued, as the window's own input delivers it after each event.
  void Drain() {
    queue.Drain([this](char16_t unit) { controller.Key(Typed(unit)); });
  }
  ClickResult Click(std::string_view name, std::int16_t index = -1) {
    const ClickResult result = controller.Click(*windowdef::FindControl(name, index));
    Drain();
    return result;
  }
  void Type(std::u16string_view keys) {
    for (const char16_t c : keys) {
      controller.Key(Typed(c));
      Drain();
    }
  }
  engine::Calculator& calc() { return controller.calculator(); }

  testsupport::QueuedKeys queue;
  Controller controller{testsupport::kComma, queue};
};

TEST(ParseKeystrokes, TabIsOneUnitAndEveryOtherCharacterItsOwnUnits) {
  const struct {
    std::string keys;
    std::u16string units;
  } cases[] = {
      {"=", u"="},
      {"{TAB}", u"\t"},
      {"{tab}={Tab}", u"\t=\t"},
      {"{TA", u"{TA"},
      {"{TAB", u"{TAB"},
      {"\xC3\xA9", u"\u00E9"},              // two bytes
      {"\xE2\x80\xAF", u"\u202F"},          // three: the narrow no-break space
      {"\xF0\x9F\x98\x80", u"\U0001F600"},  // four: a surrogate pair
      {"a\xFF"
       "b",
       u"a\uFFFD"
       "b"},                          // a byte that starts no character
      {"\xE2\x80", u"\uFFFD\uFFFD"},  // a character cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},  // an overlong form
      {"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(windowdef::ParseKeystrokes(c.keys), c.units) << c.keys;
}

TEST_F(ControllerTest, EachClickRunsItsHandlerAndHandsBackWhatIsLeftForTheWindow) {
  EXPECT_EQ(Click("NumKey", 7), ClickResult::Handled);
  EXPECT_EQ(calc().Readout(), "7,");
  EXPECT_EQ(Click("cmdnote"), ClickResult::Export);
  EXPECT_EQ(Click("CopyButton"), ClickResult::Copy);
  EXPECT_EQ(Click("cmdoff"), ClickResult::Close);
  EXPECT_EQ(Click("Command1"), ClickResult::Close);
  EXPECT_EQ(Click("Label5"), ClickResult::About);
  EXPECT_EQ(Click("Readout"), ClickResult::Unhandled);
}

TEST_F(ControllerTest, AFailureNoHandlerTrapsShowsErrorAndEndsNothing) {
  Type(u"3");
  queue.failPosts = true;  // squaring queues "=": the queue throws inside the handler
  EXPECT_EQ(controller.Click(*windowdef::FindControl("quadrado", 1)), ClickResult::Handled);
  EXPECT_EQ(calc().Label1(), "error");
  queue.failPosts = false;
  Type(u"*2");
  EXPECT_EQ(calc().Readout(), "2,");
}

TEST_F(ControllerTest, KeyRules) {
  using Key = KeyEvent::Key;
  using Stroke = KeyEvent::Stroke;
  const struct {
    KeyEvent event;
    KeyRoute route;
  } cases[] = {
      {{Stroke::Press, Key::Escape, std::nullopt}, KeyRoute::Close},
      {{Stroke::Press, Key::Tab, u'\t'}, KeyRoute::TabForward},
      {{Stroke::Press, Key::Backtab, std::nullopt}, KeyRoute::TabBackward},
      {{Stroke::Press, Key::Other, u'\t'}, KeyRoute::TabForward},  // the paper's queued Tab
      {{Stroke::Press, Key::Other, std::nullopt}, KeyRoute::PassOn},
      {{Stroke::Release, Key::Other, u'5'}, KeyRoute::Taken},
      {{Stroke::Release, Key::Other, std::nullopt}, KeyRoute::PassOn},
      {{Stroke::Press, Key::Other, u' '}, KeyRoute::Taken},  // a space clicks no focused key
  };
  for (const auto& c : cases) {
    EXPECT_EQ(controller.Key(c.event), c.route) << static_cast<int>(c.event.key);
  }
  EXPECT_EQ(calc().Readout(), "0,00") << "none of those typed a digit";
  EXPECT_EQ(controller.Key(Typed(u'5')), KeyRoute::Taken);
  EXPECT_EQ(calc().Readout(), "5,");
}

TEST_F(ControllerTest, QueuedKeystrokesArePostedAsTyped) {
  Type(u"4");
  controller.Click(*windowdef::FindControl("quadrado", 1));
  EXPECT_EQ(queue.units, u"=");
  Drain();
  EXPECT_EQ(calc().Readout(), "16,00");
  controller.Text1_GotFocus();
  EXPECT_EQ(queue.units, u"\t");
}

TEST_F(ControllerTest, ThePaperPassesTheFocusOnTheWayItCame) {
  const auto key = [](KeyEvent::Key k) { return KeyEvent{KeyEvent::Stroke::Press, k, std::nullopt}; };
  // the paper's Tab after each way of reaching it; what came before the paper took the focus
  const struct {
    const char* how;
    std::function<void(Controller&)> before;
    KeyRoute passedOn;
  } cases[] = {
      {"Shift+Tab", [&](Controller& c) { c.Key(key(KeyEvent::Key::Backtab)); }, KeyRoute::TabBackward},
      {"Tab", [&](Controller& c) { c.Key(key(KeyEvent::Key::Tab)); }, KeyRoute::TabForward},
      {"a click after Shift+Tab",
       [&](Controller& c) {
         c.Key(key(KeyEvent::Key::Backtab));
         c.Click(*windowdef::FindControl("cmdcut"));
       },
       KeyRoute::TabForward},
      {"a typed key after Shift+Tab",
       [&](Controller& c) {
         c.Key(key(KeyEvent::Key::Backtab));
         c.Key(Typed(u'7'));
       },
       KeyRoute::TabForward},
      {"nothing (the program or the mouse)", [](Controller&) {}, KeyRoute::TabForward},
  };
  for (const auto& c : cases) {
    c.before(controller);
    queue.units.clear();
    controller.Text1_GotFocus();
    ASSERT_EQ(queue.units, u"\t") << c.how;
    queue.units.clear();
    EXPECT_EQ(controller.Key(Typed(u'\t')), c.passedOn) << c.how;
  }
  // the paper reached by Shift+Tab twice over passes the focus back both times
  for (int round = 0; round < 2; ++round) {
    controller.Key(key(KeyEvent::Key::Backtab));
    controller.Text1_GotFocus();
    EXPECT_EQ(controller.Key(Typed(u'\t')), KeyRoute::TabBackward) << round;
  }
}

TEST_F(ControllerTest, CopyAndExportShowErrorWhenTheirPortFails) {
  Type(u"7");
  RecordingClipboard clipboard;
  controller.Copy(clipboard);
  EXPECT_EQ(clipboard.texts, std::vector<std::string>{"7,"});
  EXPECT_EQ(calc().Label1(), "");
  clipboard.unavailable = true;
  controller.Copy(clipboard);
  EXPECT_EQ(calc().Label1(), "error");

  Click("Cancel");
  ASSERT_EQ(calc().Label1(), "");
  Type(u"12+");
  RecordingFiles files;
  const tape::ExportTargets targets{"here/bivor.txt", [] { return std::string(); }};
  controller.Export(files, targets);
  // written where the program chose, not saved where a user would choose, and opened
  EXPECT_EQ(files.calls, (std::vector<std::string>{"write here/bivor.txt [" + controller.tape().ExportBytes() + "]",
                                                   "open here/bivor.txt"}));
  EXPECT_EQ(calc().Label1(), "");
  files.failWrites = true;
  controller.Export(files, targets);
  EXPECT_EQ(calc().Label1(), "error");
}

TEST_F(ControllerTest, TheFirstSyncGivesEverythingThenOnlyWhatChanged) {
  Controller fresh{testsupport::kComma, queue};
  const windowdef::ViewChanges first = fresh.Sync();
  EXPECT_TRUE(first.Readout && first.Label1 && first.lblmemoflag && first.roller && first.printerKnob &&
              first.decimalKnob && first.option);

  const windowdef::ViewChanges none = controller.Sync();
  EXPECT_FALSE(none.focus || none.Readout || none.Label1 || none.lblmemoflag || none.roller || none.printerKnob ||
               none.decimalKnob || none.option || none.startTimer1 || none.stopTimer1);

  Type(u"8");
  const windowdef::ViewChanges digit = controller.Sync();
  EXPECT_TRUE(digit.Readout);
  EXPECT_EQ(controller.shown().Readout, "8,");
  EXPECT_FALSE(digit.Label1 || digit.roller || digit.printerKnob || digit.decimalKnob || digit.startTimer1);
  // the key named its own button, then Operator(5): only the last one takes the focus
  EXPECT_EQ(digit.focus, (platform::ControlRef{"Operator", 5}));
}

TEST_F(ControllerTest, EveryControlShowsItsCaptionNowAndTheSyncTellsEachChange) {
  // the display and its indicators show the calculator's texts, every other control its table's
  const auto captions = [this] {
    std::vector<std::string> now;
    for (const windowdef::ControlDef* def : windowdef::StackingOrder()) {
      now.emplace_back(windowdef::CaptionNow(*def, controller.shown()));
    }
    return now;
  };
  const std::function<void()> steps[] = {
      [this] { Type(u"5"); }, [this] { Click("MemoKey", 0); }, [this] { Click("Cancel"); },
      [this] { Click("INVERSE", 0); },  // 1/0
  };
  for (const auto& step : steps) {
    const std::vector<std::string> before = captions();
    step();
    const windowdef::ViewChanges changes = controller.Sync();
    const std::vector<std::string> after = captions();
    for (std::size_t k = 0; k < after.size(); ++k) {
      const windowdef::ControlDef& def = *windowdef::StackingOrder()[k];
      SCOPED_TRACE(def.name);
      if (before[k] != after[k]) {
        EXPECT_TRUE(windowdef::CaptionChanged(changes, def.id));
      }
      switch (def.id) {
        case windowdef::ControlId::Readout: EXPECT_EQ(after[k], calc().Readout()); break;
        case windowdef::ControlId::Label1: EXPECT_EQ(after[k], calc().Label1()); break;
        case windowdef::ControlId::lblmemoflag: EXPECT_EQ(after[k], calc().lblmemoflag()); break;
        default: EXPECT_EQ(after[k], def.caption); break;
      }
    }
  }
  EXPECT_EQ(calc().lblmemoflag(), "M");
  EXPECT_EQ(calc().Label1(), "error");
}

TEST_F(ControllerTest, AFeedRaisesTheRollerAndStartsItsTimerOnceTheTickDropsIt) {
  const windowdef::ShownView start = controller.shown();
  Type(u"5+");
  const windowdef::ViewChanges fed = controller.Sync();
  EXPECT_TRUE(fed.roller);
  EXPECT_TRUE(fed.startTimer1);
  EXPECT_TRUE(controller.shown().timer1);
  EXPECT_EQ(fed.before.roller, start.roller);
  const windowdef::Point raised = controller.shown().roller;
  EXPECT_NE(raised, start.roller);
  // a second feed while the timer runs leaves it running
  Type(u"5+");
  const windowdef::ViewChanges again = controller.Sync();
  EXPECT_FALSE(again.startTimer1 || again.stopTimer1);

  const windowdef::Point beforeTick = controller.shown().roller;
  const windowdef::ViewChanges tick = controller.Timer1_Timer();
  EXPECT_TRUE(tick.roller);
  EXPECT_FALSE(tick.startTimer1 || tick.stopTimer1);
  EXPECT_FALSE(controller.shown().timer1);
  EXPECT_EQ(controller.shown().roller, start.roller);
  EXPECT_EQ(tick.before.roller, beforeTick);
}

TEST_F(ControllerTest, TheSwitchesMoveTheirKnobsAndTheCheckedOption) {
  Click("Label4", 2);  // four places
  const windowdef::ViewChanges places = controller.Sync();
  EXPECT_TRUE(places.decimalKnob && places.option);
  EXPECT_FALSE(places.printerKnob);
  EXPECT_EQ(controller.shown().option, 1);
  EXPECT_NE(controller.shown().decimalKnob, places.before.decimalKnob);

  Click("Label4", 5);  // printer off
  const windowdef::ViewChanges printer = controller.Sync();
  EXPECT_TRUE(printer.printerKnob);
  EXPECT_FALSE(printer.decimalKnob || printer.option);
}

// A controller driven as a window drives it: what the handlers queue is typed after each event,
// and the window syncs after each.
struct Desk {
  Desk() {
    controller.Form_Load();
    Drain();
    controller.Sync();
  }
  void Drain() {
    queue.Drain([this](char16_t unit) { controller.Key(Typed(unit)); });
  }
  void Type(std::u16string_view keys) {
    for (const char16_t c : keys) {
      controller.Key(Typed(c));
      Drain();
      controller.Sync();
    }
  }
  void Click(std::string_view name, std::int16_t index = -1) {
    controller.Click(*windowdef::FindControl(name, index));
    Drain();
    controller.Sync();
  }
  // Everything a key can change: the calculator and its snapshot, the tape, the paper and the
  // switches, and where the focus went.
  struct Seen {
    testsupport::KeyEffects model;
    std::optional<platform::ControlRef> focus;
    bool operator==(const Seen&) const = default;
  };
  Seen Now() {
    return {testsupport::KeyEffectsOf(controller.calculator(), controller.tape()), controller.Sync().focus};
  }

  testsupport::QueuedKeys queue;
  Controller controller{testsupport::kComma, queue};
};

// A state where each key has something to act on: memory, a pending operation, a number being
// typed with decimals, printed lines for the paper to roll back, and each switch standing
// elsewhere than where its key puts it.
void Prepare(Desk& desk, const windowdef::Shortcut& s) {
  desk.Type(u"5");
  desk.Click("MemoKey", 0);
  for (int k = 0; k < 6; ++k) desk.Type(u"1+");
  desk.Type(u"12+34,5");
  if (s.control == "cmdavanca") desk.Click("cmdvolta");
  if (s.control == "Label4") desk.Click("Label4", s.index == 0 ? 1 : s.index == 4 ? 5 : 0);
}

TEST(ControllerShortcut, EachClickShortcutGoesTheRouteOfAClickOnItsControl) {
  using windowdef::ShortcutResult;
  for (const windowdef::Shortcut& s : windowdef::Shortcuts()) {
    if (s.action != windowdef::ShortcutAction::Click) continue;
    SCOPED_TRACE(windowdef::ChordText(s.chord));
    Desk clicked, pressed;
    Prepare(clicked, s);
    Prepare(pressed, s);
    const Desk::Seen before = clicked.Now();
    const ClickResult click = clicked.controller.Click(*windowdef::ControlOf(s));
    clicked.Drain();
    const ShortcutResult shortcut = pressed.controller.Shortcut(s);
    pressed.Drain();

    const Desk::Seen afterClick = clicked.Now();
    if (click == ClickResult::Handled) {
      EXPECT_FALSE(afterClick == before) << "the click changed nothing: the case shows nothing";
    }
    EXPECT_TRUE(pressed.Now() == afterClick) << "the shortcut and the click left different states";
    const std::pair<ClickResult, ShortcutResult> same[] = {
        {ClickResult::Handled, ShortcutResult::Handled}, {ClickResult::Export, ShortcutResult::Export},
        {ClickResult::Copy, ShortcutResult::Copy},       {ClickResult::About, ShortcutResult::About},
        {ClickResult::Close, ShortcutResult::Close},
    };
    const auto left = std::find_if(std::begin(same), std::end(same), [&](const auto& p) { return p.first == click; });
    ASSERT_NE(left, std::end(same));
    EXPECT_EQ(shortcut, left->second);
  }
}

// Home and End leave the paper where clicks on their arrow leave it once one more click would
// move it no further, and those are many clicks, not one.
TEST(ControllerShortcut, HomeAndEndClickThePapersArrowUntilThePaperStaysPut) {
  int rows = 0;
  for (const windowdef::Shortcut& s : windowdef::Shortcuts()) {
    if (s.action != windowdef::ShortcutAction::ClickToEnd) continue;
    ++rows;
    SCOPED_TRACE(windowdef::ChordText(s.chord));
    Desk clicked, pressed;
    for (Desk* desk : {&clicked, &pressed}) {
      for (int k = 0; k < 20; ++k) desk->Type(u"1+");
      if (s.control == "cmdavanca") {
        for (int k = 0; k < 12; ++k) desk->Click("cmdvolta");
      }
    }
    int clicks = 0;
    for (;;) {
      const tape::PaperGeometry before = clicked.controller.tape().paper().geometry();
      clicked.Click(s.control, s.index);
      if (clicked.controller.tape().paper().geometry() == before) break;
      ++clicks;
    }
    EXPECT_GT(clicks, 1);
    EXPECT_EQ(pressed.controller.Shortcut(s), windowdef::ShortcutResult::Handled);
    pressed.Drain();
    EXPECT_TRUE(pressed.Now() == clicked.Now()) << "the shortcut and the clicks left different states";
  }
  EXPECT_EQ(rows, 2);
}

TEST(ControllerShortcut, ThePaperMenusEntriesAreLeftToTheWindowOnlyWhileTheTapeHoldsLines) {
  using windowdef::ShortcutAction;
  using windowdef::ShortcutResult;
  const struct {
    ShortcutAction action;
    ShortcutResult emptyTape, printedTape;
  } cases[] = {
      {ShortcutAction::CopyTape, ShortcutResult::Handled, ShortcutResult::CopyTape},
      {ShortcutAction::PrintTape, ShortcutResult::Handled, ShortcutResult::PrintTape},
      {ShortcutAction::SaveTape, ShortcutResult::Handled, ShortcutResult::SaveTape},
      {ShortcutAction::PaperMenu, ShortcutResult::PaperMenu, ShortcutResult::PaperMenu},
      {ShortcutAction::Paste, ShortcutResult::Paste, ShortcutResult::Paste},
  };
  for (const auto& c : cases) {
    const windowdef::Shortcut* s = windowdef::ShortcutFor(c.action);
    ASSERT_NE(s, nullptr);
    SCOPED_TRACE(windowdef::ChordText(s->chord));
    Desk desk;
    const Desk::Seen empty = desk.Now();
    EXPECT_EQ(desk.controller.Shortcut(*s), c.emptyTape);
    EXPECT_TRUE(desk.Now() == empty);
    desk.Type(u"12+3=");
    const Desk::Seen printed = desk.Now();
    EXPECT_EQ(desk.controller.Shortcut(*s), c.printedTape);
    EXPECT_TRUE(desk.Now() == printed) << "the controller leaves these to the window";
  }
}

TEST(ControllerShortcut, PasteEntersTheNumberOrChangesNothingAndSaysWhy) {
  Desk desk;
  RecordingClipboard clipboard;
  desk.Type(u"5+");
  clipboard.Hold(" -1.234,5\n");
  EXPECT_EQ(desk.controller.Paste(clipboard), std::nullopt);
  desk.Drain();
  EXPECT_EQ(desk.controller.calculator().Readout(), "-1234,5");
  desk.Type(u"=");
  EXPECT_EQ(desk.controller.calculator().Readout(), "-1.229,50");

  const struct {
    std::optional<std::string> content;
    windowdef::PasteRefusal refusal;
  } refused[] = {
      {"12 34", windowdef::PasteRefusal::SeveralNumbers},
      {"12345678901", windowdef::PasteRefusal::TooManyDigits},
      {std::nullopt, windowdef::PasteRefusal::Unreadable},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.content.value_or("(unreadable)"));
    desk.Type(u"7");
    const Desk::Seen before = desk.Now();
    clipboard.Hold(c.content);
    EXPECT_EQ(desk.controller.Paste(clipboard), c.refusal);
    desk.Drain();
    EXPECT_TRUE(desk.Now() == before);
  }

  clipboard.failReads = true;
  EXPECT_EQ(desk.controller.Paste(clipboard), std::nullopt);
  EXPECT_EQ(desk.controller.calculator().Label1(), "error") << "a failure is shown, and ends nothing";
}

}  // namespace
