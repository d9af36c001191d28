// Checks the pictures drawn for denser screens against those at their own size: every window
// picture is drawn at each denser scale, at the size the scale gives, compiled in under that
// scale; the skin cuts the same machine out of exact magenta; and each picture, shrunk back,
// is the picture at its own size.

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "window/controls.h"
#include "window/pictures.h"

namespace {

constexpr QRgb kMagenta = 0xFF000000u | windowdef::kSkinTransparent;

QImage Load(const std::string& name) { return QImage(QString(BIVOR_RESOURCES_DIR "/") + QString::fromStdString(name)); }

bool IsMagenta(QRgb p) { return (p | 0xFF000000u) == kMagenta; }

// The window's pictures that are drawn at every scale: those it shows at its own size, less the
// window manager's icons.
std::vector<std::string> ScaledPictures() {
  std::vector<std::string> names{"skin.png"};
  for (const windowdef::Bitmap& bitmap : windowdef::Bitmaps()) {
    const std::string name = bitmap.name;
    if (bitmap.scale == 1.0 && name.rfind("icon_", 0) != 0) names.push_back(name);
  }
  return names;
}

// The device pixels a window pixel covers at a scale, partly covered ones included.
QRect DevicePixels(int x, int y, double scale) {
  const int left = static_cast<int>(std::floor(x * scale));
  const int top = static_cast<int>(std::floor(y * scale));
  return QRect(QPoint(left, top), QPoint(static_cast<int>(std::ceil((x + 1) * scale)) - 1,
                                         static_cast<int>(std::ceil((y + 1) * scale)) - 1));
}

TEST(ScaledPictures, EveryWindowPictureIsDrawnAtEachScaleAtTheSizeItGives) {
  const std::vector<std::string> names = ScaledPictures();
  EXPECT_GE(names.size(), 9u);
  for (const double scale : windowdef::kDenserScales) {
    for (const std::string& name : names) {
      SCOPED_TRACE(name + " at " + std::to_string(scale));
      const QImage own = Load(name);
      const QImage scaled = Load(windowdef::ScaledName(name, scale));
      ASSERT_FALSE(own.isNull());
      ASSERT_FALSE(scaled.isNull());
      EXPECT_EQ(scaled.size(),
                QSize(windowdef::ScaledSize(own.width(), scale), windowdef::ScaledSize(own.height(), scale)));
      EXPECT_EQ(scaled.hasAlphaChannel(), own.hasAlphaChannel());
      if (name == "skin.png") continue;  // the outline's source stays out of the program
      const windowdef::Bitmap* compiled = windowdef::FindBitmap(name, scale);
      ASSERT_NE(compiled, nullptr);
      EXPECT_EQ(compiled->name, windowdef::ScaledName(name, scale));
      EXPECT_DOUBLE_EQ(compiled->scale, scale);
      EXPECT_EQ(QSize(compiled->width, compiled->height), scaled.size());
    }
  }
  // a picture is found at its own size under its own name only
  EXPECT_EQ(windowdef::FindBitmap("face.png", 1.0), windowdef::FindBitmap("face.png"));
  EXPECT_EQ(windowdef::FindBitmap("icon_16.png", 2.0), nullptr);
}

TEST(ScaledPictures, TheSkinCutsTheSameMachineOutOfExactMagentaAtEveryScale) {
  const QImage own = Load("skin.png");
  ASSERT_FALSE(own.isNull());
  const auto cutAt = [&](int x, int y) {
    return x < 0 || y < 0 || x >= own.width() || y >= own.height() || IsMagenta(own.pixel(x, y));
  };
  for (const double scale : windowdef::kDenserScales) {
    SCOPED_TRACE("at " + std::to_string(scale));
    const QImage skin = Load(windowdef::ScaledName("skin.png", scale));
    const QImage face = Load(windowdef::ScaledName("face.png", scale));
    ASSERT_EQ(skin.size(), face.size());
    int mismatched = 0;
    int pinkish = 0;
    for (int y = 0; y < skin.height(); ++y) {
      for (int x = 0; x < skin.width(); ++x) {
        const QRgb p = skin.pixel(x, y);
        mismatched += IsMagenta(p) != IsMagenta(face.pixel(x, y)) ? 1 : 0;
        // an edge blended toward the background would leave pinkish pixels next to the cut-out
        if (!IsMagenta(p) && qRed(p) - qGreen(p) > 60 && qBlue(p) - qGreen(p) > 60) ++pinkish;
      }
    }
    EXPECT_EQ(mismatched, 0) << "the face has the skin's outline";
    EXPECT_EQ(pinkish, 0);
    // Away from the edge the outlines agree: a window pixel whose neighbours are all machine is
    // machine on every device pixel it covers, one whose neighbours are all cut-out is cut out.
    int wrong = 0;
    for (int y = 0; y < own.height(); ++y) {
      for (int x = 0; x < own.width(); ++x) {
        int cut = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) cut += cutAt(x + dx, y + dy) ? 1 : 0;
        if (cut != 0 && cut != 9) continue;
        const QRect device = DevicePixels(x, y, scale) & skin.rect();
        for (int v = device.top(); v <= device.bottom(); ++v)
          for (int u = device.left(); u <= device.right(); ++u) wrong += IsMagenta(skin.pixel(u, v)) != (cut == 9);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(ScaledPictures, EachPictureShrunkBackIsThePictureAtItsOwnSize) {
  // Mean difference per channel over the picture's pixels (for the skins: inside the outline, off
  // its edge), of 255. The skin's grain, the blurs' radii and the smoothing of the
  // small pixel-drawn signs differ a little; a part drawn at the wrong place or size differs by
  // tens.
  const struct {
    const char* name;
    bool skin;  // compared inside its outline only
    double most;
  } pictures[] = {
      {"skin.png", true, 5},         {"face.png", true, 5},          {"roller.png", false, 8},
      {"knob.png", false, 12},       {"hand.png", false, 10},        {"arrow_up.png", false, 20},
      {"arrow_down.png", false, 20}, {"arrow_right.png", false, 20}, {"scissors.png", false, 20},
  };
  for (const double scale : windowdef::kDenserScales) {
    for (const auto& picture : pictures) {
      SCOPED_TRACE(std::string(picture.name) + " at " + std::to_string(scale));
      const QImage own = Load(picture.name).convertToFormat(QImage::Format_ARGB32_Premultiplied);
      const QImage scaled =
          Load(windowdef::ScaledName(picture.name, scale)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
      ASSERT_FALSE(own.isNull());
      ASSERT_FALSE(scaled.isNull());
      // each window pixel gets the mean of the device pixels it covers
      const int w = own.width();
      const int h = own.height();
      const auto machine = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && !IsMagenta(own.pixel(x, y));
      };
      double sum = 0;
      double counted = 0;
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          bool inside = true;
          for (int dy = -1; dy <= 1 && inside; ++dy)
            for (int dx = -1; dx <= 1; ++dx) inside = inside && machine(x + dx, y + dy);
          if (picture.skin && !inside) continue;
          const QRect device = DevicePixels(x, y, scale) & scaled.rect();
          double mean[4] = {0, 0, 0, 0};
          for (int v = device.top(); v <= device.bottom(); ++v) {
            for (int u = device.left(); u <= device.right(); ++u) {
              const QRgb p = scaled.pixel(u, v);
              mean[0] += qAlpha(p), mean[1] += qRed(p), mean[2] += qGreen(p), mean[3] += qBlue(p);
            }
          }
          const double n = static_cast<double>(device.width() * device.height());
          const QRgb o = own.pixel(x, y);
          sum += std::abs(mean[0] / n - qAlpha(o)) + std::abs(mean[1] / n - qRed(o)) +
                 std::abs(mean[2] / n - qGreen(o)) + std::abs(mean[3] / n - qBlue(o));
          counted += 4;
        }
      }
      ASSERT_GT(counted, 0);
      const double difference = sum / counted;
      EXPECT_LE(difference, picture.most);
    }
  }
}

}  // namespace
