#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/ports.h"
#include "window/controller.h"

namespace shell {

/// The window's side of the controller, done with Qt: the controls by name and index, focus
/// moves to their widgets, and the keystrokes the engine queues posted to the window as key
/// events, so that they come through the key preview after the current handler returns, in
/// order with the user's keys.
class WindowPorts final : public windowdef::KeyQueue {
 public:
  explicit WindowPorts(QWidget* window) : window_(window) {}

  /// Makes a control reachable by its name and index.
  void Register(const platform::ControlRef& control, QWidget* widget);
  /// Returns a control's widget, or nullptr.
  QWidget* Widget(const platform::ControlRef& control) const;

  /// Gives a control's widget the focus.
  void MoveFocus(const platform::ControlRef& control);
  /// Posts u'\t' as the Tab key and every other unit as a typed key.
  void Post(char16_t unit) override;

 private:
  QWidget* window_;
  struct KeyHash {
    std::size_t operator()(const std::pair<std::string, int>& key) const {
      return std::hash<std::string>{}(key.first) * 31 + static_cast<std::size_t>(key.second);
    }
  };
  // looked up at every key that moves the focus: hashed, not searched
  std::unordered_map<std::pair<std::string, int>, QPointer<QWidget>, KeyHash> widgets_;
  // the control the focus was moved to last: most keys move it to the same one again
  platform::ControlRef focused_;
  QPointer<QWidget> focusedWidget_;
};

}  // namespace shell
