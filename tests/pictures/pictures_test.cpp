// Checks the committed pictures: sizes, and the skin's outline against the window's controls.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr QRgb kMagenta = 0xFFFF00FF;

QString ResourcePath(const char* name) {
  return QString(BIVOR_RESOURCES_DIR "/") + QString::fromLatin1(name);
}

QImage Load(const char* name) {
  QImage image(ResourcePath(name));
  return image;
}

bool IsMagenta(const QImage& image, int x, int y) {
  return (image.pixel(x, y) | 0xFF000000u) == kMagenta;
}

struct Place {
  const char* name;
  int left, top, width, height;  // twips
};

// Every control of the main window that the user sees or clicks, at every place it can take
// (the knobs at each stop, the roller at rest and raised, the roller line at both ends of its
// travel, the paper at its start).
const std::vector<Place>& VisibleControls() {
  static const std::vector<Place> places = {
      {"NumKey(7)", 1730, 5510, 300, 300}, {"NumKey(8)", 2110, 5510, 300, 300},
      {"NumKey(9)", 2520, 5510, 300, 300}, {"NumKey(4)", 1730, 5900, 300, 300},
      {"NumKey(5)", 2110, 5900, 300, 300}, {"NumKey(6)", 2520, 5900, 300, 300},
      {"NumKey(1)", 1730, 6280, 300, 300}, {"NumKey(2)", 2110, 6280, 300, 300},
      {"NumKey(3)", 2520, 6280, 300, 300}, {"NumKey(0)", 1730, 6660, 700, 320},
      {"Decimal", 2520, 6660, 340, 320},
      {"Operator(0)", 3040, 5900, 420, 1060}, {"Operator(1)", 3040, 5510, 420, 300},
      {"Operator(2)", 3560, 5900, 300, 300}, {"Operator(3)", 3560, 6280, 300, 300},
      {"Operator(4)", 3560, 6660, 300, 300},
      {"percent(0)", 1290, 5900, 300, 300}, {"sqroot", 910, 5900, 300, 300},
      {"CmdPI", 510, 5900, 300, 300}, {"CmdBack", 1290, 5510, 300, 300},
      {"quadrado(1)", 910, 6280, 300, 300}, {"cubo", 510, 6280, 300, 300},
      {"INVERSE(0)", 1300, 6280, 300, 300}, {"SINAL(1)", 3560, 5510, 300, 300},
      {"Cancel", 1300, 6660, 300, 320}, {"CancelEntry", 510, 6660, 700, 320},
      {"MemoKey(0)", 3940, 6660, 300, 300}, {"MemoKey(1)", 3940, 6280, 300, 300},
      {"MemoKey(2)", 3940, 5900, 300, 300}, {"MemoKey(3)", 3940, 5510, 300, 300},
      {"Readout", 840, 3940, 3060, 495}, {"Label1", 1920, 4320, 975, 255},
      {"lblmemoflag", 720, 4320, 255, 255}, {"Label7", 3195, 3120, 705, 180},
      {"Text1", 1320, 2155, 1420, 350},
      {"Image2 at rest", 1320, 2840, 1395, 375}, {"Image2 first", 1320, 2835, 1395, 375},
      {"Image2 raised", 1360, 2800, 1395, 375},
      {"Line1 low", 1440, 3240, 1200, 15}, {"Line1 high", 1440, 2880, 1200, 15},
      {"cmdavanca", 880, 5160, 320, 210}, {"cmdvolta", 1280, 5160, 320, 210},
      {"cmdcut", 480, 5160, 320, 210}, {"cmdnote", 1710, 5140, 735, 240},
      {"CopyButton", 510, 5510, 700, 300},
      {"Image4 on", 980, 4815, 150, 180}, {"Image4 off", 1060, 4815, 150, 180},
      {"Label6", 495, 4980, 960, 135},
      {"Label4(4)", 960, 4800, 135, 255}, {"Label4(5)", 1080, 4800, 135, 255},
      {"Image3 0.", 2285, 4815, 150, 180}, {"Image3 .00", 2440, 4815, 150, 180},
      {"Image3 .0000", 2595, 4815, 150, 180},
      {"Label3", 2220, 4980, 855, 135},
      {"Label4(0)", 2280, 4800, 135, 375}, {"Label4(1)", 2440, 4800, 135, 375},
      {"Label4(2)", 2640, 4800, 135, 375},
      {"cmdoff", 3540, 5140, 735, 240}, {"Label5", 3120, 2640, 855, 735},
  };
  return places;
}

// The pixels a place in twips touches, partly covered pixels included.
QRect PixelsOf(const Place& place) {
  const int left = static_cast<int>(std::floor(place.left / 15.0));
  const int top = static_cast<int>(std::floor(place.top / 15.0));
  const int right = static_cast<int>(std::ceil((place.left + place.width) / 15.0));
  const int bottom = static_cast<int>(std::ceil((place.top + place.height) / 15.0));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int MagentaIn(const QImage& image, const QRect& rect) {
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) count += IsMagenta(image, x, y) ? 1 : 0;
  return count;
}

TEST(Pictures, EveryFileHasItsSize) {
  struct Expected {
    const char* name;
    int width, height;
  };
  const Expected files[] = {
      {"skin.png", 323, 500}, {"face.png", 323, 500}, {"roller.png", 93, 25},
      {"knob.png", 10, 12}, {"arrow_up.png", 7, 9}, {"arrow_down.png", 7, 9},
      {"arrow_right.png", 9, 7}, {"scissors.png", 13, 10}, {"icon_16.png", 16, 16},
      {"icon_32.png", 32, 32}, {"icon_48.png", 48, 48}, {"icon_256.png", 256, 256},
      {"hand.png", 32, 32}, {"about.png", 414, 209},
  };
  QFile qrc(ResourcePath("pictures.qrc"));
  ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
  const QString list = QString::fromUtf8(qrc.readAll());
  EXPECT_TRUE(list.contains("prefix=\"/pictures\""));
  for (const Expected& f : files) {
    const QImage image = Load(f.name);
    ASSERT_FALSE(image.isNull()) << f.name;
    EXPECT_EQ(image.size(), QSize(f.width, f.height)) << f.name;
    EXPECT_TRUE(list.contains(QString("<file>%1</file>").arg(f.name))) << f.name;
  }
}

TEST(Pictures, SkinsHaveNoAlphaAndTheirBackgroundIsExactMagenta) {
  for (const char* name : {"skin.png", "face.png"}) {
    const QImage image = Load(name);
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_FALSE(image.hasAlphaChannel()) << name;
    EXPECT_TRUE(IsMagenta(image, 0, 0)) << name;
    EXPECT_TRUE(IsMagenta(image, 322, 0)) << name;
    EXPECT_EQ(MagentaIn(image, QRect(0, 498, 323, 2)), 2 * 323) << name << " rows 498-499";
    const QRect label43 = PixelsOf({"Label4(3)", 0, 2280, 135, 375});
    EXPECT_EQ(MagentaIn(image, label43), label43.width() * label43.height()) << name;
  }
}

TEST(Pictures, OutlineHoldsEveryVisibleControlAndThePaperColumn) {
  for (const char* name : {"skin.png", "face.png"}) {
    const QImage image = Load(name);
    ASSERT_FALSE(image.isNull()) << name;
    for (const Place& place : VisibleControls()) {
      EXPECT_EQ(MagentaIn(image, PixelsOf(place)), 0) << name << ": " << place.name;
    }
    // The tape grows upward from the paper exit to the top edge of the window.
    EXPECT_EQ(MagentaIn(image, QRect(QPoint(88, 0), QPoint(182, 167))), 0) << name << ": paper";
  }
}

TEST(Pictures, FaceHasTheSkinsOutlineAndAboutAThirdIsCutAway) {
  const QImage skin = Load("skin.png");
  const QImage face = Load("face.png");
  ASSERT_EQ(skin.size(), face.size());
  int magenta = 0;
  int differing = 0;
  int mismatched = 0;
  for (int y = 0; y < skin.height(); ++y) {
    for (int x = 0; x < skin.width(); ++x) {
      const bool cut = IsMagenta(skin, x, y);
      magenta += cut ? 1 : 0;
      mismatched += cut != IsMagenta(face, x, y) ? 1 : 0;
      differing += skin.pixel(x, y) != face.pixel(x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(mismatched, 0);
  EXPECT_GT(differing, 0) << "the face adds its legend strip and bottom line";
  const double fraction = magenta / double(skin.width() * skin.height());
  EXPECT_GE(fraction, 0.20);
  EXPECT_LE(fraction, 0.45);
}

TEST(Pictures, MachineEdgesShowNoPinkFringe) {
  // An edge blended toward the background would leave pinkish pixels next to the cut-out.
  for (const char* name : {"skin.png", "face.png"}) {
    const QImage image = Load(name);
    int pinkish = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if ((p | 0xFF000000u) == kMagenta) continue;
        const int green = qGreen(p);
        if (qRed(p) - green > 60 && qBlue(p) - green > 60) ++pinkish;
      }
    }
    EXPECT_EQ(pinkish, 0) << name;
  }
}

TEST(Pictures, ArrowsAreBlackOnTheButtonFace) {
  for (const char* name : {"arrow_up.png", "arrow_down.png", "arrow_right.png"}) {
    const QImage image = Load(name);
    ASSERT_FALSE(image.isNull()) << name;
    int black = 0;
    int other = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y) | 0xFF000000u;
        if (p == qRgb(0, 0, 0)) ++black;
        else if (p != qRgb(0x9E, 0x9E, 0x9E)) ++other;
      }
    }
    EXPECT_GT(black, 8) << name;
    EXPECT_EQ(other, 0) << name;
  }
}

TEST(Pictures, CursorAndScissorsStandOnTransparency) {
  const QImage hand = Load("hand.png");
  ASSERT_TRUE(hand.hasAlphaChannel());
  EXPECT_EQ(qAlpha(hand.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(hand.pixel(31, 31)), 0);
  EXPECT_GT(qAlpha(hand.pixel(9, 1)), 0) << "the finger tip is the hot spot";
  const QImage scissors = Load("scissors.png");
  ASSERT_TRUE(scissors.hasAlphaChannel());
  EXPECT_EQ(qAlpha(scissors.pixel(12, 5)), 0);
  int ink = 0;
  for (int y = 0; y < scissors.height(); ++y)
    for (int x = 0; x < scissors.width(); ++x) ink += qAlpha(scissors.pixel(x, y)) > 128 ? 1 : 0;
  EXPECT_GT(ink, 15);
}

}  // namespace
