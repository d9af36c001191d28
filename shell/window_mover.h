#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;
class QWindow;

namespace shell {

/// Moves a frameless window when a mouse button is pressed on the widget it watches: it asks
/// the window system for an interactive move, and where none is offered the window follows the
/// pointer until the button is released. A release always ends the move.
class WindowMover : public QObject {
 public:
  /// Watches `handle` (a picture of the skin) and moves `window`. Where `grips` is given, only a
  /// press at a point of `handle` for which it returns true moves the window.
  WindowMover(QWidget* handle, QWidget* window, std::function<bool(QPoint)> grips = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

  /// Asks the window system to move `window` with the pointer until the left button is
  /// released; returns false where it offers no such move.
  virtual bool StartSystemMove(QWindow& window);
  /// Tells the window system to give up a move it was asked for: the button was released
  /// before it could see that.
  virtual void CancelSystemMove(QWindow& window, QPoint globalPointer);

 private:
  QWidget* window_;
  std::function<bool(QPoint)> grips_;
  bool following_ = false;   // the window follows the pointer here
  bool handedOver_ = false;  // the window system was asked to move the window
  QPoint grab_;              // pointer position relative to the window's top-left corner
};

}  // namespace shell
