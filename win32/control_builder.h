#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "win32/dpi_layout.h"
#include "win32/flat_button.h"
#include "win32/gdi.h"
#include "win32/tape_view.h"
#include "window/controls.h"

namespace tape {
class Tape;
}

namespace win32 {

/// Builds the main window's own controls from the window's table (windowdef), in the table's
/// stacking order: every button as a key of the window's class (FlatButton), the paper as a
/// TapeView. Keeps them and what the keys share, places them again for another dots per inch,
/// gives them their tool tips once the window is on the screen and finds a control's window by
/// name and index. Every click goes to `onClick` with the control's row.
class ControlBuilder {
 public:
  using OnClick = std::function<void(const windowdef::ControlDef&)>;
  /// `onPaperFocus` is told when the paper takes the focus; `getObject` answers WM_GETOBJECT
  /// for a key's window (screen readers).
  ControlBuilder(OnClick onClick, std::function<void()> onPaperFocus,
                 std::function<LRESULT(const windowdef::ControlDef&, WPARAM, LPARAM)> getObject);
  ControlBuilder(const ControlBuilder&) = delete;
  ControlBuilder& operator=(const ControlBuilder&) = delete;

  /// Makes the controls on `main` at the layout given last; the focus starts on the first
  /// control of the tab order.
  void Build(HWND main, HINSTANCE instance);
  /// Whether the controls are made.
  bool built() const { return !buttons_.empty(); }
  /// Draws and places the controls from here on as `layout` says (kept by the caller), the
  /// paper showing `tape`.
  void UseLayout(DpiLayout& layout, const tape::Tape& tape);
  /// Gives the keys that have one their tool tip, in a tool tip window made on the first.
  void AddToolTips(HWND main, HINSTANCE instance);

  /// Returns the window of a control by name and index, or nullptr.
  HWND control(std::string_view name, std::int16_t index = -1) const;
  /// Returns the paper, or nullptr before the controls are made.
  TapeView* paper() const { return paper_.get(); }
  /// Returns the tool tip window, or nullptr before it is made.
  HWND toolTip() const { return toolTip_.get(); }
  /// What every key shares; its `tabbing` is true while a Tab step moves the focus.
  KeyShared& keys() { return keys_; }

 private:
  OnClick onClick_;
  std::function<void()> onPaperFocus_;
  KeyShared keys_;
  std::vector<std::unique_ptr<FlatButton>> buttons_;  // the windowed controls but the paper
  std::unique_ptr<TapeView> paper_;
  Window toolTip_;
};

}  // namespace win32
