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
#include "window/tape_menu.h"

namespace {

using windowdef::Controller;
using windowdef::KeyEvent;
using windowdef::WindowAction;
using K = windowdef::WindowAction::Kind;

using testsupport::RecordingClipboard;
using testsupport::RecordingFiles;

// Builds the press of an ordinary key carrying one UTF-16 unit, the same form for keys the test
// types and for units drained from the queue.
KeyEvent Typed(char16_t c) { return {KeyEvent::Stroke::Press, KeyEvent::Key::Other, c}; }

// Where the note key writes the tape in these tests.
tape::ExportTargets Here() {
  // A fixed path and a callable returning an empty string; the recorded file calls below expect
  // this path to be written and then opened.
  return {"here/bivor.txt", [] { return std::string(); }};
}

// The ports a window hands its controller, recording what goes through them.
struct Ports {
  // The pointers refer to this struct's recorders, which is why every holder declares its Ports
  // before the Controller built from it: members are constructed in declaration order.
  windowdef::ControllerPorts of(std::string_view newline = "\n") { return {&files, &clipboard, Here, newline, {}}; }
  RecordingClipboard clipboard;
  RecordingFiles files;
};

// Each test starts from a loaded calculator whose loading keystrokes were typed and whose view
// changes were already collected, so a first Sync in a test reports only that test's changes.
class ControllerTest : public testing::Test {
 protected:
  ControllerTest() {
    controller_.Form_Load();
    Drain();
    controller_.Sync();
  }
  // Types what the handlers queued, as the window's own input delivers it after each event.
  void Drain() {
    queue_.Drain([this](char16_t unit) { controller_.Key(Typed(unit)); });
  }
  // FindControl's result is dereferenced unchecked, so every name and index passed here must exist
  // in the control table.
  WindowAction Click(std::string_view name, std::int16_t index = -1) {
    const WindowAction result = controller_.Click(*windowdef::FindControl(name, index));
    Drain();
    return result;
  }
  void Type(std::u16string_view keys) {
    for (const char16_t c : keys) {
      controller_.Key(Typed(c));
      Drain();
    }
  }
  engine::Calculator& calc() { return controller_.calculator(); }

  testsupport::QueuedKeys queue_;
  Ports ports_;
  // Built from queue_ and ports_, which are declared above it and therefore exist first.
  Controller controller_{testsupport::kComma, queue_, ports_.of()};
};

TEST_F(ControllerTest, EachClickRunsItsHandlerAndHandsBackWhatIsLeftForTheWindow) {
  // A digit click is done entirely by the calculator, so nothing is left for the window.
  EXPECT_EQ(Click("NumKey", 7), WindowAction());
  EXPECT_EQ(calc().Readout(), "7,");
  // note and copy are done here, through the ports
  EXPECT_EQ(Click("cmdnote"), WindowAction());
  EXPECT_EQ(ports_.files.calls,
            (std::vector<std::string>{"write here/bivor.txt [" + controller_.tape().ExportBytes() + "]",
                                      "open here/bivor.txt"}));
  EXPECT_EQ(Click("CopyButton"), WindowAction());
  EXPECT_EQ(ports_.clipboard.texts, std::vector<std::string>{"7,"});
  // Both cmdoff and Command1 hand the window a close; Label5 hands it the about box.
  EXPECT_EQ(Click("cmdoff"), K::Close);
  EXPECT_EQ(Click("Command1"), K::Close);
  EXPECT_EQ(Click("Label5"), K::About);
  // Clicking the display returns nothing and leaves the indicator empty.
  EXPECT_EQ(Click("Readout"), WindowAction());
  EXPECT_EQ(calc().Label1(), "");
}

TEST_F(ControllerTest, AFailureNoHandlerTrapsShowsErrorAndEndsNothing) {
  Type(u"3");
  queue_.failPosts = true;  // squaring queues "=": the queue throws inside the handler
  // Clicked directly rather than through the fixture's Click, so nothing is drained. The error
  // guard catches the queue's throw, returns no action and shows "error" instead of letting the
  // exception escape.
  EXPECT_EQ(controller_.Click(*windowdef::FindControl("quadrado", 1)), WindowAction());
  EXPECT_EQ(calc().Label1(), "error");
  queue_.failPosts = false;
  // Once posting works again the calculator still takes keys: "*2" shows "2,", so the failure
  // ended nothing.
  Type(u"*2");
  EXPECT_EQ(calc().Readout(), "2,");
}

TEST_F(ControllerTest, KeyRules) {
  using Key = KeyEvent::Key;
  using Stroke = KeyEvent::Stroke;
  const struct {
    KeyEvent event;
    K route;
  } cases[] = {
      {{Stroke::Press, Key::Escape, std::nullopt}, K::Close},
      {{Stroke::Press, Key::Tab, u'\t'}, K::TabForward},
      {{Stroke::Press, Key::Backtab, std::nullopt}, K::TabBackward},
      {{Stroke::Press, Key::Other, u'\t'}, K::TabForward},  // the paper's queued Tab
      {{Stroke::Press, Key::Other, std::nullopt}, K::PassOn},
      {{Stroke::Release, Key::Other, u'5'}, K::None},
      {{Stroke::Release, Key::Other, std::nullopt}, K::PassOn},
      {{Stroke::Press, Key::Other, u' '}, K::None},  // a space clicks no focused key
  };
  // Each event alone gets its route; the cast only labels a failure with the key's number.
  for (const auto& c : cases) {
    EXPECT_EQ(controller_.Key(c.event), c.route) << static_cast<int>(c.event.key);
  }
  EXPECT_EQ(calc().Readout(), "0,00") << "none of those typed a digit";
  // A typed digit is handled here and returns no action, then shows as "5,".
  EXPECT_EQ(controller_.Key(Typed(u'5')), WindowAction());
  EXPECT_EQ(calc().Readout(), "5,");
}

TEST_F(ControllerTest, QueuedKeystrokesArePostedAsTyped) {
  Type(u"4");
  // Squaring 4 does not finish the sum itself: it queues "=", and the readout shows "16,00" only
  // after Drain types it.
  controller_.Click(*windowdef::FindControl("quadrado", 1));
  EXPECT_EQ(queue_.units, u"=");
  Drain();
  EXPECT_EQ(calc().Readout(), "16,00");
  // The paper taking the focus queues a Tab, which is how it passes the focus on.
  controller_.Text1_GotFocus();
  EXPECT_EQ(queue_.units, u"\t");
}

// The paper's Tab goes backward only when a Shift+Tab was the last thing before it; a click or a
// typed key in between turns it forward again.
TEST_F(ControllerTest, ThePaperPassesTheFocusOnTheWayItCame) {
  const auto key = [](KeyEvent::Key k) { return KeyEvent{KeyEvent::Stroke::Press, k, std::nullopt}; };
  // the paper's Tab after each way of reaching it; what came before the paper took the focus
  const struct {
    const char* how;
    std::function<void(Controller&)> before;
    K passedOn;
  } cases[] = {
      {"Shift+Tab", [&](Controller& c) { c.Key(key(KeyEvent::Key::Backtab)); }, K::TabBackward},
      {"Tab", [&](Controller& c) { c.Key(key(KeyEvent::Key::Tab)); }, K::TabForward},
      {"a click after Shift+Tab",
       [&](Controller& c) {
         c.Key(key(KeyEvent::Key::Backtab));
         c.Click(*windowdef::FindControl("cmdcut"));
       },
       K::TabForward},
      {"a typed key after Shift+Tab",
       [&](Controller& c) {
         c.Key(key(KeyEvent::Key::Backtab));
         c.Key(Typed(u'7'));
       },
       K::TabForward},
      {"nothing (the program or the mouse)", [](Controller&) {}, K::TabForward},
  };
  for (const auto& c : cases) {
    // The cases run in turn on one controller, so each one starts from the state the previous case
    // left.
    c.before(controller_);
    // Cleared so the check sees only the Tab queued by the paper's focus.
    queue_.units.clear();
    controller_.Text1_GotFocus();
    ASSERT_EQ(queue_.units, u"\t") << c.how;
    // The queued Tab is not drained; it is delivered by hand as the typed unit Drain would have
    // sent.
    queue_.units.clear();
    EXPECT_EQ(controller_.Key(Typed(u'\t')), c.passedOn) << c.how;
  }
  // the paper reached by Shift+Tab twice over passes the focus back both times
  for (int round = 0; round < 2; ++round) {
    controller_.Key(key(KeyEvent::Key::Backtab));
    controller_.Text1_GotFocus();
    EXPECT_EQ(controller_.Key(Typed(u'\t')), K::TabBackward) << round;
  }
}

TEST_F(ControllerTest, CopyAndExportShowErrorWhenTheirPortFails) {
  Type(u"7");
  // A working clipboard receives the readout text and leaves the indicator empty; an unavailable
  // one shows "error".
  Click("CopyButton");
  EXPECT_EQ(ports_.clipboard.texts, std::vector<std::string>{"7,"});
  EXPECT_EQ(calc().Label1(), "");
  ports_.clipboard.unavailable = true;
  Click("CopyButton");
  EXPECT_EQ(calc().Label1(), "error");

  // Cancel clears the error, which the later checks on Label1 rely on.
  Click("Cancel");
  ASSERT_EQ(calc().Label1(), "");
  Type(u"12+");
  Click("cmdnote");
  // written where the program chose, not saved where a user would choose, and opened
  EXPECT_EQ(ports_.files.calls,
            (std::vector<std::string>{"write here/bivor.txt [" + controller_.tape().ExportBytes() + "]",
                                      "open here/bivor.txt"}));
  EXPECT_EQ(calc().Label1(), "");
  // A failing write shows "error" like the failing clipboard.
  ports_.files.failWrites = true;
  Click("cmdnote");
  EXPECT_EQ(calc().Label1(), "error");

  // a controller whose window gave it no ports shows the failure too
  Controller bare{testsupport::kComma, queue_};
  bare.Form_Load();
  for (const char* name : {"CopyButton", "cmdnote"}) {
    bare.Click(*windowdef::FindControl(name));
    EXPECT_EQ(bare.calculator().Label1(), "error") << name;
    bare.Click(*windowdef::FindControl("Cancel"));
  }
}

TEST_F(ControllerTest, TheFirstSyncGivesEverythingThenOnlyWhatChanged) {
  // Never synced, so its first Sync reports every part of the view, whatever the state.
  Controller fresh{testsupport::kComma, queue_};
  const windowdef::ViewChanges first = fresh.Sync();
  EXPECT_TRUE(first.Readout && first.Label1 && first.lblmemoflag && first.roller && first.printerKnob &&
              first.decimalKnob && first.option);

  // Already synced in the fixture with no event since, so nothing is reported.
  const windowdef::ViewChanges none = controller_.Sync();
  EXPECT_FALSE(none.focus || none.Readout || none.Label1 || none.lblmemoflag || none.roller || none.printerKnob ||
               none.decimalKnob || none.option || none.startTimer1 || none.stopTimer1);

  Type(u"8");
  const windowdef::ViewChanges digit = controller_.Sync();
  EXPECT_TRUE(digit.Readout);
  // shown() holds what the last Sync reported, here the readout after the digit.
  EXPECT_EQ(controller_.shown().Readout, "8,");
  EXPECT_FALSE(digit.Label1 || digit.roller || digit.printerKnob || digit.decimalKnob || digit.startTimer1);
  // the key named its own button, then Operator(5): only the last one takes the focus
  EXPECT_EQ(digit.focus, (platform::ControlRef{platform::ControlId::Operator, 5}));
}

TEST_F(ControllerTest, EveryControlShowsItsCaptionNowAndTheSyncTellsEachChange) {
  // the display and its indicators show the calculator's texts, every other control its table's
  const auto captions = [this] {
    std::vector<std::string> now;
    for (const windowdef::ControlDef* def : windowdef::StackingOrder()) {
      now.emplace_back(windowdef::CaptionNow(*def, controller_.shown()));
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
    const windowdef::ViewChanges changes = controller_.Sync();
    const std::vector<std::string> after = captions();
    for (std::size_t k = 0; k < after.size(); ++k) {
      const windowdef::ControlDef& def = *windowdef::StackingOrder()[k];
      SCOPED_TRACE(def.name);
      // Only one direction is checked: a caption that changed must be flagged, while a flag with
      // no visible change is allowed.
      if (before[k] != after[k]) {
        EXPECT_TRUE(windowdef::CaptionChanged(changes, def.id));
      }
      // The display and its two indicators must show the calculator's own texts; every other
      // control keeps its table caption.
      switch (def.id) {
        case windowdef::ControlId::Readout: EXPECT_EQ(after[k], calc().Readout()); break;
        case windowdef::ControlId::Label1: EXPECT_EQ(after[k], calc().Label1()); break;
        case windowdef::ControlId::lblmemoflag: EXPECT_EQ(after[k], calc().lblmemoflag()); break;
        default: EXPECT_EQ(after[k], def.caption); break;
      }
    }
  }
  // By the end, memory holds a value from MemoKey and the 1/0 step leaves "error".
  EXPECT_EQ(calc().lblmemoflag(), "M");
  EXPECT_EQ(calc().Label1(), "error");
}

TEST_F(ControllerTest, AFeedRaisesTheRollerAndStartsItsTimerOnceTheTickDropsIt) {
  const windowdef::ShownView start = controller_.shown();
  Type(u"5+");
  // Typing "5+" prints a line, which raises the roller and starts its timer in the same Sync.
  const windowdef::ViewChanges fed = controller_.Sync();
  EXPECT_TRUE(fed.roller);
  EXPECT_TRUE(fed.startTimer1);
  EXPECT_TRUE(controller_.shown().timer1);
  // Each change set carries the view as it was before, so the roller can be compared across the
  // move.
  EXPECT_EQ(fed.before.roller, start.roller);
  const windowdef::Point raised = controller_.shown().roller;
  EXPECT_NE(raised, start.roller);
  // a second feed while the timer runs leaves it running
  Type(u"5+");
  const windowdef::ViewChanges again = controller_.Sync();
  // A feed while the timer is already running neither restarts nor stops it.
  EXPECT_FALSE(again.startTimer1 || again.stopTimer1);

  const windowdef::Point beforeTick = controller_.shown().roller;
  // The tick returns its own change set rather than waiting for a Sync: the roller drops back to
  // where it started and the timer is shown off, yet neither timer flag is set.
  const windowdef::ViewChanges tick = controller_.Timer1_Timer();
  EXPECT_TRUE(tick.roller);
  EXPECT_FALSE(tick.startTimer1 || tick.stopTimer1);
  EXPECT_FALSE(controller_.shown().timer1);
  EXPECT_EQ(controller_.shown().roller, start.roller);
  EXPECT_EQ(tick.before.roller, beforeTick);
}

TEST_F(ControllerTest, TheSwitchesMoveTheirKnobsAndTheCheckedOption) {
  // Four places moves the decimal knob and checks option 1, but not the printer knob.
  Click("Label4", 2);  // four places
  const windowdef::ViewChanges places = controller_.Sync();
  EXPECT_TRUE(places.decimalKnob && places.option);
  EXPECT_FALSE(places.printerKnob);
  EXPECT_EQ(controller_.shown().option, 1);
  EXPECT_NE(controller_.shown().decimalKnob, places.before.decimalKnob);

  // The printer switch moves only its own knob and leaves the decimal setting alone.
  Click("Label4", 5);  // printer off
  const windowdef::ViewChanges printer = controller_.Sync();
  EXPECT_TRUE(printer.printerKnob);
  EXPECT_FALSE(printer.decimalKnob || printer.option);
}

// A controller driven as a window drives it: what the handlers queue is typed after each event,
// and the window syncs after each.
struct Desk {
  // Unlike the fixture, every Type and Click here also syncs, so pending changes are collected
  // after each step.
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
  void Click(std::string_view name, std::int16_t index = -1) { Click(*windowdef::FindControl(name, index)); }
  void Click(const windowdef::ControlDef& def) {
    controller.Click(def);
    Drain();
    controller.Sync();
  }
  // Everything a key can change: the calculator and its snapshot, the tape, the paper and the
  // switches, where the focus went, and what went to the clipboard and the files.
  struct Seen {
    testsupport::KeyEffects model;
    std::optional<platform::ControlRef> focus;
    std::vector<std::string> clipboard, files;
    // States match only when the model, the focus and both recorders all match.
    bool operator==(const Seen&) const = default;
  };
  // Now syncs itself, so it consumes what is pending: called right after an unsynced event it
  // reports that event's focus, and called again it reports none.
  Seen Now() {
    return {testsupport::KeyEffectsOf(controller.calculator(), controller.tape()), controller.Sync().focus,
            ports.clipboard.texts, ports.files.calls};
  }

  testsupport::QueuedKeys queue;
  Ports ports;
  Controller controller{testsupport::kComma, queue, ports.of()};
};

// A state where each key has something to act on: memory, a pending operation, a number being
// typed with decimals, printed lines for the paper to roll back, and each switch standing
// elsewhere than where its key puts it.
void Prepare(Desk& desk, const windowdef::Shortcut& s) {
  // Memory from MemoKey, six printed lines, a pending addition and "34,5" being typed with
  // decimals.
  desk.Type(u"5");
  desk.Click("MemoKey", 0);
  for (int k = 0; k < 6; ++k) desk.Type(u"1+");
  desk.Type(u"12+34,5");
  // The forward arrow needs the paper rolled back first to have anywhere to go.
  if (s.control.id == windowdef::ControlId::cmdavanca) desk.Click("cmdvolta");
  if (s.control.id == windowdef::ControlId::Label4) {
    // Puts the switch on a position other than the shortcut's: 0 gives 1, 4 gives 5, and any other
    // index gives 0, so Label4(2) is first clicked to 0.
    desk.Click("Label4", static_cast<std::int16_t>(s.control.index == 0 ? 1 : s.control.index == 4 ? 5 : 0));
  }
}

TEST(ControllerShortcut, EachClickShortcutGoesTheRouteOfAClickOnItsControl) {
  for (const windowdef::Shortcut& s : windowdef::Shortcuts()) {
    if (s.action != windowdef::ShortcutAction::Click) continue;
    SCOPED_TRACE(windowdef::ChordText(s.chord));
    Desk clicked, pressed;
    Prepare(clicked, s);
    Prepare(pressed, s);
    const Desk::Seen before = clicked.Now();
    const WindowAction click = clicked.controller.Click(*windowdef::ControlOf(s));
    clicked.Drain();
    const WindowAction shortcut = pressed.controller.Shortcut(s);
    pressed.Drain();

    const Desk::Seen afterClick = clicked.Now();
    // Only a click with nothing left for the window must change something; one that hands back an
    // action may leave the model as it was.
    if (click == WindowAction()) {
      EXPECT_FALSE(afterClick == before) << "the click changed nothing: the case shows nothing";
    }
    // Compared after both sides were drained but not synced, so Now reports the focus each route
    // set.
    EXPECT_TRUE(pressed.Now() == afterClick) << "the shortcut and the click left different states";
    EXPECT_EQ(shortcut, click);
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
      // Twenty printed lines give the paper room to move; for the forward arrow, twelve back-rolls
      // give it room forward.
      for (int k = 0; k < 20; ++k) desk->Type(u"1+");
      if (s.control.id == windowdef::ControlId::cmdavanca) {
        for (int k = 0; k < 12; ++k) desk->Click("cmdvolta");
      }
    }
    int clicks = 0;
    // Counts clicks that moved the paper and stops at the first click that leaves its geometry
    // equal.
    for (;;) {
      const tape::PaperGeometry before = clicked.controller.tape().paper().geometry();
      clicked.Click(*windowdef::ControlOf(s));
      if (clicked.controller.tape().paper().geometry() == before) break;
      ++clicks;
    }
    // More than one moving click shows the shortcut goes the whole way, not a single step.
    EXPECT_GT(clicks, 1);
    EXPECT_EQ(pressed.controller.Shortcut(s), WindowAction());
    pressed.Drain();
    EXPECT_TRUE(pressed.Now() == clicked.Now()) << "the shortcut and the clicks left different states";
  }
  // Exactly two shortcuts are of the ClickToEnd kind.
  EXPECT_EQ(rows, 2);
}

TEST(ControllerShortcut, ThePaperMenusEntriesRunOnlyWhileTheTapeHoldsLines) {
  using windowdef::ShortcutAction;
  const struct {
    ShortcutAction action;
    WindowAction emptyTape, printedTape;
    bool copies;  // puts the tape on the clipboard itself
  } cases[] = {
      {ShortcutAction::CopyTape, {}, {}, true},
      {ShortcutAction::PrintTape, {}, K::PrintTape, false},
      {ShortcutAction::SaveTape, {}, K::SaveTape, false},
      {ShortcutAction::PaperMenu, K::PaperMenu, K::PaperMenu, false},
  };
  for (const auto& c : cases) {
    const windowdef::Shortcut* s = windowdef::ShortcutFor(c.action);
    ASSERT_NE(s, nullptr);
    SCOPED_TRACE(windowdef::ChordText(s->chord));
    Desk desk;
    const Desk::Seen empty = desk.Now();
    // With an empty tape every entry except the paper menu returns no action, and nothing changes
    // at all.
    EXPECT_EQ(desk.controller.Shortcut(*s), c.emptyTape);
    EXPECT_TRUE(desk.Now() == empty);
    desk.Type(u"12+3=");
    Desk::Seen printed = desk.Now();
    EXPECT_EQ(desk.controller.Shortcut(*s), c.printedTape);
    // The copy's only effect is the tape's plain text added to the clipboard, so it is added to
    // the expected state.
    if (c.copies) printed.clipboard.push_back(windowdef::TapePlainText(desk.controller.tape().Text()));
    EXPECT_TRUE(desk.Now() == printed);
  }
}

TEST(ControllerShortcut, EachMenuEntryRunsAsItsShortcutAndIsGreyedWithAnEmptyTape) {
  ASSERT_FALSE(windowdef::TapeMenuEntries().empty());
  for (const windowdef::TapeMenuEntry& entry : windowdef::TapeMenuEntries()) {
    SCOPED_TRACE(entry.text);
    const windowdef::Shortcut* s = entry.shortcut();
    ASSERT_NE(s, nullptr) << "every entry of the menu has its shortcut";
    Desk chosen, pressed;
    // Greyed on an empty tape, and choosing it then returns no action.
    EXPECT_FALSE(entry.enabled(chosen.controller.tape()));
    EXPECT_EQ(chosen.controller.MenuChoice(entry), WindowAction());
    for (Desk* desk : {&chosen, &pressed}) desk->Type(u"12+3=");
    EXPECT_TRUE(entry.enabled(chosen.controller.tape()));
    // After "12+3=" the entry is enabled, and choosing it returns the same action and leaves the
    // same state as its shortcut.
    EXPECT_EQ(chosen.controller.MenuChoice(entry), pressed.controller.Shortcut(*s));
    EXPECT_TRUE(chosen.Now() == pressed.Now());
  }
}

TEST(ControllerShortcut, TheCopiedTapeEndsItsLinesAsTheDesktopDoes) {
  for (const std::string_view newline : {"\n", "\r\n"}) {
    testsupport::QueuedKeys queue;
    Ports ports;
    Controller controller{testsupport::kComma, queue, ports.of(newline)};
    controller.Form_Load();
    // Drained by hand after each key, as there is no Desk here.
    for (const char16_t c : std::u16string_view(u"5-9=")) {
      controller.Key(Typed(c));
      queue.Drain([&](char16_t unit) { controller.Key(Typed(unit)); });
    }
    controller.RunAction(windowdef::ShortcutAction::CopyTape);
    ASSERT_EQ(ports.clipboard.texts.size(), 1u);
    // The copied text ends its lines with the newline the ports were given.
    EXPECT_EQ(ports.clipboard.texts[0], windowdef::TapePlainText(controller.tape().Text(), newline));
    EXPECT_NE(ports.clipboard.texts[0].find(newline), std::string::npos);
  }
}

TEST(ControllerShortcut, PasteEntersTheNumberOrChangesNothingAndSaysWhy) {
  Desk desk;
  RecordingClipboard& clipboard = desk.ports.clipboard;
  const windowdef::Shortcut& paste = *windowdef::ShortcutFor(windowdef::ShortcutAction::Paste);
  desk.Type(u"5+");
  // With the comma locale the dot groups and the comma marks decimals, and the spaces and newline
  // are ignored. So " -1.234,5\n" enters "-1234,5", and 5 + (-1234,5) then shows "-1.229,50".
  clipboard.Hold(" -1.234,5\n");
  EXPECT_EQ(desk.controller.Shortcut(paste), WindowAction());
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
  // Each refusal hands the window its reason and changes nothing, even after draining.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.content.value_or("(unreadable)"));
    desk.Type(u"7");
    clipboard.Hold(c.content);
    const Desk::Seen before = desk.Now();
    const WindowAction answer = desk.controller.Shortcut(paste);
    EXPECT_EQ(answer.kind, K::PasteRefused);
    EXPECT_EQ(answer.refusal, c.refusal);
    desk.Drain();
    EXPECT_TRUE(desk.Now() == before);
  }

  // A failing read is not a refusal: no action is returned, and the failure shows as "error".
  clipboard.failReads = true;
  EXPECT_EQ(desk.controller.Shortcut(paste), WindowAction());
  EXPECT_EQ(desk.controller.calculator().Label1(), "error") << "a failure is shown, and ends nothing";
}

}  // namespace
