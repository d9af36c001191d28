// The control table and what is worked out from it: tab order, places, stacking.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tape/paper.h"
#include "tape/tape.h"
#include "tests/support/control_lookup.h"
#include "tests/window/print.h"
#include "window/controls.h"
#include "window/moving_parts.h"
#include "window/screen_reader.h"
#include "window/switches.h"

namespace {

using testsupport::NameOf;
using windowdef::ControlDef;
using windowdef::ControlKind;
using windowdef::Focus;
using windowdef::Point;
using windowdef::Rect;

const ControlDef& Row(std::string_view name, std::int16_t index = -1) {
  const ControlDef* def = windowdef::FindControl(name, index);
  EXPECT_NE(def, nullptr) << name;
  return def != nullptr ? *def : windowdef::MainWindowControls().front();
}

// Where a control's window stands: the roller's over the patch it moves in, the paper's over the
// most of the strip the window ever shows.
Rect WindowPlace(const ControlDef& def) {
  if (def.kind == ControlKind::Roller) return windowdef::RollerPatch(def.place().width, def.place().height);
  if (def.kind == ControlKind::TextBox) {
    const Rect column = windowdef::PaperColumn();
    return {column.x, 0, column.width, static_cast<int>(windowdef::PaperEdgesAt(tape::PaperGeometry{}).bottom)};
  }
  return def.place();
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

bool HasWindow(const ControlDef& def) { return def.kind != ControlKind::Line && def.kind != ControlKind::Timer; }

// The control whose window lies on top at a point, as the mouse finds it.
const ControlDef* TopAt(Point p) {
  const auto order = windowdef::StackingOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (HasWindow(**it) && WindowPlace(**it).contains(p)) return *it;
  }
  return nullptr;
}

TEST(TabOrder, EveryFocusableControlHasATabIndexOfItsOwnAndTheOrderRises) {
  std::set<int> indexes;
  std::size_t focusable = 0;
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    if (windowdef::FocusOf(def) != Focus::None) {
      ++focusable;
      EXPECT_GE(def.tabIndex, 0) << NameOf(def);
    }
    if (def.tabIndex >= 0) {
      EXPECT_TRUE(indexes.insert(def.tabIndex).second) << NameOf(def) << " repeats its tab index";
    }
  }
  const auto order = windowdef::TabOrder();
  ASSERT_EQ(order.size(), focusable);
  for (std::size_t k = 0; k < order.size(); ++k) {
    EXPECT_NE(windowdef::FocusOf(*order[k]), Focus::None) << NameOf(*order[k]);
    if (k > 0) {
      EXPECT_LT(order[k - 1]->tabIndex, order[k]->tabIndex) << NameOf(*order[k]);
    }
  }
}

TEST(Places, OnlyTheHiddenControlsLieOutsideTheClientArea) {
  // Operator(5) holds the focus out of sight; the decimal-places option buttons with their
  // legends and frame, and the Esc button, are never seen either.
  const std::set<std::string> hidden = {"Operator(5)", "Option1(0)", "Option1(1)", "Option1(2)",
                                        "Label2(0)",   "Label2(1)",  "Shape1",     "Command1"};
  const Rect client{0, 0, windowdef::kClientWidth, windowdef::kClientHeight};
  std::set<std::string> outside;
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    // the timer has no place, and the skin is two rows taller than the window
    if (def.kind == ControlKind::Timer || def.id == windowdef::ControlId::Image1) continue;
    if (!client.contains(def.place())) outside.insert(NameOf(def));
  }
  EXPECT_EQ(outside, hidden);
  EXPECT_TRUE((Rect{0, 0, windowdef::kSkinWidth, windowdef::kSkinHeight}.contains(client)));
}

TEST(Stacking, EveryKeyAndClickZoneIsOnTopAtItsCentre) {
  const Rect client{0, 0, windowdef::kClientWidth, windowdef::kClientHeight};
  int checked = 0;
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    const bool clickable = def.kind == ControlKind::FlatButton || def.name == "Label4" || def.name == "Label5";
    if (!clickable || !client.contains(def.place())) continue;
    const ControlDef* top = TopAt(def.place().centre());
    EXPECT_EQ(top, &def) << NameOf(def) << " lies under " << (top ? NameOf(*top) : "nothing");
    ++checked;
  }
  EXPECT_EQ(checked, 43);  // 36 keys, the 6 switch zones and the name plate
  // the name plate's small label lies below the about box's click area
  EXPECT_EQ(TopAt(Row("Label7").place().centre()), &Row("Label5"));
  // where the two printer zones overlap, the "off" zone is on top
  EXPECT_EQ(TopAt({72, 325}), &Row("Label4", 5));
}

TEST(Stacking, WhatChangesAtEveryKeyHasNothingElseAboveIt) {
  // Each of these repaints alone only if no other control stacked above it overlaps it.
  const std::set<std::string> live = {"Readout", "Label1", "lblmemoflag", "Image2", "Text1"};
  const auto order = windowdef::StackingOrder();
  ASSERT_EQ(order.size(), windowdef::MainWindowControls().size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (!live.contains(NameOf(*order[k]))) continue;
    const Rect place = WindowPlace(*order[k]);
    for (std::size_t above = k + 1; above < order.size(); ++above) {
      const ControlDef& other = *order[above];
      if (!HasWindow(other) || live.contains(NameOf(other))) continue;
      EXPECT_FALSE(Overlap(place, WindowPlace(other))) << NameOf(other) << " lies above " << NameOf(*order[k]);
    }
  }
  // the error and memory labels are shown over the display's glass
  const auto position = [&](std::string_view name) {
    return std::find(order.begin(), order.end(), &Row(name)) - order.begin();
  };
  EXPECT_GT(position("Label1"), position("Readout"));
  EXPECT_GT(position("lblmemoflag"), position("Readout"));
}

}  // namespace

namespace {

// Both front ends give a screen reader every control it is shown as something it can use, and
// take a switch position as selected from the tape, whatever moved the switch.
TEST(ScreenReaderRoles, EveryControlShownIsSomethingAndTheSwitchesFollowTheTape) {
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    if (windowdef::ShownToScreenReaders(def)) {
      EXPECT_NE(windowdef::ReaderRoleOf(def), windowdef::ReaderRole::Other) << NameOf(def);
    }
  }
  EXPECT_EQ(windowdef::ReaderRoleOf(Row("Label5")), windowdef::ReaderRole::Button);
  EXPECT_EQ(windowdef::ReaderRoleOf(Row("Label6")), windowdef::ReaderRole::Legend);
  EXPECT_EQ(windowdef::ReaderRoleOf(Row("Label1")), windowdef::ReaderRole::Text);

  tape::Tape tape(numbers::Separators{",", "."});
  const auto selected = [&] {
    std::vector<int> zones;
    for (std::int16_t k = 0; k <= 5; ++k) {
      if (windowdef::ZoneSelected(Row("Label4", k), tape)) zones.push_back(k);
    }
    return zones;
  };
  EXPECT_EQ(selected(), (std::vector<int>{1, 4}));
  tape.Label4_Click(2);
  tape.Label4_Click(5);
  EXPECT_EQ(selected(), (std::vector<int>{2, 5}));
  tape.Label4_Click(0);
  EXPECT_EQ(selected(), (std::vector<int>{0, 5}));

  // each zone of the table selects its own position, and the decimal switch's zone is found by
  // the places it selects
  for (const windowdef::SwitchZone& zone : windowdef::SwitchZones()) {
    tape.Label4_Click(zone.index);
    const windowdef::ControlDef& def = Row("Label4", zone.index);
    EXPECT_TRUE(windowdef::ZoneSelected(def, tape)) << zone.index;
    EXPECT_EQ(windowdef::SwitchOf(def), zone.which);
    if (zone.which == windowdef::Switch::Decimal) {
      EXPECT_EQ(&windowdef::ZoneSelecting(zone.places), &def);
    }
  }
  EXPECT_EQ(windowdef::SwitchOf(Row("Label4", 3)), windowdef::Switch::None);
  EXPECT_EQ(windowdef::SwitchOf(Row("Label5")), windowdef::Switch::None);
}

}  // namespace
