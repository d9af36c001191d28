#pragma once

#include <QObject>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace shell {

/// The window's key preview: it sees every key press meant for the window or any of its
/// controls before the control does. A typed character goes to the character handler and
/// never on to the focused control, so the space bar and letters click nothing; Esc goes to
/// the cancel handler; Tab keys go on to move the focus.
class KeyPreview : public QObject {
 public:
  KeyPreview(std::function<void(char16_t)> onCharacter, std::function<void()> onCancel,
             QObject* parent);

  /// Watches the widget and all its children.
  void Watch(QWidget* window);

  /// Returns the character code a key press types: Enter and Return 13, Backspace 8, else the
  /// first UTF-16 unit of its text; nothing for a key that types no character.
  static std::optional<char16_t> CharacterOf(const QKeyEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(char16_t)> onCharacter_;
  std::function<void()> onCancel_;
};

}  // namespace shell
