/*
 * Runs a calculator from text tokens in tests and checks what it shows. Keys splits a string on
 * blanks and hands each word to Press. Press sends a digit, a click on a calculator or tape
 * control, or a typed character through Type, and calls Drain after each click. ExpectedTape
 * expands compact tape text into padded lines, and ExpectRow compares a fresh Rig against one Row.
 * MakeHugeNegativeDisplay sets up the near-overflow display that several overflow cases start
 * from.
 */
#include "engine_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "numbers/format.h"
#include "numbers/text.h"
#include "tests/support/tape_lines.h"

namespace enginetest {

namespace {

// Pairs a token with a function that performs that click on a Rig. Press searches for it by a
// linear scan, so the first entry with a matching token wins.
struct ClickToken {
  std::string_view token;
  void (*apply)(Rig&);
};

// The mouse tokens of the black-box cases.
const ClickToken kClicks[] = {
    {".", [](Rig& r) { r.calc.Decimal_Click(); }},     {"BS", [](Rig& r) { r.calc.CmdBack_Click(); }},
    {"C", [](Rig& r) { r.calc.CancelEntry_Click(); }}, {"AC", [](Rig& r) { r.calc.Cancel_Click(); }},
    {"PI", [](Rig& r) { r.calc.CmdPI_Click(); }},      {"+", [](Rig& r) { r.calc.Operator_Click(0); }},
    {"-", [](Rig& r) { r.calc.Operator_Click(1); }},   {"x", [](Rig& r) { r.calc.Operator_Click(2); }},
    {"÷", [](Rig& r) { r.calc.Operator_Click(3); }},   {"=", [](Rig& r) { r.calc.Operator_Click(4); }},
    {"=5", [](Rig& r) { r.calc.Operator_Click(5); }},  {"SQ", [](Rig& r) { r.calc.quadrado_Click(1); }},
    {"CUBE", [](Rig& r) { r.calc.cubo_Click(); }},     {"SQRT", [](Rig& r) { r.calc.sqroot_Click(); }},
    {"INV", [](Rig& r) { r.calc.INVERSE_Click(0); }},  {"SIGN", [](Rig& r) { r.calc.SINAL_Click(1); }},
    {"%", [](Rig& r) { r.calc.percent_Click(0); }},    {"M+", [](Rig& r) { r.calc.MemoKey_Click(0); }},
    {"M-", [](Rig& r) { r.calc.MemoKey_Click(1); }},   {"MR", [](Rig& r) { r.calc.MemoKey_Click(2); }},
    {"MC", [](Rig& r) { r.calc.MemoKey_Click(3); }},   {"D0", [](Rig& r) { r.tape.Label4_Click(0); }},
    {"D2", [](Rig& r) { r.tape.Label4_Click(1); }},    {"D4", [](Rig& r) { r.tape.Label4_Click(2); }},
    {"PON", [](Rig& r) { r.tape.Label4_Click(4); }},   {"POFF", [](Rig& r) { r.tape.Label4_Click(5); }},
    {"CUT", [](Rig& r) { r.tape.cmdcut_Click(); }},
};

}  // namespace

// Example: "POFF 6350 SIGN" becomes Press("POFF"), then Press of "6", "3", "5" and "0" one at a
// time, then Press("SIGN"). Repeated blanks produce empty words, which are skipped.
void Rig::Keys(std::string_view tokens) {
  std::size_t pos = 0;
  while (pos < tokens.size()) {
    // find returns npos after the last word, and min clamps that to the size. The next pos is then
    // past the end, which ends the loop.
    const std::size_t end = std::min(tokens.find(' ', pos), tokens.size());
    const std::string_view word = tokens.substr(pos, end - pos);
    pos = end + 1;
    if (word.empty()) continue;
    bool digits = true;
    // The cast to unsigned char keeps std::isdigit defined for bytes of multi-byte characters such
    // as "÷", which are not digits.
    for (char c : word) digits = digits && std::isdigit(static_cast<unsigned char>(c)) != 0;
    if (digits) {
      // A digit word is pressed one digit at a time, so each digit gets its own click and Drain.
      for (char c : word) Press(std::string_view(&c, 1));
    } else {
      Press(word);
    }
  }
}

void Rig::Press(std::string_view token) {
  // A single digit becomes a NumKey click with its value from 0 to 9.
  if (token.size() == 1 && token[0] >= '0' && token[0] <= '9') {
    calc.NumKey_Click(static_cast<std::int16_t>(token[0] - '0'));
    Drain();
    return;
  }
  // A bare "k" is not a typed token: it falls through to the click table and throws. Typed tokens
  // return without calling Drain here.
  if (token.size() >= 2 && token[0] == 'k') {
    const std::string_view name = token.substr(1);
    if (name == "Enter") {
      Type(13);
    } else if (name == "BS") {
      Type(8);
    } else if (name == "SPACE") {
      Type(u' ');
    } else if (name.size() == 1) {
      // Only one byte is taken, so only ASCII characters can be typed through this branch.
      Type(static_cast<char16_t>(name[0]));
    } else {
      throw std::invalid_argument("unknown typed token " + std::string(token));
    }
    return;
  }
  for (const ClickToken& click : kClicks) {
    if (click.token == token) {
      click.apply(*this);
      Drain();
      return;
    }
  }
  // An unknown token throws, so a misspelt case fails instead of being silently skipped.
  throw std::invalid_argument("unknown token " + std::string(token));
}

std::vector<std::string> Rig::TapeLines() const { return testsupport::TapeLines(tape.Text()); }

// Example: "2,00 +; 3,00 _" gives "2,00 +" (width 6, so 14 blanks are prepended) and "3,00"
// followed by a blank symbol, padded the same way. Items made only of blanks are dropped. Lines of
// 20 or more characters are kept unpadded. Width is measured with numbers::CharCount, not the byte
// size.
std::vector<std::string> ExpectedTape(std::string_view compact) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < compact.size()) {
    std::size_t end = compact.find(';', pos);
    if (end == std::string_view::npos) end = compact.size();
    std::string item(compact.substr(pos, end - pos));
    pos = end + 1;
    const std::size_t first = item.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    item = item.substr(first, item.find_last_not_of(' ') - first + 1);
    const std::size_t blank = item.rfind(' ');
    std::string symbol = item.substr(blank + 1);
    if (symbol == "_") symbol = " ";
    std::string line = item.substr(0, blank) + " " + symbol;
    const std::size_t width = numbers::CharCount(line);
    if (width < 20) line.insert(0, 20 - width, ' ');
    lines.push_back(line);
  }
  return lines;
}

}  // namespace enginetest

namespace enginetest {

void ExpectRow(const Row& row) {
  // The trace labels every failed expectation with the row's keys and decimal separator.
  SCOPED_TRACE(std::string("keys \"") + row.keys + "\", decimal \"" + row.seps->decimal + "\"");
  Rig rig(*row.seps);
  rig.Keys(row.keys);
  EXPECT_EQ(rig.calc.Readout(), row.display);
  EXPECT_EQ(rig.calc.Label1(), row.label1);
  EXPECT_EQ(rig.calc.lblmemoflag(), row.memo);
  // A nullptr tape skips the tape check. The default "" expects no printed lines, because
  // ExpectedTape("") is empty.
  if (row.tape != nullptr) {
    EXPECT_EQ(rig.TapeLines(), ExpectedTape(row.tape));
  }
}

}  // namespace enginetest

namespace enginetest {

void MakeHugeNegativeDisplay(Rig& rig) {
  // "SIGN" gives -6350, and four cubes raise it to the power 3^4 = 81. POFF keeps these steps off
  // the tape.
  rig.Keys("POFF 6350 SIGN CUBE CUBE CUBE CUBE");
  const double shown = numbers::ReadNumber(rig.calc.Readout(), rig.tape.separators());
  // Throws instead of returning if the value is outside (-1.1e308, -1.0e308) or an error is shown,
  // so dependent tests do not run from a wrong start.
  if (!(shown < -1.0e308 && shown > -1.1e308) || !rig.calc.Label1().empty()) {
    throw std::logic_error("the huge display was not reached: " + rig.calc.Readout());
  }
}

}  // namespace enginetest
