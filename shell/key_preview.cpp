#include "shell/key_preview.h"

#include <QKeyEvent>
#include <QWidget>

namespace shell {

KeyPreview::KeyPreview(std::function<void(char16_t)> onCharacter, std::function<void()> onCancel,
                       QObject* parent)
    : QObject(parent), onCharacter_(std::move(onCharacter)), onCancel_(std::move(onCancel)) {}

void KeyPreview::Watch(QWidget* window) {
  window->installEventFilter(this);
  for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(this);
}

std::optional<char16_t> KeyPreview::CharacterOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return u'\r';
    case Qt::Key_Backspace:
      return u'\b';
    default:
      break;
  }
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  return static_cast<char16_t>(text.at(0).unicode());
}

bool KeyPreview::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::KeyRelease) {
    // a release follows a press that was taken here; no control acts on it alone
    return !static_cast<QKeyEvent*>(event)->text().isEmpty();
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Escape:
      onCancel_();
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return false;
    default:
      break;
  }
  const std::optional<char16_t> code = CharacterOf(*key);
  if (!code) return false;
  onCharacter_(*code);
  return true;
}

}  // namespace shell
