// The window on a screen that shows a window pixel with several device pixels (run with
// QT_SCALE_FACTOR at each scale the pictures are drawn at): it shows the pictures drawn for that
// ratio, not those at their own size blown up, and sets its figures from glyphs drawn for it.
#include <QImage>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <functional>

#include "shell/pictures.h"
#include "shell/roller_view.h"
#include "shell/tape_view.h"
#include "shell/twips.h"
#include "window/controls.h"
#include "window/pictures.h"
#include "window_fixture.h"

namespace shelltest {
namespace {

// The device pixels wholly inside a rectangle of window pixels.
QRect DeviceRect(const QRect& r, qreal ratio) {
  const int left = static_cast<int>(std::ceil(r.x() * ratio));
  const int top = static_cast<int>(std::ceil(r.y() * ratio));
  const int right = static_cast<int>(std::floor((r.x() + r.width()) * ratio));
  const int bottom = static_cast<int>(std::floor((r.y() + r.height()) * ratio));
  return QRect(left, top, right - left, bottom - top);
}

QImage Pixels(const windowdef::Bitmap& b) {
  return QImage(reinterpret_cast<const uchar*>(b.bytes), b.width, b.height, static_cast<qsizetype>(b.width) * 4,
                b.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32)
      .convertToFormat(QImage::Format_RGB32);
}

// Counts the device pixels of `area` (window pixels) where the shot differs from a picture
// whose top-left corner stands at `at` (window pixels); only the picture's opaque pixels count.
// At a ratio that puts window pixels between device pixels (1.5), a part of a picture drawn on
// its own (the display's glass, the roller's patch) may stand a device pixel off the whole: a
// pixel there may match its picture one device pixel away.
int Unlike(const QImage& shot, const QRect& area, const windowdef::Bitmap& picture, QPoint at, qreal ratio) {
  const int slack = ratio == std::floor(ratio) ? 0 : 1;
  const QImage pixels = Pixels(picture);
  const QImage alpha(reinterpret_cast<const uchar*>(picture.bytes), picture.width, picture.height,
                     static_cast<qsizetype>(picture.width) * 4, QImage::Format_ARGB32_Premultiplied);
  const QRect device = DeviceRect(area, ratio);
  const QPoint origin(static_cast<int>(std::lround(at.x() * ratio)), static_cast<int>(std::lround(at.y() * ratio)));
  int differ = 0;
  for (int y = device.top(); y <= device.bottom(); ++y) {
    for (int x = device.left(); x <= device.right(); ++x) {
      const QPoint p = QPoint(x, y) - origin;
      if (!pixels.rect().contains(p) || (picture.alpha && qAlpha(alpha.pixel(p)) != 255)) continue;
      bool same = false;
      for (int dy = -slack; dy <= slack && !same; ++dy) {
        for (int dx = -slack; dx <= slack && !same; ++dx) {
          const QPoint q = p + QPoint(dx, dy);
          same = pixels.rect().contains(q) && shot.pixel(x, y) == pixels.pixel(q);
        }
      }
      differ += same ? 0 : 1;
    }
  }
  return differ;
}

class ScaledWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ratio_ = window->windowHandle()->devicePixelRatio();
    scale_ = windowdef::PictureScaleFor(ratio_);
  }
  QImage Shot() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  const windowdef::Bitmap& Drawn(const char* name) const {
    const windowdef::Bitmap* b = windowdef::FindBitmap(name, scale_);
    EXPECT_NE(b, nullptr) << name;
    return b != nullptr ? *b : *windowdef::FindBitmap(name);
  }

  qreal ratio_ = 1;
  double scale_ = 1;
};

TEST_F(ScaledWindowTest, ShowsThePicturesDrawnForItsRatio) {
  ASSERT_GT(ratio_, 1.0) << "run with QT_SCALE_FACTOR above 1";
  ASSERT_TRUE(windowdef::SameScale(scale_, ratio_)) << "the pictures are drawn at " << ratio_;
  EXPECT_DOUBLE_EQ(shell::PictureScale(), scale_);
  Clicks("D4");  // the decimal knob to another stop
  const QImage shot = Shot();
  const windowdef::Bitmap& face = Drawn("face.png");
  const struct {
    const char* what;
    QRect area;
  } skinOnly[] = {
      {"the cooling slots", QRect(36, 160, 38, 65)},
      {"the front edge's text", QRect(40, 476, 240, 10)},
      {"the paper roll", QRect(70, 2, 130, 40)},
  };
  for (const auto& part : skinOnly) {
    EXPECT_EQ(Unlike(shot, part.area, face, QPoint(0, 0), ratio_), 0) << part.what;
  }
  for (const char* knob : {"Image3", "Image4"}) {
    const QWidget* w = window->control(*windowdef::FindControl(knob));
    EXPECT_EQ(Unlike(shot, w->geometry(), Drawn("knob.png"), w->pos(), ratio_), 0) << knob;
  }
  // the display's glass left of its figures is the skin below it
  const QRect display = window->control(windowdef::ControlId::Readout)->geometry();
  EXPECT_EQ(Unlike(shot, display.adjusted(2, 2, -display.width() / 2, -2), face, QPoint(0, 0), ratio_), 0);
  // the roller, raised by a feed and dropped again, over the skin round it
  Clicks("AC");
  QTest::qWait(150);
  Settle();
  const shell::RollerView* roller = window->image2();
  const QImage after = Shot();
  const QRect drawn = roller->rollerRect();
  const QRect line = roller->lineRect();
  ASSERT_TRUE(drawn.contains(line.topLeft()));
  // the line crosses the roller: the rows above and below it
  const QRect above(drawn.topLeft(), QPoint(drawn.right(), line.top() - 1));
  const QRect below(QPoint(drawn.left(), line.bottom() + 1), drawn.bottomRight());
  EXPECT_EQ(Unlike(after, above, Drawn("roller.png"), drawn.topLeft(), ratio_), 0);
  EXPECT_EQ(Unlike(after, below, Drawn("roller.png"), drawn.topLeft(), ratio_), 0);
  const QRect patch = roller->geometry();
  ASSERT_GT(drawn.top(), patch.top());
  EXPECT_EQ(Unlike(after, QRect(patch.left(), patch.top(), patch.width(), drawn.top() - patch.top()), face,
                   QPoint(0, 0), ratio_),
            0)
      << "the skin above the roller";
}

TEST_F(ScaledWindowTest, TheAboutBoxsNoticeIsTheOneDrawnForTheRatio) {
  // decoded from the resources when the box opens, not compiled in
  const QPixmap notice = shell::Picture(QStringLiteral("about.png"));
  ASSERT_FALSE(notice.isNull());
  EXPECT_DOUBLE_EQ(notice.devicePixelRatio(), scale_);
  EXPECT_EQ(notice.size(), QSize(windowdef::ScaledSize(414, scale_), windowdef::ScaledSize(209, scale_)));
}

// The share of a text's inked rows that repeat the inked row above: a text blown up from
// pictures at one device pixel per pixel repeats every second row or more, one drawn for the
// device's pixels only where all its strokes run straight down.
double RepeatedRows(const QImage& shot, const QRect& device, const std::function<bool(QRgb)>& ink) {
  const auto inked = [&](int y) {
    for (int x = device.left(); x <= device.right(); ++x) {
      if (ink(shot.pixel(x, y))) return true;
    }
    return false;
  };
  int pairs = 0;
  int repeated = 0;
  for (int y = device.top() + 1; y <= device.bottom(); ++y) {
    if (!inked(y) || !inked(y - 1)) continue;
    ++pairs;
    bool same = true;
    for (int x = device.left(); x <= device.right() && same; ++x) same = shot.pixel(x, y) == shot.pixel(x, y - 1);
    repeated += same ? 1 : 0;
  }
  return pairs == 0 ? 1.0 : repeated / double(pairs);
}

TEST_F(ScaledWindowTest, SetsItsFiguresFromGlyphsDrawnForItsRatio) {
  ASSERT_GT(ratio_, 1.0) << "run with QT_SCALE_FACTOR above 1";
  TypeText("1250+375=");
  const QImage shot = Shot();
  const auto cyan = [](QRgb p) { return qGreen(p) > 120 && qBlue(p) > 120 && qRed(p) < 100; };
  const auto dark = [](QRgb p) { return qGray(p) < 0x90; };
  const QRect display = DeviceRect(window->control(windowdef::ControlId::Readout)->geometry(), ratio_);
  const QRect paper = DeviceRect(window->text1()->geometry(), ratio_);
  EXPECT_LT(RepeatedRows(shot, display, cyan), 0.2) << "the display";
  EXPECT_LT(RepeatedRows(shot, paper, dark), 0.2) << "the paper";
}

}  // namespace
}  // namespace shelltest
