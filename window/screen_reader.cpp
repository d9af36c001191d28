#include "window/screen_reader.h"

#include "window/switches.h"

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
      if (def.id == ControlId::Label4) return SwitchOf(def) == Switch::None ? ReaderRole::Other : ReaderRole::Choice;
      return !def.extras.accessibleName.empty() && !def.caption.empty() ? ReaderRole::Legend : ReaderRole::Text;
    default: return ReaderRole::Other;
  }
}

std::string_view ReaderName(const ControlDef& def, std::string_view caption) {
  return def.extras.accessibleName.empty() ? caption : def.extras.accessibleName;
}

}  // namespace windowdef
