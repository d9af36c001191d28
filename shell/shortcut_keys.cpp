/*
 * Runs a shortcut from the table whenever a key press in a watched widget forms one of its chords,
 * and swallows that press; every other event passes on untouched.
 */
#include "shell/shortcut_keys.h"

#include <QKeyEvent>
#include <QWidget>

#include "shell/key_chord.h"

namespace shell {

ShortcutKeys::ShortcutKeys(std::function<void(const windowdef::Shortcut&)> run, QObject* parent)
    : QObject(parent), run_(std::move(run)) {}

void ShortcutKeys::Watch(QWidget* window) {
  window->installEventFilter(this);
  // Only the children that exist now are watched; a control added later is not filtered.
  for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool ShortcutKeys::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const std::optional<windowdef::Chord> chord = ChordOf(*static_cast<QKeyEvent*>(event));
  const windowdef::Shortcut* shortcut = chord ? windowdef::FindShortcut(*chord) : nullptr;
  if (shortcut == nullptr) return false;
  run_(*shortcut);
  return true;
}

}  // namespace shell
