#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/calc_value.h"
#include "numbers/failure.h"
#include "platform/ports.h"
#include "numbers/separators.h"
#include "engine/key_state.h"
#include "tape/tape.h"

namespace engine {

/// Everything the one-step snapshot holds: the calculator state without the error caption.
struct CalcState {
  numbers::CalcValue FirstOperand;
  numbers::CalcValue SecondOperand;
  bool DecimalEntered = false;
  std::int16_t OperandCount = 0;
  KeyKind LastKeyKind = KeyKind::Unset;
  PendingOp PendingOperator = PendingOp::Unset;
  numbers::CalcValue MemoryValue;
  /// Set by percent: the entry keys then start a new number, as after an operator, while the
  /// percentage still counts as the entered number for the next "=" or operator.
  bool AfterPercent = false;
  std::string Readout = "0.";  ///< the display caption
  std::string lblmemoflag;     ///< "M", " " or "" (before any memory key)
  bool operator==(const CalcState&) const = default;
};

/// The calculation engine: the calculator state, its snapshot and every key that changes it.
/// It prints through the tape it is given and asks the window for focus moves and queued
/// keystrokes through the ports. Every handler catches numbers::CalcFailure at its edge and
/// shows "error" in Label1, keeping what it had already changed.
class Calculator {
 public:
  Calculator(tape::Tape& tape, platform::EnginePorts& ports);

  // --- captions and state, for the window and for tests
  const std::string& Readout() const { return s_.Readout; }
  const std::string& Label1() const { return label1_; }
  const std::string& lblmemoflag() const { return s_.lblmemoflag; }
  const CalcState& state() const { return s_; }
  const CalcState& snapshot() const { return saved_; }
  tape::Tape& tape() { return tape_; }
  const tape::Tape& tape() const { return tape_; }

  // --- state and snapshot
  /// Puts the calculation back to its start; keeps the memory and its indicator.
  void ResetStatus();
  /// Takes the one-step snapshot of the whole state (all but Label1).
  void MarkStatus();
  /// Puts the snapshot back and, while the printer is on, prints FirstOperand with
  /// PendingOperator. Raises numbers::CalcFailure when that line does not fit.
  void RestoreStatus();
  /// True when the display text has 11 or more characters.
  bool ReadoutFull() const;
  /// True when the text holds the decimal mark of an entry and does not end with it.
  bool HasDecimal(const std::string& text) const;

  // --- keys (the index is the control-array index, as a click passes it)
  // An index outside its array is ignored.
  /// Enters digit `index` (0-9): starts a new number or continues the one being typed.
  void NumKey_Click(std::int16_t index);
  /// The decimal point key: the keyboard's decimal point plus the separator at a bare entry.
  void Decimal_Click();
  /// Accepts a decimal point for the number being typed, or starts "0" and the separator.
  void EnterDecimalPoint();
  /// Removes the last character of a number being typed.
  void CmdBack_Click();
  /// The C key: returns to the snapshot and makes the next digit start a new number.
  void CancelEntry_Click();
  /// Shows pi to ten decimals as an entered number.
  void CmdPI_Click();
  /// Operator(0-5) "+", "-", "x", "÷", "=", "=": completes the pending operation, if any,
  /// and makes this operator the pending one.
  void Operator_Click(std::int16_t index);
  /// Squares the display, then the result step (print, regroup, queued "=").
  void quadrado_Click(std::int16_t index);
  /// Cubes the display, then the result step.
  void cubo_Click();
  /// Takes the square root of a display not below zero, then the result step.
  void sqroot_Click();
  /// Takes the reciprocal of a nonzero display, then the result step.
  void INVERSE_Click(std::int16_t index);
  /// Negates the display and prints FirstOperand with the pending operator.
  void SINAL_Click(std::int16_t index);
  /// Shows FirstOperand times the display over 100; "*" or "/" pending becomes "=".
  void percent_Click(std::int16_t index);
  /// MemoKey(0-3) "M+", "M-", "MR", "MC", then the "M" indicator.
  void MemoKey_Click(std::int16_t index);
  /// The AC key: resets (memory aside), queues "=" and prints zero with "c".
  void Cancel_Click();

  /// Routes one typed character (a UTF-16 code unit, changeable: 0 drops it, "," becomes ".").
  void Form_KeyPress(char16_t& keyAscii);
  /// Types a pasted number's characters ('0'..'9' and '.') through Form_KeyPress as a number of
  /// its own: a number being typed is replaced, as after an operator key, not continued. The
  /// paste is one step: the snapshot is then the state before it, which C puts back. When one
  /// of the characters is not taken (the display full, a second decimal point), puts the state,
  /// the snapshot and Label1 back as they were before the first and returns false.
  bool TypePasted(std::string_view typed);
  /// Start-up: resets the calculator and queues one "=".
  void Form_Load();

  /// Shows "error" in Label1; for failures the window meets outside the engine (export).
  void ShowError() { label1_ = "error"; }
  /// How many times the calculator started afresh (start-up, all clear): a failure told late
  /// belongs to the state it was started in.
  std::uint64_t Resets() const { return resets_; }

 private:
  void ShowFunctionResult();

  // helpers shared by the key handlers (calculator.cpp)
  const numbers::Separators& seps() const { return tape_.separators(); }
  /// True while the display holds a number being typed ("DIGI" or "NUMS").
  bool NumberInProgress() const;
  /// The last input kind as the entry keys (digit, decimal point, backspace) see it: OPS
  /// right after percent, LastKeyKind otherwise.
  KeyKind EntryKind() const;
  /// True while the entry keys continue a number being typed.
  bool EntryInProgress() const;
  /// True for "," or "." when that character is not the locale's decimal separator.
  bool IsForeignMark(std::string_view ch) const;
  /// Reads the display text as a number; raises CalcFailure when it does not read.
  double ReadDisplay() const;
  /// Formats a number with a pattern in the locale's separators.
  std::string Format(double value, std::string_view pattern) const;
  void Focus(platform::ControlId id, std::int16_t index = -1);
  void FocusOperator5();
  /// Returns the value; raises CalcFailure for an overflow to infinity or an undefined result.
  static double Finite(double value);
  /// Prints one tape line while the printer is on.
  void PrintIfOn(const numbers::CalcValue& value, std::string_view symbol);
  /// Runs one handler body behind the failure trap: a CalcFailure shows "error".
  template <typename Body>
  void Trapped(Body&& body) {
    try {
      body();
    } catch (const numbers::CalcFailure&) {
      label1_ = "error";
    }
  }

  // operators.cpp
  /// Steps 5 to 8 of an operator key; false when a division by zero restored the snapshot.
  bool CompleteOperation();
  /// The zero an operator key leaves where the display holds no decimal mark: "0.".
  std::string LiteralZero() const;
  /// FirstOperand without a trailing "," (as a text), for tape lines.
  numbers::CalcValue TrimmedFirstOperand() const;

  // keyboard.cpp
  void KeyboardDecimalPoint();

  // functions.cpp
  void PowerKey(int exponent);

  tape::Tape& tape_;
  platform::EnginePorts& ports_;
  CalcState s_;
  CalcState saved_;
  std::string label1_;
  std::uint64_t resets_ = 0;
};

}  // namespace engine
