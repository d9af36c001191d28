// Typed characters: the routing table, the code left for the focused control, and the
// snapshot every character takes.
#include <gtest/gtest.h>

#include "engine_rig.h"

namespace enginetest {
namespace {

TEST(Keyboard, Rows) {
  const Row rows[] = {
      {.keys = "k1 k2 k+ k3 kEnter", .display = "15,00", .tape = "12,00 +; 3,00 _; 15,00 ="},
      {.keys = "k1 k2 k+ k3 k=", .display = "15,00", .tape = "12,00 +; 3,00 _; 15,00 ="},
      {.keys = "k1 k2 k+ k3 kEnter", .display = "15.00", .tape = "12.00 +; 3.00 _; 15.00 =", .seps = &kPoint},
      {.keys = "k8 k* k6 k/ k4 k- k2 k=",
       .display = "10,00",
       .tape = "8,00 *; 6,00 _; 48,00 =; 48,00 /; 4,00 _; 12,00 =; 12,00 -; 2,00 _; 10,00 ="},
      {.keys = "k5 k, k7", .display = "5,7"},
      {.keys = "k5 k. k7", .display = "5,7"},
      {.keys = "k5 k, k7", .display = "5.7", .seps = &kPoint},
      {.keys = "k5 k. k7", .display = "5.7", .seps = &kPoint},
      {.keys = "k5 k, k7", .display = "5,7", .seps = &kFrench},
      {.keys = "k5 k+ k. k5", .display = "0,5", .tape = "5,00 +"},
      {.keys = "k5 k+ k, k5", .display = "0.5", .tape = "5.00 +", .seps = &kPoint},
      // the keyboard point does not append the separator as the point key does
      {.keys = "53 BS BS k. k5", .display = "05"},
      {.keys = "k1 k2 kBS", .display = "0,00", .tape = "0,00 c"},
      {.keys = "5 M+ k1 kBS MR", .display = "5,00", .tape = "0,00 c", .memo = "M"},
      {.keys = "53 ka C", .display = "53,", .tape = "0,00 ="},
      {.keys = "5 kx 3", .display = "53,"},
      {.keys = "5 kSPACE 3", .display = "53,"},
      {.keys = "200 + 5 k% C", .display = "5,", .tape = "200,00 +; 5,00 %; 10,00 =; 200,00 +"},
      {.keys = "200 + 5 % C", .display = "200,", .tape = "200,00 +; 5,00 %; 10,00 =; 200,00 +"},
      {.keys = "4 SQ C", .display = "16,00", .tape = "16,00 =; 0,00 ="},
  };
  for (const Row& row : rows) ExpectRow(row);
}

TEST(Keyboard, TypedKeysActLikeClickedOnes) {
  struct Pair {
    const char* typed;
    const char* clicked;
  };
  const Pair pairs[] = {
      {"k1 k2 k+ k3 kEnter", "12 + 3 ="},
      {"k9 k/ k4 k* k3 k- k1 k=", "9 ÷ 4 x 3 - 1 ="},
      {"k2 k0 k0 k- k5 k% k=", "200 - 5 % ="},
      {"k7 k. k2 k5 k+ k1 k=", "7 . 25 + 1 ="},
  };
  for (const auto* seps : {&kComma, &kPoint, &kFrench}) {
    for (const Pair& p : pairs) {
      SCOPED_TRACE(p.typed);
      Rig typed(*seps);
      typed.Keys(p.typed);
      Rig clicked(*seps);
      clicked.Keys(p.clicked);
      EXPECT_EQ(typed.calc.state(), clicked.calc.state());
      EXPECT_EQ(typed.calc.Label1(), clicked.calc.Label1());
      EXPECT_EQ(typed.tape.Text(), clicked.tape.Text());
    }
  }
}

TEST(Keyboard, CodePassedOnToTheFocusedControl) {
  struct Case {
    char16_t typed;
    char16_t passed;
  };
  const Case cases[] = {
      {u'0', u'0'}, {u'9', u'9'}, {u'+', u'+'},   {u'-', u'-'},   {u'*', u'*'}, {u'/', u'/'}, {u'=', u'='},
      {13, 13},     {u'%', u'%'}, {u'.', u'.'},   {u',', u'.'},   {8, 0},       {27, 0},      {u'a', 0},
      {u'x', 0},    {u' ', 0},    {u'\u00F7', 0}, {u'\u202F', 0}, {0, 0},
  };
  for (const Case& c : cases) {
    Rig rig(kComma);
    EXPECT_EQ(rig.Type(c.typed), c.passed) << static_cast<int>(c.typed);
  }
}

TEST(Keyboard, EveryCharacterTakesASnapshot) {
  for (char16_t code : {u'a', u' ', u'%', char16_t{27}}) {
    Rig rig(kComma);
    rig.Keys("12 + 5");
    const engine::CalcState before = rig.calc.state();
    rig.Type(code);
    EXPECT_EQ(rig.calc.snapshot(), before) << static_cast<int>(code);
  }
}

TEST(Keyboard, BackspaceIsAllClear) {
  Rig rig(kComma);
  rig.Keys("12 + 3");
  rig.ports.queuedLog.clear();
  rig.Type(8);
  EXPECT_EQ(rig.ports.queuedLog, std::vector{platform::QueuedKey::Equals});
  Rig fresh(kComma);
  EXPECT_EQ(rig.calc.state(), fresh.calc.state());
  EXPECT_EQ(rig.TapeLines(), ExpectedTape("12,00 +; 0,00 c"));
}

// A pasted number goes in through the typed keys as a number of its own, whatever the calculator
// was doing: a number being typed is replaced, not continued. The paste is one step, which C
// undoes back to the display before it.
TEST(Keyboard, APastedNumberIsANewNumberThatCUndoes) {
  const struct {
    const char* before;
    const char* pasted;
    const char* display;
  } rows[] = {
      {"", "1234.5", "1234,5"},           // at rest after start
      {"5 +", "0.25", "0,25"},            // after an operator
      {"12", "34", "34,"},                // a number being typed
      {"1 . 5", "2.5", "2,5"},            // ... with a decimal point
      {"123456", "12345", "12345,"},      // ... too long to take the paste after it
      {"0", "0.5", "0,5"},                // ... whose first digit the paste repeats
      {"5 + 3 =", "7", "7,"},             // after "="
      {"50 + 10 %", "7", "7,"},           // after percent
      {"5 M+ AC MR", "7", "7,"},          // after MR
      {"5 + 3 C", "7", "7,"},             // after C
      {"0 INV", "7", "7,"},               // with "error" shown
      {"", "1234567890", "1234567890,"},  // the ten digits
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.before) + " | " + row.pasted);
    Rig rig(kComma);
    rig.Keys(row.before);
    const engine::CalcState state = rig.calc.state();
    const std::string label1 = rig.calc.Label1();
    EXPECT_TRUE(rig.calc.TypePasted(row.pasted));
    EXPECT_EQ(rig.calc.Readout(), row.display);
    EXPECT_EQ(rig.calc.Label1(), label1);
    EXPECT_EQ(rig.calc.snapshot(), state) << "the paste is not one step";

    // typed on, a digit continues the pasted number
    Rig typedOn(kComma);
    typedOn.Keys(row.before);
    ASSERT_TRUE(typedOn.calc.TypePasted(row.pasted));
    typedOn.Type(u'1');
    EXPECT_EQ(typedOn.calc.Readout().substr(0, std::string(row.display).size() - 1),
              std::string(row.display).substr(0, std::string(row.display).size() - 1));

    rig.Press("C");
    EXPECT_EQ(rig.calc.Readout(), state.Readout) << "C does not undo the paste";
    engine::CalcState undone = state;
    undone.LastKeyKind = engine::KeyKind::CE;
    EXPECT_EQ(rig.calc.state(), undone);
  }
}

// A paste that cannot be typed whole changes nothing: state, snapshot and Label1 stay.
TEST(Keyboard, APastedNumberIsTypedWholeOrNotAtAll) {
  const struct {
    const char* before;
    const char* pasted;
  } rows[] = {
      {"12", "1234567890."},  // the point after ten digits
      {"12", "1.2.3"},        // a second decimal point
      {"0 INV", "1.2.3"},     // the same with "error" shown
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.before) + " | " + row.pasted);
    Rig rig(kComma);
    rig.Keys(row.before);
    const engine::CalcState state = rig.calc.state();
    const engine::CalcState snapshot = rig.calc.snapshot();
    const std::string label1 = rig.calc.Label1();
    EXPECT_FALSE(rig.calc.TypePasted(row.pasted));
    EXPECT_EQ(rig.calc.state(), state);
    EXPECT_EQ(rig.calc.snapshot(), snapshot);
    EXPECT_EQ(rig.calc.Label1(), label1);
  }
}

}  // namespace
}  // namespace enginetest
