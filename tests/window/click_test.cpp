// The one route from a click to its handler: every key reaches the calculator's or the tape's
// handler with its index, and what only the window can do is handed back to it.
#include <gtest/gtest.h>

#include <set>

#include <string>
#include <utility>
#include <vector>

#include "platform/ports.h"
#include "tests/support/reference_calculator.h"
#include "window/click.h"
#include "window/controls.h"

namespace {

using windowdef::ControlDef;
using windowdef::ControlKind;

// A calculator as the window holds it, clicked through the dispatch.
struct Window : testsupport::ReferenceCalculator {
  bool Click(std::string_view name, std::int16_t index = -1) {
    const ControlDef* def = windowdef::FindControl(name, index);
    EXPECT_NE(def, nullptr) << name;
    if (def == nullptr) return false;
    return ReferenceCalculator::Click(*def);
  }
};

TEST(Click, EveryButtonHasAHandler) {
  // the buttons whose click the window's controller answers itself
  const std::set<std::string_view> window = {"cmdnote", "CopyButton", "cmdoff", "Command1"};
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    if (def.kind != ControlKind::FlatButton && def.kind != ControlKind::SystemButton) continue;
    Window w;
    EXPECT_EQ(w.Click(def.name, def.index), !window.contains(def.name)) << def.name << "(" << def.index << ")";
  }
}

TEST(Click, KeysReachTheirHandlerWithTheirIndex) {
  Window w;
  for (const auto& [name, index] : std::vector<std::pair<const char*, std::int16_t>>{
           {"NumKey", 9}, {"Operator", 1}, {"NumKey", 2}, {"Operator", 4}}) {
    EXPECT_TRUE(w.Click(name, index)) << name << "(" << index << ")";
  }
  EXPECT_EQ(w.calc.Readout(), "7,00");
  // the second "=" key, outside the window, is an "=" too
  w.Click("Operator", 0);
  w.Click("NumKey", 1);
  w.Click("Operator", 5);
  EXPECT_EQ(w.calc.Readout(), "8,00");
  w.Click("MemoKey", 0);
  EXPECT_EQ(w.calc.lblmemoflag(), "M");
  EXPECT_EQ(w.tape.LineCount(), 6u);
}

TEST(Click, SwitchesAndPaperKeysReachTheTape) {
  Window w;
  w.Click("Label4", 5);
  EXPECT_FALSE(w.tape.PrinterOn());
  w.Click("Label4", 4);
  EXPECT_TRUE(w.tape.PrinterOn());
  w.Click("Label4", 2);
  EXPECT_EQ(w.tape.setting().places(), tape::Places::Four);
  w.Click("Label4", 0);
  EXPECT_EQ(w.tape.setting().places(), tape::Places::Whole);

  // enough lines for the paper's top to pass the window's top: it rolls back only then
  for (int k = 0; k < 14; ++k) {
    w.Click("NumKey", 1);
    w.Click("Operator", 0);
  }
  const double top = w.tape.paper().geometry().Text1Top;
  w.Click("cmdvolta");
  EXPECT_EQ(w.tape.paper().geometry().Text1Top, top + 170);
  w.Click("cmdavanca");
  EXPECT_EQ(w.tape.paper().geometry().Text1Top, top);
  const std::uint64_t cuts = w.tape.CutCount();
  w.Click("cmdcut");
  EXPECT_EQ(w.tape.CutCount(), cuts + 1);
}

TEST(Click, WhatOnlyTheWindowCanDoIsHandedBackUntouched) {
  for (const char* name : {"cmdnote", "CopyButton", "cmdoff", "Command1", "Label5", "Readout", "Label7", "Image1"}) {
    Window w;
    w.Click("NumKey", 4);
    const engine::CalcState before = w.calc.state();
    const std::string text = w.tape.Text();
    EXPECT_FALSE(w.Click(name)) << name;
    EXPECT_EQ(w.calc.state(), before) << name;
    EXPECT_EQ(w.tape.Text(), text) << name;
  }
}

TEST(Click, TheFocusMovesOnlyToControlsThatTakeIt) {
  // The calculator names the controls it moves the focus to; each must be in the table.
  Window w;
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    if (def.kind == ControlKind::FlatButton) w.Click(def.name, def.index);
  }
  ASSERT_FALSE(w.ports.focus.empty());
  for (const platform::ControlRef& ref : w.ports.focus) {
    const ControlDef* def = windowdef::FindRow(ref);
    ASSERT_NE(def, nullptr) << static_cast<int>(ref.id) << "(" << ref.index << ")";
    EXPECT_NE(windowdef::FocusOf(*def), windowdef::Focus::None) << def->name << "(" << ref.index << ")";
  }
}

}  // namespace
