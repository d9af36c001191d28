#pragma once

#include <cstdint>

namespace platform {

/// Names a control of the main window, from the engine to the window: every row of the control
/// table (window/controls.h) carries one. Members of a control array share one id and differ by
/// their index.
enum class ControlId : std::uint8_t {
  NumKey,
  Decimal,
  Operator,
  percent,
  sqroot,
  CmdPI,
  CmdBack,
  quadrado,
  cubo,
  INVERSE,
  SINAL,
  Cancel,
  CancelEntry,
  MemoKey,
  Readout,
  Label1,
  lblmemoflag,
  Label7,
  Text1,
  Image2,
  cmdavanca,
  cmdvolta,
  cmdcut,
  cmdnote,
  CopyButton,
  Timer1,
  Line1,
  Image4,
  Label6,
  Label3,
  Image3,
  Label4,
  Option1,
  Label2,
  Shape1,
  cmdoff,
  Command1,
  Label5,
  Image1,
};

/// How many ids there are.
inline constexpr int kControlIds = static_cast<int>(ControlId::Image1) + 1;

/// Names one control: its id and, for a member of a control array, its index (-1 for a control
/// that is not an array).
struct ControlRef {
  ControlId id = ControlId::NumKey;
  std::int16_t index = -1;
  constexpr bool operator==(const ControlRef&) const = default;
};

}  // namespace platform
