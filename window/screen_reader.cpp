/*
 * Decides which controls screen readers are shown and how they read them: ShownToScreenReaders
 * checks place and text, ShownToScreenReadersNow adds the live caption for indicators, and
 * ReaderRoleOf picks a role from kind and id, asking the switch table about Label4 zones.
 */
#include "window/screen_reader.h"

#include "window/switches.h"

#include "tape/tape.h"

namespace windowdef {

bool ShownToScreenReaders(const ControlDef& def) {
  const bool says = !def.extras.accessibleName.empty() || !def.caption.empty();
  return InsideClientArea(def) && says;
}

bool ShownToScreenReadersNow(const ControlDef& def, std::string_view caption) {
  if (!ShownToScreenReaders(def)) return false;
  const bool indicator = ReaderRoleOf(def) == ReaderRole::Text && def.caption.empty();
  // A Text label with no caption in the table counts as an indicator and is shown only while its
  // caption has a non-blank character: "   " hides it, " M" shows it.
  return !indicator || caption.find_first_not_of(' ') != std::string_view::npos;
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
