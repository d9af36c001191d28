// Which drawn control a press goes to: topmost first, the roller only on itself and its line.
#include <gtest/gtest.h>

#include <string>

#include "tape/paper.h"
#include "tape/tape.h"
#include "tests/support/control_lookup.h"
#include "window/controls.h"
#include "window/moving_parts.h"
#include "window/pointer.h"

namespace {

using testsupport::NameOf;
using windowdef::ControlDef;
using windowdef::ControlId;
using windowdef::Point;
using windowdef::Rect;

// Integer halving rounds an odd size down, so the centre of a rect at x 10 with width 5 is x 12, a
// point still well inside it.
Point Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The four places follow PartPlaces' field order: the roller and its line come from the paper's
// geometry, and the two knobs come from the tape's own state.
windowdef::PartPlaces PartsOf(const tape::Tape& tape) {
  return {windowdef::RollerAt(tape.paper().geometry()), windowdef::LineAt(tape.paper().geometry()),
          windowdef::PrinterKnobAt(tape), windowdef::DecimalKnobAt(tape)};
}

TEST(PressTarget, GoesToTheTopmostDrawnControlThatTakesIt) {
  tape::Tape tape{numbers::Separators{",", "."}};
  const windowdef::PartPlaces parts = PartsOf(tape);
  const Rect roller = windowdef::RollerRect(parts.roller);
  // The patch's bottom-left pixel lies beside the roller, not on it, so a press there must fall
  // through to the skin, Image1.
  const Rect patch = windowdef::RollerPatch(roller.width, roller.height);
  const Rect zone = windowdef::Row(ControlId::Label4, 4).place();
  struct Case {
    const char* what;
    Point at;
    std::string expected;
  };
  const Case cases[] = {
      {"a printer switch zone over the skin", Centre(zone), "Label4(4)"},
      {"the roller", Centre(roller), "Image2"},
      {"the line across the roller", {parts.line.x + 1, parts.line.y}, "Image2"},
      {"the roller's patch beside the roller", {patch.x, patch.bottom() - 1}, "Image1"},
      {"a key (a window of its own): the skin under it", Centre(windowdef::Row(ControlId::NumKey, 7).place()),
       "Image1"},
      {"the printer knob, under the switch's zones",
       Centre(windowdef::PlaceNow(windowdef::Row(ControlId::Image4), parts)), "Label4(4)"},
      {"outside the skin", {-1, -1}, "nothing"},
  };
  // Each case gives the control PressTarget picks at its point, or "nothing" when it picks none.
  for (const Case& c : cases) {
    EXPECT_EQ(NameOf(windowdef::PressTarget(c.at, parts)), c.expected) << c.what;
  }
}

TEST(PressTarget, FollowsTheMovingPartsAndTheWindowsOwnPlaces) {
  tape::Tape tape{numbers::Separators{",", "."}};
  const windowdef::PartPlaces before = PartsOf(tape);
  tape.Label4_Click(5);  // printer off: the knob moves right
  const windowdef::PartPlaces after = PartsOf(tape);
  const ControlDef& knob = windowdef::Row(ControlId::Image4);
  // The knob's drawn place moves by exactly as much as the knob part moved, so PlaceNow shifts the
  // static place by the part's offset.
  EXPECT_EQ(windowdef::PlaceNow(knob, after).x - windowdef::PlaceNow(knob, before).x,
            after.printerKnob.x - before.printerKnob.x);
  // Without this check, a knob that stayed still would pass the equality above for free.
  EXPECT_NE(after.printerKnob.x, before.printerKnob.x);

  // the roller wherever it stands, even far from its patch
  windowdef::PartPlaces moved = after;
  // A roller moved far from its patch is still found where it now stands, and its old centre no
  // longer reaches it.
  moved.roller = {12, 40};
  EXPECT_EQ(NameOf(windowdef::PressTarget({13, 41}, moved)), "Image2");
  EXPECT_NE(NameOf(windowdef::PressTarget(Centre(windowdef::RollerRect(after.roller)), moved)), "Image2");

  // a place the window gives (a label sized to its caption) is the one searched
  const ControlDef& label = windowdef::Row(ControlId::Label4, 4);
  // This hands every control its current place except the label, which gets an empty rect, so a
  // press at the label's table centre reaches the skin. That shows the search uses the places it
  // is handed.
  const auto nowhere = [&](const ControlDef& def) { return &def == &label ? Rect{} : windowdef::PlaceNow(def, after); };
  EXPECT_EQ(NameOf(windowdef::PressTarget(Centre(label.place()), after, nowhere)), "Image1");
}

TEST(PressTarget, NeverGivesAControlWithAWindowOfItsOwnOrOneThatTakesNoPress) {
  tape::Tape tape{numbers::Separators{",", "."}};
  const windowdef::PartPlaces parts = PartsOf(tape);
  const Rect skin = windowdef::Row(ControlId::Image1).place();
  // Whatever lies under each on-skin control's centre must be something that takes a press and
  // draws without a window of its own.
  for (const ControlDef* def : windowdef::StackingOrder()) {
    if (!skin.contains(Centre(def->place()))) continue;  // a hidden button off the skin
    const ControlDef* target = windowdef::PressTarget(Centre(def->place()), parts);
    ASSERT_NE(target, nullptr) << NameOf(def);
    EXPECT_FALSE(windowdef::HasOwnWindow(*target)) << NameOf(def);
    EXPECT_TRUE(windowdef::TakesPress(*target)) << NameOf(def);
  }
}

}  // namespace
