/*
 * Shapes a top-level window to the skin's outline. ShapeWindow makes the native window, applies
 * the shape once, and applies it again on every screen change. At a ratio of 1, ApplyShape sets
 * the plain mask. At any other ratio it tries SetDeviceShape with the outline drawn at that ratio,
 * and if that fails it sets the unscaled mask. SetDeviceShape does real work only where Qt was
 * built with XCB and the shape header exists; otherwise it returns false.
 */
#include "shell/window_shape.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "shell/pictures.h"
#include "window/picture_scale.h"

#if QT_CONFIG(xcb) && __has_include(<xcb/shape.h>)
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
// Defined only when both conditions hold, so the X11 branch of SetDeviceShape is compiled only
// then.
#define BIVOR_X11_SHAPE 1
#endif

namespace shell {
namespace {

void ApplyShape(QWindow& window) {
  const double ratio = window.devicePixelRatio();
  if (windowdef::SameScale(ratio, 1.0)) {
    window.setMask(SkinOutlineAt(1.0));
    return;
  }
  const QRegion device = SkinOutlineAt(ratio);
  // The window's own mask, if one was set at another ratio, would be scaled over the shape.
  if (!window.mask().isEmpty()) window.setMask(QRegion());
  // Fallback: at ratio 2 each window pixel of this mask covers a 2×2 square of device pixels.
  if (!SetDeviceShape(window, device)) window.setMask(SkinOutline());
}

}  // namespace

void ShapeWindow(QWidget& window) {
  (void)window.winId();  // the window system's window, made now if it is not yet
  QWindow* handle = window.windowHandle();
  if (handle == nullptr) return;
  ApplyShape(*handle);
  // The widget is the connection's context object, so the connection ends when the widget is
  // destroyed.
  QObject::connect(handle, &QWindow::screenChanged, &window, [handle] { ApplyShape(*handle); });
}

bool SetDeviceShape(QWindow& window, const QRegion& devicePixels) {
#ifdef BIVOR_X11_SHAPE
  const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return false;
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
  if (shape == nullptr || shape->present == 0) return false;
  std::vector<xcb_rectangle_t> rects;
  rects.reserve(static_cast<std::size_t>(devicePixels.rectCount()));
  for (const QRect& r : devicePixels) {
    // X11 rectangles hold 16-bit signed positions and 16-bit unsigned sizes, so each Qt rectangle
    // is narrowed to fit.
    rects.push_back({static_cast<std::int16_t>(r.x()), static_cast<std::int16_t>(r.y()),
                     static_cast<std::uint16_t>(r.width()), static_cast<std::uint16_t>(r.height())});
  }
  // SET replaces the whole bounding shape with these rectangles; offset (0, 0) puts region pixel
  // (0, 0) at the window's origin, and UNSORTED makes no promise about rectangle order.
  xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
                       static_cast<xcb_window_t>(window.winId()), 0, 0, static_cast<std::uint32_t>(rects.size()),
                       rects.data());
  // Sends the request now instead of leaving it in the connection's buffer.
  xcb_flush(connection);
  return true;
#else
  (void)window;
  (void)devicePixels;
  return false;
#endif
}

}  // namespace shell
