#pragma once

#include <QObject>
#include <functional>

#include "window/shortcuts.h"

class QWidget;

namespace shell {

/// Sees every key press meant for the window or any of its controls before the key preview
/// does: a chord of the shortcut table runs its shortcut and goes no further, so that the
/// character a chord may also type (Ctrl+M types a carriage return) is never typed.
class ShortcutKeys : public QObject {
 public:
  ShortcutKeys(std::function<void(const windowdef::Shortcut&)> run, QObject* parent);

  /// Watches the widget and all its children; watch after the key preview, so that this filter
  /// sees each key first.
  void Watch(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(const windowdef::Shortcut&)> run_;
};

}  // namespace shell
