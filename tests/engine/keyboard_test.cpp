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
  EXPECT_EQ(rig.ports.queuedLog, std::vector<std::string>{"="});
  Rig fresh(kComma);
  EXPECT_EQ(rig.calc.state(), fresh.calc.state());
  EXPECT_EQ(rig.TapeLines(), ExpectedTape("12,00 +; 0,00 c"));
}

// A pasted number goes in through the typed keys, whole or not at all.
TEST(Keyboard, APastedNumberIsTypedWholeOrNotAtAll) {
  const struct {
    const char* before;
    const char* pasted;
    bool taken;
    const char* display;
  } rows[] = {
      {"", "1234.5", true, "1234,5"},
      {"5 +", "0.25", true, "0,25"},
      {"12", "34", true, "1234,"},  // as typed: an entry in progress goes on
      {"", "1234567890", true, "1234567890,"},
      {"123456", "12345", false, "123456,"},
      {"1 . 5", "2.5", false, "1,5"},  // a second decimal point
      {"1234567890", "1", false, "1234567890,"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.before) + " | " + row.pasted);
    Rig rig(kComma);
    rig.Keys(row.before);
    const engine::CalcState state = rig.calc.state();
    const engine::CalcState snapshot = rig.calc.snapshot();
    EXPECT_EQ(rig.calc.TypePasted(row.pasted), row.taken);
    EXPECT_EQ(rig.calc.Readout(), row.display);
    if (!row.taken) {
      EXPECT_EQ(rig.calc.state(), state);
      EXPECT_EQ(rig.calc.snapshot(), snapshot);
    }
  }
}

}  // namespace
}  // namespace enginetest
