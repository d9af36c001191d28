#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

#include "platform/ports.h"
#include "window/controller.h"
#include "window/controls.h"

namespace shell {

/// The window's side of the controller, done with Qt: the controls' widgets by row of the control
/// table, focus moves to them, and the keystrokes the engine queues posted to the window as key
/// events, so that they come through the key preview after the current handler returns, in
/// order with the user's keys.
class WindowPorts final : public windowdef::KeyQueue {
 public:
  explicit WindowPorts(QWidget* window) : window_(window) {}

  /// Makes a control's widget reachable by its row.
  void Register(const windowdef::ControlDef& def, QWidget* widget);
  /// Returns a control's widget, or nullptr.
  QWidget* Widget(const windowdef::ControlDef& def) const;
  QWidget* Widget(platform::ControlRef control) const;

  /// Gives a control's widget the focus.
  void MoveFocus(platform::ControlRef control);
  /// Posts u'\t' as the Tab key and every other unit as a typed key.
  void Post(char16_t unit) override;

 private:
  QWidget* window_;
  // at the control's row number
  std::array<QPointer<QWidget>, windowdef::kControlRows> widgets_;
  // the control the focus was moved to last: most keys move it to the same one again
  platform::ControlRef focused_;
  QPointer<QWidget> focusedWidget_;
};

}  // namespace shell
