#pragma once

#include <string_view>

#include "window/controls.h"

namespace tape {
class Tape;
}

namespace windowdef {

/// Whether screen readers are shown the control: only what a sighted user finds in the window,
/// a control wholly inside the client area that says something (a name of its own or a
/// caption). The controls placed outside the window (the focus holder Operator(5), the option
/// buttons, Command1), the pictures, the lines and the zone that selects nothing are not.
bool ShownToScreenReaders(const ControlDef& def);

/// Whether screen readers are shown the control while it shows `caption`: what
/// ShownToScreenReaders lets through, but an indicator (the error and memory labels, text named
/// by what it indicates) only while it is lit, its caption more than blanks.
bool ShownToScreenReadersNow(const ControlDef& def, std::string_view caption);

/// What a control is to a screen reader.
enum class ReaderRole {
  Button,  ///< pressed as the mouse clicks it: the keys and the name plate's zone
  Choice,  ///< one position of a switch, selected or not (the zones of Label4 but Label4(3))
  Text,    ///< text whose value is what it shows: the display and its indicators
  Legend,  ///< lettering with a name of its own, read by the name alone
  Paper,   ///< read-only multi-line text holding the tape
  Other,   ///< nothing a screen reader is shown
};

/// Returns what a control is to a screen reader. A label with a name of its own and a caption
/// in the table is lettering on the face (the switches' legends, the model plate); an indicator
/// has a name but no caption, since what it shows comes and goes and is read.
ReaderRole ReaderRoleOf(const ControlDef& def);

/// Returns a control's name for screen readers: the table's name, or the caption it shows now.
std::string_view ReaderName(const ControlDef& def, std::string_view caption);

}  // namespace windowdef
