#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/control_id.h"
#include "window/geometry.h"

namespace windowdef {

/// Which control a row of the table describes (platform/control_id.h): members of a control
/// array share one id and differ by their index. The click dispatch switches on this id.
using platform::ControlId;

/// The kinds of control the window is built from.
enum class ControlKind {
  FlatButton,    ///< a flat-colour push button showing its caption or its picture
  SystemButton,  ///< an ordinary system-coloured push button
  Label,         ///< a static text; every label takes the mouse over its whole rectangle
  TextBox,       ///< the paper
  OptionButton,
  Picture,
  Roller,  ///< the printer's roller (a picture), drawn with the Line across it
  Line,    ///< drawn by the Roller, no window of its own
  Shape,
  Timer,  ///< no window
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

/// The horizontal alignment of a caption.
enum class Align : std::uint8_t { Left, Right };

/// A mouse pointer made from a picture: its file name and the hot spot in the picture's pixels.
struct CursorDef {
  std::string_view picture;
  int hotX = 0;
  int hotY = 0;
};

/// What only a few controls set; a row leaves it out for the ordinary values.
struct Extras {
  Align align = Align::Left;  ///< a label's caption: left-aligned and wrapping, or right on one line
  bool border = false;        ///< a one-pixel border round a label
  bool autoSize = false;      ///< a label as wide as its caption, whenever the caption changes
  CursorDef cursor;           ///< the pointer over the control; no picture for the usual one
  std::string_view toolTip;   ///< UTF-8, empty for none
  /// What a screen reader calls the control (UTF-8, Portuguese): what it does ("raiz quadrada",
  /// "cortar papel"). Empty where the caption itself is the name (the display, the indicators).
  std::string_view accessibleName;
  /// What a control named by the text it shows is ("visor"), UTF-8; empty for none.
  std::string_view accessibleDescription;
  bool autoRepeat = false;  ///< a button held down clicks again and again (kAutoRepeat*Ms)
};

/// A bordered label's caption stands this many pixels inside the label's left and right edges.
inline constexpr int kLabelBorderInset = 2;
/// The colour of a label's one-pixel border.
inline constexpr std::uint32_t kLabelBorderColour = 0x202020;
/// Returns how much wider than its caption a label that sizes itself is: a bordered one has its
/// border and inset on both sides; one without a border keeps a pixel for the last glyph's ink.
constexpr int AutoSizePadding(bool border) { return border ? 2 * (1 + kLabelBorderInset) : 1; }

/// A button that repeats waits this long after the press before its first repeat, then repeats
/// at this interval while it is held down.
inline constexpr int kAutoRepeatDelayMs = 400;
inline constexpr int kAutoRepeatIntervalMs = 80;

/// Timer1 lowers the roller this long after a feed raised it (one shot).
inline constexpr int kTimer1IntervalMs = 100;

/// Colour value meaning "nothing is painted" (a transparent label, a control without a face).
inline constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;

/// One control of a window, with every value it has when the window loads. Places and sizes
/// are in twips (15 per pixel); colours are 0xRRGGBB.
struct ControlDef {
  ControlId id;
  std::string_view name;
  std::int16_t index;  ///< index in its control array, -1 for a single control
  ControlKind kind;
  std::string_view caption;  ///< UTF-8
  int left, top, width, height;
  FontDef font;
  std::uint32_t text;  ///< text colour
  std::uint32_t face;  ///< face colour, kNoColour when transparent
  int tabIndex;        ///< -1 where the control has no tab index
  bool tabStop;
  int stack;                 ///< 0 for windowed controls; else 1 = top-most drawn control
  std::string_view picture;  ///< file name of the picture shown ("face.png"), or empty
  Extras extras = {};

  /// Returns the control's place in window pixels.
  Rect place() const { return TwipsRect(left, top, width, height); }
};

/// The client area of the main window, in twips and in pixels.
inline constexpr int kClientWidthTwips = 4845;
inline constexpr int kClientHeightTwips = 7470;
inline constexpr int kClientWidth = kClientWidthTwips / 15;
inline constexpr int kClientHeight = kClientHeightTwips / 15;
static_assert(kClientWidthTwips % 15 == 0 && kClientHeightTwips % 15 == 0);
/// The skin picture Image1, in twips and in pixels: two rows taller than the client area.
inline constexpr int kSkinWidthTwips = 4845;
inline constexpr int kSkinHeightTwips = 7500;
inline constexpr int kSkinWidth = kSkinWidthTwips / 15;
inline constexpr int kSkinHeight = kSkinHeightTwips / 15;
static_assert(kSkinWidthTwips % 15 == 0 && kSkinHeightTwips % 15 == 0);
/// The row the two switch knobs (Image3, Image4) slide along, in twips.
inline constexpr int kKnobTopTwips = 4815;
/// The colour of the skin's cut-out pixels: nothing of the window is shown there.
inline constexpr std::uint32_t kSkinTransparent = 0xFF00FF;
/// The window font: Arial 8.25 pt bold.
inline constexpr FontDef kWindowFont{Face::Arial, 8.25, true};

/// Returns the font a control draws with: the window's font where its row names Face::Window.
constexpr const FontDef& ResolvedFont(const FontDef& def) { return def.face == Face::Window ? kWindowFont : def; }
/// Returns a font's size in device pixels at a device pixel ratio. The window is laid out in
/// pixels (15 twips each), so its fonts are too: 8.25 pt is 11 px at one device pixel a pixel,
/// whatever the screen reports.
int FontPixels(const FontDef& def, double ratio = 1.0);

/// The main window's title.
inline constexpr std::string_view kWindowTitle = "Calculadora";
/// The about box: its title and its client size in pixels (the notice picture's).
inline constexpr std::string_view kAboutTitle = "Bivor";
inline constexpr int kAboutWidth = 414;
inline constexpr int kAboutHeight = 209;
/// What the about box's notice says (UTF-8), under its title: the line beside the title and the
/// body, whose paragraphs are parted by an empty line. The notice is a picture drawn with these
/// texts; screen readers read them as the box's text (AboutReaderText).
inline constexpr std::string_view kAboutSubtitle = "calculadora impressora de mesa";
inline constexpr std::string_view kAboutBody =
    "As contas seguem a ordem em que são digitadas, como numa máquina de somar. "
    "Com a impressora ligada, cada número e cada resultado saem na fita de papel.\n\n"
    "Use o mouse ou o teclado. \"note\" grava a fita num arquivo de texto, \"copy\" "
    "copia o visor; Esc ou Off fecham a calculadora.\n\n"
    "Programa gratuito, oferecido como está, sem qualquer garantia.";
/// Returns the whole text of the about box's notice as a screen reader reads it: the title, the
/// line beside it and the body, each on lines of its own.
std::string AboutReaderText();

/// Every control of the main window, in no particular order.
std::span<const ControlDef> MainWindowControls();

/// How many rows the table has. A front end keeps its controls' widgets in an array of this
/// size, at their row numbers.
inline constexpr std::size_t kControlRows = 64;

/// Returns the number of a row of the table (or of a copy of one): its place in
/// MainWindowControls().
std::size_t RowNumber(const ControlDef& def);
/// Returns the row number of a control by its id and index (-1 for a single control), found in
/// a table worked out when the program is compiled; -1 when the control has no row.
int RowNumber(platform::ControlRef control);
/// Returns the row of a control, or nullptr when it has none.
const ControlDef* FindRow(platform::ControlRef control);
/// Returns the row of a control by its id and index (-1 for a single control). The id is
/// checked by the compiler; every single control's row is checked to exist when the table is
/// built.
const ControlDef& Row(ControlId id, std::int16_t index = -1);
/// The row of a control by the name the table gives it and its index, or nullptr: the table's
/// own text, which tests spell controls with. The program itself names controls by id.
const ControlDef* FindControl(std::string_view name, std::int16_t index = -1);

/// Every control in the order the window stacks them, bottom first (a control made later lies
/// above). The skin lies at the bottom, the drawn controls above it in their stacking order,
/// then the windowed controls; what changes at every key (the display with its error and memory
/// labels, the roller, the paper) stands at the very top, so that each repaints alone. The
/// Line and the Timer have no window: a front end passes over them.
std::span<const ControlDef* const> StackingOrder();

/// Whether a control lies wholly inside the client area, where the window's outline can show it.
/// The controls placed outside it (the focus holder Operator(5), the option buttons and their
/// legends, Command1) are never seen.
constexpr bool InsideClientArea(const ControlDef& def) {
  return def.left >= 0 && def.top >= 0 && def.left + def.width <= kClientWidthTwips &&
         def.top + def.height <= kClientHeightTwips;
}

/// How a control takes the keyboard focus.
enum class Focus : std::uint8_t {
  None,     ///< never
  Program,  ///< only when the program moves it there: neither a click nor the Tab key gives it
  Click,    ///< when clicked or when the program moves it there, but not by the Tab key
  Tab,      ///< also by the Tab key
};

/// Returns how a control takes the focus. The tab stops the window shows take it by the Tab key
/// and when clicked; a tab stop that lies outside the window (Command1, the option buttons) is
/// never seen and takes it only when clicked, which nobody can. The keys that are no tab stops
/// take it only when the program moves it there: a click leaves the focus where it is, so that
/// the key the engine parks it on after each key (Operator(5)) keeps it, unannounced. The paper
/// takes it as a tab stop and passes it on.
constexpr Focus FocusOf(const ControlDef& def) {
  switch (def.kind) {
    case ControlKind::FlatButton:
    case ControlKind::SystemButton:
    case ControlKind::TextBox:
    case ControlKind::OptionButton:
      if (!def.tabStop) return Focus::Program;
      return InsideClientArea(def) ? Focus::Tab : Focus::Click;
    default: return Focus::None;
  }
}

/// Every control that takes the focus, by rising tab index: the order the Tab key walks (passing
/// over those that are no tab stops). The focus starts on the first.
std::span<const ControlDef* const> TabOrder();

}  // namespace windowdef
