#include "window/screen_reader.h"

#include "tape/tape.h"

namespace windowdef {

bool ShownToScreenReaders(const ControlDef& def) {
  const bool inside = def.left >= 0 && def.top >= 0 && def.left + def.width <= kClientWidthTwips &&
                      def.top + def.height <= kClientHeightTwips;
  const bool says = !def.extras.accessibleName.empty() || !def.caption.empty();
  return inside && says;
}

ReaderRole ReaderRoleOf(const ControlDef& def) {
  switch (def.kind) {
    case ControlKind::FlatButton:
    case ControlKind::SystemButton: return ReaderRole::Button;
    case ControlKind::TextBox: return ReaderRole::Paper;
    case ControlKind::Label:
      if (def.id == ControlId::Label5) return ReaderRole::Button;
      if (def.id == ControlId::Label4) return def.index == 3 ? ReaderRole::Other : ReaderRole::Choice;
      return !def.extras.accessibleName.empty() && !def.caption.empty() ? ReaderRole::Legend : ReaderRole::Text;
    default: return ReaderRole::Other;
  }
}

bool ChoiceSelected(const ControlDef& zone, const tape::Tape& tape) {
  if (zone.id != ControlId::Label4) return false;
  // the zones as tape::Label4_Click takes them: 0-2 the decimal switch, 4 and 5 the printer's
  switch (zone.index) {
    case 0: return tape.setting().places() == tape::Places::Whole;
    case 1: return tape.setting().places() == tape::Places::Two;
    case 2: return tape.setting().places() == tape::Places::Four;
    case 4: return tape.PrinterOn();
    case 5: return !tape.PrinterOn();
    default: return false;
  }
}

std::string_view ReaderName(const ControlDef& def, std::string_view caption) {
  return def.extras.accessibleName.empty() ? caption : def.extras.accessibleName;
}

}  // namespace windowdef
