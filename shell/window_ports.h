#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <unordered_map>
#include <string>
#include <utility>

#include "platform/ports.h"

namespace shell {

/// What the engine asks of the window, done with Qt: focus moves go to the control's widget,
/// and queued keystrokes are posted to the window as key events, so that they come through the
/// key preview after the current handler returns, in order with the user's keys.
class WindowPorts final : public platform::EnginePorts {
 public:
  explicit WindowPorts(QWidget* window) : window_(window) {}

  /// Makes a control reachable by its name and index.
  void Register(const platform::ControlRef& control, QWidget* widget);
  /// Returns a control's widget, or nullptr.
  QWidget* Widget(const platform::ControlRef& control) const;

  /// Notes where the engine moves the focus; the move itself waits for ApplyFocus.
  void SetFocus(const platform::ControlRef& control) override;
  /// Moves the focus to the control named last since the previous call, if any. The window calls
  /// it when a handler is done: a typed key names its own button and then Operator(5), and only
  /// the last one need take the focus (each move repaints and notifies).
  void ApplyFocus();
  /// Posts "{TAB}" as the Tab key and every other character as a typed key.
  void QueueKeystrokes(std::string_view keys) override;

 private:
  QWidget* window_;
  struct KeyHash {
    std::size_t operator()(const std::pair<std::string, int>& key) const {
      return std::hash<std::string>{}(key.first) * 31 + static_cast<std::size_t>(key.second);
    }
  };
  // looked up twice a key (the key's own button, then Operator(5)): hashed, not searched
  std::unordered_map<std::pair<std::string, int>, QPointer<QWidget>, KeyHash> widgets_;
  QPointer<QWidget> pendingFocus_;
};

}  // namespace shell
