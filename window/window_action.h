#pragma once

#include <cstdint>

#include "window/paste.h"

namespace windowdef {

/// What is left for the window once the controller has run a click, a key, a shortcut or a
/// paper-menu choice: the one answer each of them gives. A front end does it in one place
/// (its Apply) and then shows what changed.
struct WindowAction {
  enum class Kind : std::uint8_t {
    None,          ///< nothing more: the window shows the result
    PassOn,        ///< a key that is not the calculator's: the toolkit goes on with it as it would
    TabForward,    ///< the window moves the focus to the next tab stop
    TabBackward,   ///< the window moves the focus to the previous tab stop
    Close,         ///< the window closes
    About,         ///< the window shows the about box
    PrintTape,     ///< the print dialog for the tape, then PaperMenuClosed
    SaveTape,      ///< the save dialog for the tape, then PaperMenuClosed
    PaperMenu,     ///< the window opens the paper's menu (from the keyboard: at PaperMenuAnchor)
    PasteRefused,  ///< nothing was pasted: the window rings and tells screen readers `refusal`
  };
  Kind kind = Kind::None;
  PasteRefusal refusal = {};  ///< why the paste was refused, for PasteRefused

  constexpr WindowAction() = default;
  constexpr WindowAction(Kind k) : kind(k) {}  // NOLINT(google-explicit-constructor): a kind alone is an action
  constexpr WindowAction(PasteRefusal why) : kind(Kind::PasteRefused), refusal(why) {}  // NOLINT
  constexpr bool operator==(const WindowAction&) const = default;
};

}  // namespace windowdef
