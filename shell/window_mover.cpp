#include "shell/window_mover.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <cstring>

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#define BIVOR_X11_MOVE_CANCEL 1
#endif

namespace shell {

WindowMover::WindowMover(QWidget* handle, QWidget* window, std::function<bool(QPoint)> grips)
    : QObject(handle), window_(window), grips_(std::move(grips)) {
  handle->installEventFilter(this);
}

bool WindowMover::StartSystemMove(QWindow& window) { return window.startSystemMove(); }

void WindowMover::CancelSystemMove(QWindow& window, QPoint globalPointer) {
#ifdef BIVOR_X11_MOVE_CANCEL
  // Qt offers no way to call off the move it asked for; on X11 it is one client message to the
  // window manager (_NET_WM_MOVERESIZE_CANCEL), sent the way Qt sent the request.
  const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return;
  static constexpr char kName[] = "_NET_WM_MOVERESIZE";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
  if (atom == nullptr) return;
  const xcb_atom_t moveResize = atom->atom;
  std::free(atom);
  if (moveResize == XCB_ATOM_NONE) return;  // no window manager ever offered a move
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (screen == nullptr) return;
  const QPoint at = globalPointer * window.devicePixelRatio();
  xcb_client_message_event_t message;
  std::memset(&message, 0, sizeof message);
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window.winId());
  message.type = moveResize;
  message.data.data32[0] = static_cast<std::uint32_t>(at.x());
  message.data.data32[1] = static_cast<std::uint32_t>(at.y());
  message.data.data32[2] = 11;  // _NET_WM_MOVERESIZE_CANCEL
  message.data.data32[3] = XCB_BUTTON_INDEX_1;
  message.data.data32[4] = 1;  // asked for by the application
  xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
#else
  (void)window;
  (void)globalPointer;
#endif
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
      handedOver_ = e->button() == Qt::LeftButton && handle != nullptr && StartSystemMove(*handle);
      following_ = !handedOver_;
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
      // Once the window system's move has begun it holds the pointer and sees the release
      // itself. A release that comes here came first (a quick click, or a press handled a
      // little late): the window system, asked to move the window with a button already up,
      // would go on moving it with the pointer until the next click.
      QWindow* handle = window_->windowHandle();
      if (handedOver_ && handle != nullptr) CancelSystemMove(*handle, e->globalPosition().toPoint());
      handedOver_ = false;
      following_ = false;
      return true;
    }
    default: return false;
  }
}

}  // namespace shell
