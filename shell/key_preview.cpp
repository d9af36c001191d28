/*
 * Filters the key events of the window and its controls. A press that forms a chord in the
 * shortcut table runs the shortcut and is swallowed. Every other press or release becomes a
 * windowdef::KeyEvent for onKey_, whose answer decides whether Qt still delivers the event.
 */
#include "shell/key_preview.h"

#include <QKeyEvent>
#include <QWidget>

#include "shell/key_chord.h"

namespace shell {

KeyPreview::KeyPreview(OnKey onKey, OnShortcut onShortcut, QObject* parent)
    : QObject(parent), onKey_(std::move(onKey)), onShortcut_(std::move(onShortcut)) {}

void KeyPreview::Watch(QWidget* window) {
  window->installEventFilter(this);
  // Only the children that exist now are watched; a control created later gets no filter unless
  // Watch runs again.
  for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(this);
}

std::optional<char16_t> KeyPreview::CharacterOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return u'\r';
    case Qt::Key_Backspace: return u'\b';
    default: break;
  }
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  // Only the first UTF-16 unit is kept, so a character outside the Basic Multilingual Plane yields
  // its high surrogate.
  return static_cast<char16_t>(text.at(0).unicode());
}

bool KeyPreview::eventFilter(QObject*, QEvent* event) {
  using windowdef::KeyEvent;
  using K = windowdef::WindowAction::Kind;
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  KeyEvent routed;
  if (event->type() == QEvent::KeyRelease) {
    routed.stroke = KeyEvent::Stroke::Release;
    // A release carries its character but no key, and is never checked against the shortcut table.
    if (!key->text().isEmpty()) routed.character = static_cast<char16_t>(key->text().at(0).unicode());
  } else {
    if (const std::optional<windowdef::Chord> chord = ChordOf(*key)) {
      if (const windowdef::Shortcut* shortcut = windowdef::FindShortcut(*chord)) {
        if (onShortcut_) onShortcut_(*shortcut);
        return true;
      }
    }
    switch (key->key()) {
      case Qt::Key_Escape: routed.key = KeyEvent::Key::Escape; break;
      case Qt::Key_Tab: routed.key = KeyEvent::Key::Tab; break;
      case Qt::Key_Backtab: routed.key = KeyEvent::Key::Backtab; break;
      default: routed.character = CharacterOf(*key); break;
    }
  }
  switch (onKey_(routed).kind) {
    case K::PassOn: return false;
    // the window has moved the focus the way the controller said
    case K::TabForward:
    // The press is swallowed because the window has already moved the focus; the matching release
    // still reaches Qt.
    case K::TabBackward: return event->type() == QEvent::KeyPress;
    default: return true;
  }
}

}  // namespace shell
