/*
 * Describes every control of the main window as one constexpr table of rows, each giving its
 * place, font, colours, tab index, stacking rank and extras. From that table it builds, at compile
 * time, a grid of row numbers by id and index, the stacking order and the tab order, which the
 * public functions below only read. Small constexpr builders fill the few Extras fields a row
 * sets, and they nest inside each other. Static asserts tie the table to the header's row count,
 * keep every index inside the grid and check that each single control has its row.
 */
#include "window/controls.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "window/paper.h"
#include "window/picture_scale.h"

namespace windowdef {
namespace {

using K = ControlKind;
using I = ControlId;

// W is the ordinary font column; its face is Arial itself, not Face::Window, so ResolvedFont
// passes it through unchanged.
constexpr FontDef W = kWindowFont;  // NOLINT(readability-identifier-naming): a column of the table
// Each font builder names its face outright, so ResolvedFont never swaps in the window font for
// these rows.
constexpr FontDef Arial(double points, bool bold) { return {Face::Arial, points, bold}; }
constexpr FontDef Courier(double points, bool bold) { return {Face::Courier, points, bold}; }
// Wingdings rows are always regular weight; only the size varies.
constexpr FontDef Wingdings(double points) { return {Face::Wingdings, points, false}; }

// Every Extras builder starts from a default Extras, so a row keeps the ordinary value of each
// field it does not name.
constexpr Extras RightAligned() {
  Extras e;
  e.align = Align::Right;
  return e;
}
// a border round the label, which is as wide as its caption
constexpr Extras BorderedToFit() {
  Extras e;
  e.border = true;
  e.autoSize = true;
  return e;
}
constexpr Extras Pointer(CursorDef cursor) {
  Extras e;
  e.cursor = cursor;
  return e;
}
constexpr Extras ToolTip(std::string_view text) {
  Extras e;
  e.toolTip = text;
  return e;
}
// what a screen reader calls the control, with whatever else the row sets
constexpr Extras Named(std::string_view name, Extras e = {}) {
  // Sets only the name on the Extras it is given, so builders nest: Named("erro", Described(...))
  // keeps both the name and the description.
  e.accessibleName = name;
  return e;
}
constexpr Extras Described(std::string_view description, Extras e = {}) {
  e.accessibleDescription = description;
  return e;
}
// a paper key rolls on while it is held down
constexpr Extras Repeating(Extras e) {
  // Wraps a finished Extras, as in Repeating(Named(...)), so the two paper-feed keys keep their
  // screen-reader names too.
  e.autoRepeat = true;
  return e;
}

// Colours are 0xRRGGBB; kNone marks a face that paints nothing behind the control.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kDigitFace = 0xB5B5B5;
constexpr std::uint32_t kKeyFace = 0x9E9E9E;
constexpr std::uint32_t kCyan = 0x00FFFF;
constexpr std::uint32_t kLegend = 0x808080;
constexpr std::uint32_t kNone = kNoColour;

// clang-format off
constexpr std::array kMainWindow = {
  // digit keys
  ControlDef{I::NumKey, "NumKey", 7, K::FlatButton, "7", 1730, 5510, 300, 300, W, kBlack, kDigitFace, 14, false, 0, "", Named("sete")},
  ControlDef{I::NumKey, "NumKey", 8, K::FlatButton, "8", 2110, 5510, 300, 300, W, kBlack, kDigitFace, 13, false, 0, "", Named("oito")},
  ControlDef{I::NumKey, "NumKey", 9, K::FlatButton, "9", 2520, 5510, 300, 300, W, kBlack, kDigitFace, 12, false, 0, "", Named("nove")},
  ControlDef{I::NumKey, "NumKey", 4, K::FlatButton, "4", 1730, 5900, 300, 300, W, kBlack, kDigitFace, 11, false, 0, "", Named("quatro")},
  ControlDef{I::NumKey, "NumKey", 5, K::FlatButton, "5", 2110, 5900, 300, 300, W, kBlack, kDigitFace, 10, false, 0, "", Named("cinco")},
  ControlDef{I::NumKey, "NumKey", 6, K::FlatButton, "6", 2520, 5900, 300, 300, W, kBlack, kDigitFace, 9, false, 0, "", Named("seis")},
  ControlDef{I::NumKey, "NumKey", 1, K::FlatButton, "1", 1730, 6280, 300, 300, W, kBlack, kDigitFace, 8, false, 0, "", Named("um")},
  ControlDef{I::NumKey, "NumKey", 2, K::FlatButton, "2", 2110, 6280, 300, 300, W, kBlack, kDigitFace, 7, false, 0, "", Named("dois")},
  ControlDef{I::NumKey, "NumKey", 3, K::FlatButton, "3", 2520, 6280, 300, 300, W, kBlack, kDigitFace, 6, false, 0, "", Named("três")},
  ControlDef{I::NumKey, "NumKey", 0, K::FlatButton, "0", 1730, 6660, 700, 320, W, kBlack, kDigitFace, 5, false, 0, "", Named("zero")},
  ControlDef{I::Decimal, "Decimal", -1, K::FlatButton, ".", 2520, 6660, 340, 320, W, kBlack, kDigitFace, 4, false, 0, "", Named("separador decimal")},

  // operator keys; Operator(5) lies outside the client area and holds the focus
  ControlDef{I::Operator, "Operator", 0, K::FlatButton, "+", 3040, 5900, 420, 1060, Arial(9.75, true), kBlack, 0x808080, 26, false, 0, "", Named("mais")},
  ControlDef{I::Operator, "Operator", 1, K::FlatButton, "-", 3040, 5510, 420, 300, Courier(12, true), kBlack, 0xD72850, 25, false, 0, "", Named("menos")},
  ControlDef{I::Operator, "Operator", 2, K::FlatButton, "x", 3560, 5900, 300, 300, Arial(8.25, false), kBlack, kKeyFace, 24, false, 0, "", Named("vezes")},
  ControlDef{I::Operator, "Operator", 3, K::FlatButton, "÷", 3560, 6280, 300, 300, Arial(9.75, true), kBlack, kKeyFace, 23, false, 0, "", Named("dividido por")},
  ControlDef{I::Operator, "Operator", 4, K::FlatButton, "=", 3560, 6660, 300, 300, W, kBlack, kKeyFace, 22, false, 0, "", Named("igual")},
  ControlDef{I::Operator, "Operator", 5, K::FlatButton, "=", 5520, 7080, 300, 300, W, kBlack, kKeyFace, 54, false, 0, "", Named("igual")},

  // function and clearing keys
  ControlDef{I::percent, "percent", 0, K::FlatButton, "%", 1290, 5900, 300, 300, Arial(9.75, true), kBlack, kKeyFace, 21, false, 0, "", Named("por cento")},
  ControlDef{I::sqroot, "sqroot", -1, K::FlatButton, "V¯", 910, 5900, 300, 300, Arial(8.25, false), kBlack, kKeyFace, 20, false, 0, "", Named("raiz quadrada")},
  ControlDef{I::CmdPI, "CmdPI", -1, K::FlatButton, "π", 510, 5900, 300, 300, W, kBlack, kKeyFace, 19, false, 0, "", Named("pi")},
  ControlDef{I::CmdBack, "CmdBack", -1, K::FlatButton, "", 1290, 5510, 300, 300, W, kBlack, kKeyFace, 18, false, 0, "arrow_right.png", Named("apagar o último dígito")},
  ControlDef{I::quadrado, "quadrado", 1, K::FlatButton, "x²", 910, 6280, 300, 300, W, kBlack, kKeyFace, 17, false, 0, "", Named("ao quadrado")},
  ControlDef{I::cubo, "cubo", -1, K::FlatButton, "x³", 510, 6280, 300, 300, W, kBlack, kKeyFace, 16, false, 0, "", Named("ao cubo")},
  ControlDef{I::INVERSE, "INVERSE", 0, K::FlatButton, "1/x", 1300, 6280, 300, 300, Arial(8.25, false), kBlack, kKeyFace, 33, false, 0, "", Named("inverso")},
  ControlDef{I::SINAL, "SINAL", 1, K::FlatButton, "+/-", 3560, 5510, 300, 300, W, kBlack, kKeyFace, 34, false, 0, "", Named("trocar o sinal")},
  ControlDef{I::Cancel, "Cancel", -1, K::FlatButton, "AC", 1300, 6660, 300, 320, Arial(6.75, true), kBlack, kKeyFace, 28, false, 0, "", Named("apagar tudo")},
  ControlDef{I::CancelEntry, "CancelEntry", -1, K::FlatButton, "C", 510, 6660, 700, 320, Arial(6.75, true), kBlack, kKeyFace, 27, false, 0, "", Named("desfazer a última tecla")},

  // memory keys
  ControlDef{I::MemoKey, "MemoKey", 0, K::FlatButton, "M+", 3940, 6660, 300, 300, Arial(6.75, true), kBlack, kKeyFace, 29, false, 0, "", Named("memória: somar")},
  ControlDef{I::MemoKey, "MemoKey", 1, K::FlatButton, "M-", 3940, 6280, 300, 300, Arial(6.75, true), kBlack, kKeyFace, 30, false, 0, "", Named("memória: subtrair")},
  ControlDef{I::MemoKey, "MemoKey", 2, K::FlatButton, "MR", 3940, 5900, 300, 300, Arial(6.75, true), kBlack, kKeyFace, 31, false, 0, "", Named("memória: recuperar")},
  ControlDef{I::MemoKey, "MemoKey", 3, K::FlatButton, "MC", 3940, 5510, 300, 300, Arial(6.75, true), kBlack, kKeyFace, 32, false, 0, "", Named("memória: limpar")},

  // display
  ControlDef{I::Readout, "Readout", -1, K::Label, "0.", 840, 3940, 3060, 495, Arial(18, false), kCyan, kNone, 2, false, 19, "", Described("visor", RightAligned())},
  ControlDef{I::Label1, "Label1", -1, K::Label, "", 1920, 4320, 975, 255, W, kCyan, kNone, 1, false, 20, "", Named("erro", Described("indicador de erro"))},
  ControlDef{I::lblmemoflag, "lblmemoflag", -1, K::Label, "", 720, 4320, 255, 255, W, kCyan, kNone, 3, false, 18, "", Named("memória", Described("indicador de memória"))},
  ControlDef{I::Label7, "Label7", -1, K::Label, "10 digit  Calc", 3195, 3120, 705, 180, Arial(6, false), 0xE0E0E0, 0x686868, 53, false, 2, "",
             Named("calculadora de dez dígitos", BorderedToFit())},

  // paper tape
  ControlDef{I::Text1, "Text1", -1, K::TextBox, "", 1320, 2155, 1420, 350, Arial(6.75, false), kBlack, kPaperColour, 15, true, 0, "", Named("fita de papel")},
  ControlDef{I::Image2, "Image2", -1, K::Roller, "", 1320, 2835, 1395, 375, W, kBlack, kNone, -1, false, 14, "roller.png"},
  // the scissors sign, drawn as a picture since the symbol font is not at hand
  ControlDef{I::cmdcut, "cmdcut", -1, K::FlatButton, "", 480, 5160, 320, 210, Wingdings(8.25), kBlack, kKeyFace, 46, true, 0, "scissors.png", Named("cortar papel")},
  ControlDef{I::cmdavanca, "cmdavanca", -1, K::FlatButton, "", 880, 5160, 320, 210, Wingdings(8.25), kBlack, kKeyFace, 47, true, 0, "arrow_up.png", Repeating(Named("avançar papel"))},
  ControlDef{I::cmdvolta, "cmdvolta", -1, K::FlatButton, "", 1280, 5160, 320, 210, Wingdings(8.25), kBlack, kKeyFace, 48, true, 0, "arrow_down.png", Repeating(Named("rolar papel para trás"))},
  ControlDef{I::cmdnote, "cmdnote", -1, K::FlatButton, "note", 1710, 5140, 735, 240, Arial(8.25, false), kBlack, kKeyFace, 55, true, 0, "", Named("exportar fita para o editor")},
  ControlDef{I::CopyButton, "CopyButton", -1, K::FlatButton, "copy", 510, 5510, 700, 300, Arial(8.25, false), kBlack, kKeyFace, 35, false, 0, "",
             Named("copiar visor", ToolTip("Copiar para área de transferência"))},
  ControlDef{I::Timer1, "Timer1", -1, K::Timer, "", 0, 0, 0, 0, W, kBlack, kNone, -1, false, 0, ""},
  ControlDef{I::Line1, "Line1", -1, K::Line, "", 1440, 3240, 1200, 0, W, 0x404040, kNone, -1, false, 8, ""},

  // switches: knobs, click zones and legends; the option buttons lie outside the client area
  ControlDef{I::Image4, "Image4", -1, K::Picture, "", 980, kKnobTopTwips, 150, 180, W, kBlack, kNone, -1, false, 7, "knob.png"},
  ControlDef{I::Label6, "Label6", -1, K::Label, "Printer  on  off", 495, 4980, 960, 135, Arial(6, true), kLegend, kNone, 52, false, 3, "", Named("impressora")},
  ControlDef{I::Label4, "Label4", 4, K::Label, "", 960, 4800, 135, 255, W, kBlack, kNone, 50, false, 5, "", Named("impressora ligada", Described("interruptor da impressora"))},
  ControlDef{I::Label4, "Label4", 5, K::Label, "", 1080, 4800, 135, 255, W, kBlack, kNone, 51, false, 4, "", Named("impressora desligada", Described("interruptor da impressora"))},
  ControlDef{I::Image3, "Image3", -1, K::Picture, "", 2440, kKnobTopTwips, 150, 180, W, kBlack, kNone, -1, false, 13, "knob.png"},
  ControlDef{I::Label3, "Label3", -1, K::Label, "0.    .00   .0000", 2220, 4980, 855, 135, Arial(6, false), kLegend, kNone, 42, false, 12, "", Named("casas decimais")},
  ControlDef{I::Label4, "Label4", 0, K::Label, "", 2280, 4800, 135, 375, W, kBlack, kNone, 43, false, 11, "", Named("nenhuma casa decimal", Described("seletor de casas decimais"))},
  ControlDef{I::Label4, "Label4", 1, K::Label, "", 2440, 4800, 135, 375, W, kBlack, kNone, 44, false, 10, "", Named("duas casas decimais", Described("seletor de casas decimais"))},
  ControlDef{I::Label4, "Label4", 2, K::Label, "", 2640, 4800, 135, 375, W, kBlack, kNone, 45, false, 9, "", Named("quatro casas decimais", Described("seletor de casas decimais"))},
  ControlDef{I::Label4, "Label4", 3, K::Label, "", 0, 2280, 135, 375, W, kBlack, kNone, 49, false, 6, ""},
  ControlDef{I::Option1, "Option1", 0, K::OptionButton, "", 6360, 120, 255, 210, W, kBlack, 0xC0C0C0, 41, true, 0, "", Named("duas casas decimais")},
  ControlDef{I::Option1, "Option1", 1, K::OptionButton, "", 6915, 120, 195, 210, W, kBlack, 0xC0C0C0, 40, true, 0, "", Named("quatro casas decimais")},
  ControlDef{I::Option1, "Option1", 2, K::OptionButton, "", 7680, 120, 255, 210, W, kBlack, 0xC0C0C0, 39, true, 0, "", Named("nenhuma casa decimal")},
  ControlDef{I::Label2, "Label2", 0, K::Label, "0,00", 6645, 90, 255, 255, Arial(6.75, false), kBlack, kNone, 38, false, 15, ""},
  ControlDef{I::Label2, "Label2", 1, K::Label, "0,0000", 7170, 90, 495, 255, Arial(6.75, false), kBlack, kNone, 37, false, 16, ""},
  ControlDef{I::Shape1, "Shape1", -1, K::Shape, "", 6255, 15, 2175, 330, W, kBlack, kNone, -1, false, 17, ""},

  // window keys and areas
  ControlDef{I::cmdoff, "cmdoff", -1, K::FlatButton, "Off", 3540, 5140, 735, 240, W, kBlack, kDigitFace, 36, true, 0, "", Named("desligar")},
  ControlDef{I::Command1, "Command1", -1, K::SystemButton, "Command1", 7200, 2280, 375, 495, W, kBlack, kNone, 0, true, 0, "", Named("desligar")},
  ControlDef{I::Label5, "Label5", -1, K::Label, "", 3120, 2640, 855, 735, W, kBlack, kNone, 56, false, 1, "",
             Named("sobre a calculadora", Pointer({"hand.png", 9, 1}))},
  ControlDef{I::Image1, "Image1", -1, K::Picture, "", 0, 0, kSkinWidthTwips, kSkinHeightTwips, W, kBlack, kNone, -1, false, 21, "face.png"},
};
// clang-format on
constexpr std::size_t kRows = kMainWindow.size();
// Ties the table to kControlRows, the size front ends give their widget arrays: adding or dropping
// a row fails to compile until the header's count follows.
static_assert(kRows == kControlRows);

// The row number of every control by its id and index: control arrays here run from 0 to 9.
constexpr int kMaxIndex = 9;
// Grid of row numbers by id and by index + 1, so slot 0 holds a single control (index -1) and
// slots 1 to 10 hold array members 0 to 9. Example: the first row, NumKey(7), stores 0 at
// [NumKey][8]; Decimal, a single control at row 10, stores 10 at [Decimal][0].
constexpr auto kRowOf = [] {
  std::array<std::array<std::int8_t, kMaxIndex + 2>, platform::kControlIds> rows{};
  // Every slot starts at -1, which RowNumber returns for an id and index that no row has.
  for (auto& byIndex : rows) byIndex.fill(-1);
  for (std::size_t k = 0; k < kRows; ++k) {
    const ControlDef& def = kMainWindow[k];
    // Where two rows shared an id and index, the later row's number would be the one left here.
    rows[static_cast<std::size_t>(def.id)][static_cast<std::size_t>(def.index + 1)] = static_cast<std::int8_t>(k);
  }
  return rows;
}();
// Guards the grid: each index must lie in -1..9 so that index + 1 fits the 11 slots, and fewer
// than 128 rows keep every row number within an int8_t cell.
static_assert(
    [] {
      for (const ControlDef& def : kMainWindow) {
        if (def.index < -1 || def.index > kMaxIndex) return false;
      }
      return kRows < 128;
    }(),
    "every row has a number in kRowOf");

// What changes at every key, from the bottom up: the error and memory labels lie over the
// display, which paints the glass beneath its figures itself.
constexpr std::array kLive = {I::Readout, I::Label1, I::lblmemoflag, I::Image2, I::Text1};

// The stacking layer of a row, bottom first: the drawn controls by their stacking order (the
// skin has the highest), the windowed controls above them, what changes at every key on top.
constexpr int Layer(const ControlDef& def) {
  // Example: Readout, first in kLive, gets 2000 and Text1 gets 2004, above every windowed control
  // at 1000. A drawn control of stack s gets 100 - s, so the skin Image1 (stack 21) gets 79 and
  // sorts below Label5 (stack 1) at 99.
  for (std::size_t k = 0; k < kLive.size(); ++k) {
    if (def.id == kLive[k]) return 2000 + static_cast<int>(k);
  }
  // The table's drawn stacks run from 1 to 21, so their layers 79 to 99 stay under the windowed
  // 1000.
  return def.stack == 0 ? 1000 : 100 - def.stack;
}

// The rows that pass `keep`, sorted by `key` and, where keys are equal, in table order.
template <std::size_t N, typename Keep, typename Key>
constexpr std::array<const ControlDef*, N> SortedRows(Keep keep, Key key) {
  // N must equal the number of rows keep passes: more rows would write past the array during
  // constant evaluation and fail the build, fewer would leave trailing null pointers. Both callers
  // size N by exactly that count.
  std::array<const ControlDef*, N> rows{};
  std::size_t n = 0;
  for (const ControlDef& def : kMainWindow) {
    if (!keep(def)) continue;
    // insertion sort: stable, and there are only a few dozen rows
    std::size_t at = n++;
    // The strict > stops at an equal key, so rows with the same key stay in table order. For
    // example, the Operator keys and the other windowed buttons all share layer 1000 and keep
    // their table order.
    while (at > 0 && key(*rows[at - 1]) > key(def)) {
      rows[at] = rows[at - 1];
      --at;
    }
    rows[at] = &def;
  }
  return rows;
}

// Every row is kept, so the array is full and lists all rows bottom first.
constexpr auto kStacking =
    SortedRows<kRows>([](const ControlDef&) { return true; }, [](const ControlDef& d) { return Layer(d); });

// By FocusOf, only flat and system buttons, option buttons and the paper take the focus; labels,
// pictures, the roller, the line, the shape and the timer never do.
constexpr bool TakesFocus(const ControlDef& def) { return FocusOf(def) != Focus::None; }
// Counted first so that kTabOrder has exactly one slot per focusable row and no null entries.
constexpr std::size_t kFocusable = [] {
  std::size_t n = 0;
  for (const ControlDef& def : kMainWindow) n += TakesFocus(def) ? 1 : 0;
  return n;
}();
// This order also holds keys that take the focus only from the program, such as Operator(5) at tab
// index 54. Command1, at tab index 0, comes first.
constexpr auto kTabOrder = SortedRows<kFocusable>([](const ControlDef& d) { return TakesFocus(d); },
                                                  [](const ControlDef& d) { return d.tabIndex; });

// A linear search over the table, used only by the static_assert below at compile time.
constexpr bool HasRow(ControlId id, std::int16_t index) {
  for (const ControlDef& def : kMainWindow) {
    if (def.id == id && def.index == index) return true;
  }
  return false;
}
// Every id listed must have a row with index -1, so Row(id) with its default index finds a row for
// each of them instead of aborting.
static_assert(
    [] {
      for (ControlId id :
           {ControlId::Readout, ControlId::Label1, ControlId::lblmemoflag, ControlId::Label7, ControlId::Text1,
            ControlId::Image2, ControlId::cmdavanca, ControlId::cmdvolta, ControlId::cmdcut, ControlId::cmdnote,
            ControlId::CopyButton, ControlId::Timer1, ControlId::Line1, ControlId::Image4, ControlId::Image3,
            ControlId::cmdoff, ControlId::Command1, ControlId::Label5, ControlId::Image1}) {
        if (!HasRow(id, -1)) return false;
      }
      return true;
    }(),
    "every single control has its row");

}  // namespace

// The span views the static table, so it stays valid for the whole run of the program.
std::span<const ControlDef> MainWindowControls() { return kMainWindow; }

// Looks the row up again by id and index rather than by address, so a copy of a row gets the same
// number as the table's own row.
std::size_t RowNumber(const ControlDef& def) { return static_cast<std::size_t>(RowNumber({def.id, def.index})); }

int RowNumber(platform::ControlRef control) {
  const auto id = static_cast<std::size_t>(control.id);
  // Out-of-range ids and indexes return -1 before the grid is read, so any ControlRef is accepted;
  // for example, NumKey with index 10 gives -1.
  if (id >= kRowOf.size() || control.index < -1 || control.index > kMaxIndex) return -1;
  return kRowOf[id][static_cast<std::size_t>(control.index + 1)];
}

const ControlDef* FindRow(platform::ControlRef control) {
  // Maps RowNumber's -1 to nullptr and any other number to the address of that row in the static
  // table.
  const int row = RowNumber(control);
  return row < 0 ? nullptr : &kMainWindow[static_cast<std::size_t>(row)];
}

// Compares the table's name text, not the id, and returns the first row matching both name and
// index; the Label4 rows share one name and differ only by index, 0 to 5.
const ControlDef* FindControl(std::string_view name, std::int16_t index) {
  for (const ControlDef& def : kMainWindow) {
    if (def.name == name && def.index == index) return &def;
  }
  return nullptr;
}

// Resolves Face::Window to the window font first, then passes only the size in points on, so face
// and weight do not change the pixel size.
int FontPixels(const FontDef& def, double ratio) { return FontPixels(ResolvedFont(def).points, ratio); }

const ControlDef& Row(ControlId id, std::int16_t index) {
  if (const ControlDef* def = FindRow({id, index})) return *def;
  // every control the program looks up by id has its row (checked where the table is
  // compiled); an index outside a control array is a programming error
  std::abort();
}

// Puts the title and subtitle on consecutive lines, then a blank line before the body, matching
// the blank lines that already part the body's paragraphs.
std::string AboutReaderText() {
  std::string text(kAboutTitle);
  text += '\n';
  text += kAboutSubtitle;
  text += "\n\n";
  text += kAboutBody;
  return text;
}

// Both spans view constexpr arrays of pointers into kMainWindow, so the pointers stay valid as
// long as the program runs.
std::span<const ControlDef* const> StackingOrder() { return kStacking; }

std::span<const ControlDef* const> TabOrder() { return kTabOrder; }

}  // namespace windowdef
