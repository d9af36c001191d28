#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

namespace shell {

/// Moves a frameless window when a mouse button is pressed on the widget it watches: it asks
/// the window system for an interactive move, and where none is offered the window follows the
/// pointer until the button is released.
class WindowMover : public QObject {
 public:
  /// Watches `handle` (a picture of the skin) and moves `window`. Where `grips` is given, only a
  /// press at a point of `handle` for which it returns true moves the window.
  WindowMover(QWidget* handle, QWidget* window, std::function<bool(QPoint)> grips = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  std::function<bool(QPoint)> grips_;
  bool following_ = false;
  QPoint grab_;  // pointer position relative to the window's top-left corner
};

}  // namespace shell
