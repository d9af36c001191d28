#include "shell/window_mover.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace shell {

WindowMover::WindowMover(QWidget* handle, QWidget* window, std::function<bool(QPoint)> grips)
    : QObject(handle), window_(window), grips_(std::move(grips)) {
  handle->installEventFilter(this);
}

bool WindowMover::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (grips_ && !grips_(e->position().toPoint())) return false;
      QWindow* handle = window_->windowHandle();
      // The window system's move ends on the release of the left button only; a press with
      // another button is followed here.
      following_ = e->button() != Qt::LeftButton || handle == nullptr || !handle->startSystemMove();
      grab_ = e->globalPosition().toPoint() - window_->frameGeometry().topLeft();
      return true;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (following_ && e->buttons() != Qt::NoButton) {
        window_->move(e->globalPosition().toPoint() - grab_);
      }
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->buttons() == Qt::NoButton) following_ = false;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace shell
