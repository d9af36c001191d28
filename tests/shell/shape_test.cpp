// The window's shape as the X server holds it, at the ratio the test runs at (QT_SCALE_FACTOR
// 1, 1.5 or 2, on a virtual X server): the skin's outline in device pixels, so that the edge is
// as fine as the screen's pixels and no magenta pixel of the skin shows.
#include <gtest/gtest.h>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <vector>

#include "shell/frm_calculator.h"
#include "shell/pictures.h"
#include "window/controls.h"

namespace shelltest {
namespace {

// The window's bounding shape in device pixels, as the server reports it.
QRegion ServerShape(QWindow& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return {};
  xcb_connection_t* connection = x11->connection();
  xcb_shape_get_rectangles_reply_t* reply = xcb_shape_get_rectangles_reply(
      connection,
      xcb_shape_get_rectangles(connection, static_cast<xcb_window_t>(window.winId()), XCB_SHAPE_SK_BOUNDING), nullptr);
  if (reply == nullptr) return {};
  const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(reply);
  std::vector<QRect> qrects;
  qrects.reserve(static_cast<std::size_t>(xcb_shape_get_rectangles_rectangles_length(reply)));
  for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i) {
    qrects.emplace_back(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
  }
  std::free(reply);
  QRegion region;
  region.setRects(qrects.data(), static_cast<int>(qrects.size()));
  return region;
}

TEST(WindowShape, IsTheSkinsOutlineInDevicePixelsAndShowsNoMagenta) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs an X server";
  shell::frmCalculator window;
  window.move(40, 40);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(200);
  QWindow& handle = *window.windowHandle();
  const qreal ratio = handle.devicePixelRatio();
  const QRegion shape = ServerShape(handle);
  ASSERT_FALSE(shape.isEmpty());
  const auto pixelsApart = [](const QRegion& a, const QRegion& b) {
    long pixels = 0;
    for (const QRect& r : a.xored(b)) pixels += static_cast<long>(r.width()) * r.height();
    return pixels;
  };
  EXPECT_EQ(pixelsApart(shape, shell::SkinOutlineAt(ratio)), 0) << "at " << ratio;
  if (ratio == 1.0) {
    EXPECT_EQ(pixelsApart(shape, shell::SkinOutline()), 0);
  }
  // a key and the display are inside, the corners and the cut-out label outside
  for (const QPoint inside : {QPoint(160, 420), QPoint(160, 280)}) EXPECT_TRUE(shape.contains(inside * ratio));
  for (const QPoint outside : {QPoint(1, 1), QPoint(321, 496)}) EXPECT_FALSE(shape.contains(outside * ratio));

  // what the screen shows where the window stands: not one pixel of the skin's magenta
  const QImage shown = window.screen()
                           ->grabWindow(0, window.x(), window.y(), window.width(), window.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  ASSERT_GE(shown.width(), static_cast<int>(window.width() * ratio) - 1);
  int magenta = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      magenta += (shown.pixel(x, y) & 0xFFFFFF) == windowdef::kSkinTransparent ? 1 : 0;
    }
  }
  EXPECT_EQ(magenta, 0);
}

}  // namespace
}  // namespace shelltest
