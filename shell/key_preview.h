#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "window/controller.h"

class QKeyEvent;
class QWidget;

namespace shell {

/// The window's key preview: it sees every key event meant for the window or any of its
/// controls before the control does. A press that is a chord of the shortcut table runs its
/// shortcut and goes no further, so that the character a chord may also type (Ctrl+M types a
/// carriage return) is never typed; every other key event goes to the window's key route
/// (windowdef::Controller::Key). What the route takes never reaches the focused control; Tab
/// keys and what the route passes on go on as Qt sends them.
class KeyPreview : public QObject {
 public:
  using OnKey = std::function<windowdef::WindowAction(const windowdef::KeyEvent&)>;
  using OnShortcut = std::function<void(const windowdef::Shortcut&)>;
  KeyPreview(OnKey onKey, OnShortcut onShortcut, QObject* parent);

  /// Watches the widget and all its children.
  void Watch(QWidget* window);

  /// Returns the character code a key press types: Enter and Return 13, Backspace 8, else the
  /// first UTF-16 unit of its text; nothing for a key that types no character.
  static std::optional<char16_t> CharacterOf(const QKeyEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  OnKey onKey_;
  OnShortcut onShortcut_;
};

}  // namespace shell
