// The roller's moves copied straight into the window's backing store: the copy goes only into
// an image it fits, as the store hands it over once painting has begun.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include "shell/roller_view.h"

namespace shelltest {
namespace {

// A roller view whose backing store hands over another image once painting has begun.
class SwappingRoller : public shell::RollerView {
 public:
  using RollerView::RollerView;

  QImage handed;  // given instead of the store's own image, where set
  int paints = 0;

 protected:
  QPaintDevice* BeginCopy(QBackingStore& store, const QRegion& region) override {
    QPaintDevice* own = RollerView::BeginCopy(store, region);
    return handed.isNull() ? own : &handed;
  }
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    RollerView::paintEvent(event);
  }
};

QPixmap Filled(QSize size, QColor colour) {
  QPixmap pixmap(size);
  pixmap.fill(colour);
  return pixmap;
}

TEST(RollerViewTest, CopiesOnlyIntoAnImageItFitsOnceThePaintHasBegun) {
  QWidget window;
  window.resize(200, 150);
  SwappingRoller roller(Filled(QSize(200, 150), QColor(0x30, 0x60, 0x90)), Filled(QSize(20, 10), Qt::black), 10, 100,
                        QColor(0xC0, 0x20, 0x20), &window);
  roller.Place(QPoint(30, 40), 60);
  roller.Place(QPoint(30, 45), 60);  // the patch now takes in both places
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();

  const auto* own = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
  ASSERT_NE(own, nullptr);
  const QImage::Format otherForm =
      own->format() == QImage::Format_RGB32 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  const auto image = [](QSize size, QImage::Format format, qreal ratio = 1.0) {
    QImage i(size, format);
    i.fill(0x12);
    i.setDevicePixelRatio(ratio);
    return i;
  };
  const struct {
    const char* what;
    QImage handed;  // null: the store's own image
    bool copied;
  } cases[] = {
      {"the store's own image", QImage(), true},
      {"the other form of 32-bit pixels", image(QSize(200, 150), otherForm), false},
      {"unpremultiplied 32-bit pixels", image(QSize(200, 150), QImage::Format_ARGB32), false},
      {"16-bit pixels", image(QSize(400, 150), QImage::Format_RGB16), false},
      {"two device pixels a pixel", image(QSize(400, 300), own->format(), 2.0), false},
  };
  int up = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    roller.handed = c.handed;
    const int copies = roller.copiedMoves();
    const int paints = roller.paints;
    up = 5 - up;
    roller.Place(QPoint(30, 40 + up), 60);
    EXPECT_EQ(roller.copiedMoves() - copies, c.copied ? 1 : 0);
    // an image the copy does not fit is left as it was, and the view is repainted instead
    if (!c.copied) {
      EXPECT_EQ(roller.handed, c.handed);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(roller.paints > paints, !c.copied);
  }
}

}  // namespace
}  // namespace shelltest
