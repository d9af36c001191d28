#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace shell {

/// Which control a row of the table describes; members of a control array share one id and
/// differ by their index. The click dispatch switches on this id.
enum class ControlId {
  NumKey, Decimal, Operator, percent, sqroot, CmdPI, CmdBack, quadrado, cubo, INVERSE, SINAL,
  Cancel, CancelEntry, MemoKey,
  Readout, Label1, lblmemoflag, Label7,
  Text1, Image2, cmdavanca, cmdvolta, cmdcut, cmdnote, CopyButton, Timer1, Line1,
  Image4, Label6, Label3, Image3, Label4, Option1, Label2, Shape1,
  cmdoff, Command1, Label5, Image1,
};

/// The kinds of control the window is built from.
enum class ControlKind {
  FlatButton,    ///< a flat-colour push button showing its caption or its picture
  SystemButton,  ///< an ordinary system-coloured push button
  Label,
  TextBox,
  OptionButton,
  Picture,
  Line,
  Shape,
  Timer,
};

/// The font faces the tables name; each resolves to a face installed on the system.
enum class Face { Window, Arial, Courier, Wingdings };

/// A control's font: the face, the size in points (at 96 dots per inch) and bold or regular.
/// Face::Window means the control uses the window font.
struct FontDef {
  Face face = Face::Window;
  double points = 8.25;
  bool bold = true;
};

/// Colour value meaning "nothing is painted" (a transparent label, a control without a face).
inline constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;

/// One control of a window, with every value it has when the window loads. Places and sizes
/// are in twips (15 per pixel); colours are 0xRRGGBB.
struct ControlDef {
  ControlId id;
  std::string_view name;
  std::int16_t index;        ///< index in its control array, -1 for a single control
  ControlKind kind;
  std::string_view caption;  ///< UTF-8
  int left, top, width, height;
  FontDef font;
  std::uint32_t text;        ///< text colour
  std::uint32_t face;        ///< face colour, kNoColour when transparent
  int tabIndex;              ///< -1 where the control has no tab index
  bool tabStop;
  int stack;                 ///< 0 for windowed controls; else 1 = top-most drawn control
  std::string_view picture;  ///< resource path of the picture shown, or empty
};

/// The client area of the main window in twips.
inline constexpr int kClientWidthTwips = 4845;
inline constexpr int kClientHeightTwips = 7470;
/// The window font: Arial 8.25 pt bold.
inline constexpr FontDef kWindowFont{Face::Arial, 8.25, true};

/// Every control of the main window, in no particular order.
std::span<const ControlDef> MainWindowControls();

/// The row of a control by name and index (-1 for a single control), or nullptr.
const ControlDef* FindControl(std::string_view name, std::int16_t index = -1);

}  // namespace shell
