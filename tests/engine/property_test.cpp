// Long random sequences over every key, typed character, decimal setting, printer position
// and locale, checking what must hold after every step.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine_rig.h"
#include "numbers/text.h"

namespace enginetest {
namespace {

// Every action a user can take on the calculator and its switches.
std::vector<std::function<void(Rig&)>> AllActions() {
  // Actions are closures over a Rig, so the test picks one by index and replays it from a seed.
  std::vector<std::function<void(Rig&)>> actions;
  for (std::int16_t i = 0; i <= 9; ++i) {
    // digits twice as often, so that long numbers and full displays are reached
    actions.push_back([i](Rig& r) { r.calc.NumKey_Click(i); });
    actions.push_back([i](Rig& r) { r.calc.NumKey_Click(i); });
  }
  // The operator keys 0 to 5 and the memory keys 0 to 3.
  for (std::int16_t i = 0; i <= 5; ++i) {
    actions.push_back([i](Rig& r) { r.calc.Operator_Click(i); });
  }
  for (std::int16_t i = 0; i <= 3; ++i) {
    actions.push_back([i](Rig& r) { r.calc.MemoKey_Click(i); });
  }
  // The remaining calculator keys, then the tape controls: Label4_Click with 0, 1, 2, 4 and 5, and
  // the cut.
  const std::function<void(Rig&)> others[] = {
      [](Rig& r) { r.calc.Decimal_Click(); },     [](Rig& r) { r.calc.CmdBack_Click(); },
      [](Rig& r) { r.calc.CancelEntry_Click(); }, [](Rig& r) { r.calc.CmdPI_Click(); },
      [](Rig& r) { r.calc.quadrado_Click(1); },   [](Rig& r) { r.calc.cubo_Click(); },
      [](Rig& r) { r.calc.sqroot_Click(); },      [](Rig& r) { r.calc.INVERSE_Click(0); },
      [](Rig& r) { r.calc.SINAL_Click(1); },      [](Rig& r) { r.calc.percent_Click(0); },
      [](Rig& r) { r.calc.Cancel_Click(); },      [](Rig& r) { r.tape.Label4_Click(0); },
      [](Rig& r) { r.tape.Label4_Click(1); },     [](Rig& r) { r.tape.Label4_Click(2); },
      [](Rig& r) { r.tape.Label4_Click(4); },     [](Rig& r) { r.tape.Label4_Click(5); },
      [](Rig& r) { r.tape.cmdcut_Click(); },
  };
  actions.insert(actions.end(), std::begin(others), std::end(others));
  // Typed characters include Enter (13), backspace (8), Escape (27), letters, a space, "÷" and the
  // narrow no-break space.
  const char16_t typed[] = {u'0', u'1', u'5', u'9', u'+', u'-', u'*', u'/', u'=',      u'%',
                            u'.', u',', 13,   8,    27,   u'a', u'x', u' ', u'\u00F7', u'\u202F'};
  for (char16_t c : typed) {
    // Form_KeyPress takes the code by reference: a routed character comes back unchanged, ","
    // comes back as ".", and any other character is zeroed, so "a" returns 0.
    actions.push_back([c](Rig& r) {
      char16_t code = c;
      r.calc.Form_KeyPress(code);
      const bool routed = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'=' ||
                          c == u'%' || c == u'.' || c == 13;
      const char16_t expected = c == u',' ? u'.' : (routed ? c : 0);
      EXPECT_EQ(code, expected) << "typed " << static_cast<int>(c);
    });
  }
  return actions;
}

// Checks the lines printed since the tape held `before` (or since a cut).
void ExpectWellFormedNewLines(const Rig& rig, std::size_t sizeBefore, std::uint64_t cutsBefore) {
  const std::string& text = rig.tape.Text();
  // After a cut the tape may restart, so the whole text is checked instead of only what followed
  // sizeBefore.
  const std::size_t from = rig.tape.CutCount() == cutsBefore ? sizeBefore : 0;
  ASSERT_LE(from, text.size());
  std::size_t pos = from;
  while (pos < text.size()) {
    ASSERT_EQ(text.compare(pos, 2, "\r\n"), 0) << "a line must start with CR LF";
    const std::size_t next = text.find("\r\n", pos + 2);
    const std::string line = text.substr(pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
    // Every line is 20 characters, counted by CharCount so that a three-byte U+202F counts once,
    // and ends with a space and one of the tape symbols.
    EXPECT_EQ(numbers::CharCount(line), 20U) << "[" << line << "]";
    ASSERT_GE(line.size(), 2U);
    const char symbol = line.back();
    EXPECT_NE(std::string(" +-*/=%c").find(symbol), std::string::npos) << "[" << line << "]";
    EXPECT_EQ(line[line.size() - 2], ' ') << "[" << line << "]";
    pos = next == std::string::npos ? text.size() : next;
  }
}

// The state a fresh start-up gives in the same locale and decimal setting.
engine::CalcState StartUpState(const numbers::Separators& seps, tape::Places places) {
  // The rig is built unloaded so the decimal setting can be chosen before Form_Load, matching a
  // start-up in that setting.
  Rig fresh(seps, false);
  fresh.tape.setting().Select(places);
  fresh.calc.Form_Load();
  fresh.Drain();
  return fresh.calc.state();
}

TEST(Property, RandomSequencesKeepTheInvariants) {
  const auto actions = AllActions();
  const numbers::Separators* locales[] = {&kComma, &kPoint, &kFrench, &kArabic};
  constexpr int kSequences = 240;
  constexpr int kSteps = 1500;
  for (int seq = 0; seq < kSequences; ++seq) {
    // The seed depends only on the sequence number, so a failing sequence and step, named in the
    // traces, can be replayed.
    std::mt19937 rng(static_cast<std::uint32_t>(seq) * 7919U + 17U);
    // Locales rotate by sequence: comma, point, French, Arabic.
    const numbers::Separators& seps = *locales[static_cast<std::size_t>(seq) % 4];
    SCOPED_TRACE("sequence " + std::to_string(seq) + ", decimal " + seps.decimal);
    Rig rig(seps);
    std::uniform_int_distribution<std::size_t> pick(0, actions.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int step = 0; step < kSteps; ++step) {
      const std::size_t action = pick(rng);
      SCOPED_TRACE("step " + std::to_string(step) + ", action " + std::to_string(action));
      const std::size_t sizeBefore = rig.tape.Text().size();
      const std::uint64_t cutsBefore = rig.tape.CutCount();
      try {
        actions[action](rig);
        rig.Drain();
      } catch (const std::exception& e) {
        FAIL() << "escaped: " << e.what();
      }
      ExpectWellFormedNewLines(rig, sizeBefore, cutsBefore);
      ASSERT_TRUE(rig.calc.Label1().empty() || rig.calc.Label1() == "error") << rig.calc.Label1();

      const int roll = percent(rng);
      // About 4 in 100 steps test C and 3 in 100 test AC, on top of the random action.
      if (roll < 4) {
        // C returns exactly to the snapshot, which stays for another restore.
        const engine::CalcState snapshot = rig.calc.snapshot();
        const std::size_t size = rig.tape.Text().size();
        const std::uint64_t cuts = rig.tape.CutCount();
        rig.calc.CancelEntry_Click();
        rig.Drain();
        engine::CalcState expected = snapshot;
        // A restore line too long for the tape abandons C before it sets "CE".
        const bool printed = rig.tape.Text().size() > size || rig.tape.CutCount() != cuts;
        // Otherwise the state must be the snapshot with its own kind, and "error" shows.
        if (!rig.tape.PrinterOn() || printed) {
          expected.LastKeyKind = engine::KeyKind::CE;
        } else {
          ASSERT_EQ(rig.calc.Label1(), "error");
        }
        ASSERT_EQ(rig.calc.state(), expected);
        // C does not consume the snapshot.
        ASSERT_EQ(rig.calc.snapshot(), snapshot);
        ExpectWellFormedNewLines(rig, size, cuts);
      } else if (roll < 7) {
        // All clear gives the start-up state of this locale and setting, memory aside.
        rig.calc.Cancel_Click();
        rig.Drain();
        engine::CalcState expected = StartUpState(seps, rig.tape.setting().places());
        // AC keeps the memory and its flag, so those are copied from the rig.
        expected.MemoryValue = rig.calc.state().MemoryValue;
        expected.lblmemoflag = rig.calc.state().lblmemoflag;
        ASSERT_EQ(rig.calc.state(), expected);
        ASSERT_EQ(rig.calc.Label1(), "");
      }
      // Returns at the first failure, ending all remaining sequences.
      if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace enginetest
