#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

namespace engine {

/// What the last key left in the display: the calculator's input kind.
enum class KeyKind : std::uint8_t {
  Unset,  ///< before the first reset
  NONE,   ///< after a reset
  NUMS,   ///< a number being typed, without a decimal point just entered
  DIGI,   ///< a number being typed, right after its decimal point (or a function result)
  OPS,    ///< an operator or memory key
  NEG,    ///< a minus sign put in front of the first operand
  CE,     ///< the C key
};

/// The operator an operator key leaves pending ("x" and "÷" as Times and Divide).
enum class PendingOp : std::uint8_t {
  Unset,   ///< before the first reset
  Blank,   ///< " ": none yet
  Plus,    ///< "+"
  Minus,   ///< "-"
  Times,   ///< "*"
  Divide,  ///< "/"
  Equals,  ///< "="
};

/// Returns the input kind's text: "NONE", "NUMS", "DIGI", "OPS", "NEG", "CE" ("" when unset).
constexpr std::string_view Text(KeyKind kind) {
  switch (kind) {
    case KeyKind::NONE: return "NONE";
    case KeyKind::NUMS: return "NUMS";
    case KeyKind::DIGI: return "DIGI";
    case KeyKind::OPS: return "OPS";
    case KeyKind::NEG: return "NEG";
    case KeyKind::CE: return "CE";
    case KeyKind::Unset: break;
  }
  return "";
}

/// Returns the operator's symbol as the tape prints it: " ", "+", "-", "*", "/", "=" ("" when
/// unset).
constexpr std::string_view Text(PendingOp op) {
  switch (op) {
    case PendingOp::Blank: return " ";
    case PendingOp::Plus: return "+";
    case PendingOp::Minus: return "-";
    case PendingOp::Times: return "*";
    case PendingOp::Divide: return "/";
    case PendingOp::Equals: return "=";
    case PendingOp::Unset: break;
  }
  return "";
}

inline std::ostream& operator<<(std::ostream& out, KeyKind kind) { return out << Text(kind); }
inline std::ostream& operator<<(std::ostream& out, PendingOp op) { return out << '"' << Text(op) << '"'; }

}  // namespace engine
