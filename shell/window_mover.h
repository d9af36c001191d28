#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace shell {

/// Moves a frameless window when a mouse button is pressed on the widget it watches: it asks
/// the window system for an interactive move, and where none is offered the window follows the
/// pointer until the button is released.
class WindowMover : public QObject {
 public:
  /// Watches `handle` (the skin picture) and moves `window`.
  WindowMover(QWidget* handle, QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  bool following_ = false;
  QPoint grab_;  // pointer position relative to the window's top-left corner
};

}  // namespace shell
