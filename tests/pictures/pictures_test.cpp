// Checks the committed pictures: sizes, the skin's outline against the window's controls, and
// the pixels compiled into the program against the files they were made from.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tape/tape.h"
#include "tests/support/control_lookup.h"
#include "window/controls.h"
#include "window/moving_parts.h"
#include "window/pictures.h"

namespace {

using testsupport::NameOf;
using windowdef::ControlDef;
using windowdef::ControlKind;

constexpr QRgb kMagenta = 0xFF000000u | windowdef::kSkinTransparent;

QString ResourcePath(const char* name) { return QString(BIVOR_RESOURCES_DIR "/") + QString::fromLatin1(name); }

QImage Load(const char* name) {
  QImage image(ResourcePath(name));
  return image;
}

bool IsMagenta(const QImage& image, int x, int y) { return (image.pixel(x, y) | 0xFF000000u) == kMagenta; }

// The pixels a place in twips touches, partly covered pixels included.
QRect PixelsOf(const ControlDef& def) {
  const int left = static_cast<int>(std::floor(def.left / 15.0));
  const int top = static_cast<int>(std::floor(def.top / 15.0));
  const int right = static_cast<int>(std::ceil((def.left + def.width) / 15.0));
  const int bottom = static_cast<int>(std::ceil((def.top + def.height) / 15.0));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect ToQRect(const windowdef::Rect& r) { return QRect(r.x, r.y, r.width, r.height); }

// Every control of the main window that the user sees or clicks, at every place it can take:
// the keys, labels and paper at their table places, the knobs at each stop of their switches,
// and the patch the roller and its line move in. Label4(3), a click zone on the cut-out, and
// the hidden controls outside the window are left out.
std::vector<std::pair<std::string, QRect>> VisibleControls() {
  std::vector<std::pair<std::string, QRect>> places;
  const QRect client(0, 0, windowdef::kClientWidth, windowdef::kClientHeight);
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    const bool shown =
        def.kind == ControlKind::FlatButton || def.kind == ControlKind::Label || def.kind == ControlKind::TextBox;
    if (!shown || !client.contains(PixelsOf(def)) || NameOf(def) == "Label4(3)") continue;
    places.emplace_back(NameOf(def), PixelsOf(def));
  }
  const QSize knob = ToQRect(windowdef::FindControl("Image3")->place()).size();
  tape::Tape tape(numbers::Separators{",", "."});
  for (int zone : {0, 1, 2, 4, 5}) {
    tape.Label4_Click(zone);
    const std::string after = " after Label4(" + std::to_string(zone) + ")";
    const windowdef::Point printer = windowdef::PrinterKnobAt(tape);
    const windowdef::Point decimal = windowdef::DecimalKnobAt(tape);
    places.emplace_back("Image4" + after, QRect(QPoint(printer.x, printer.y), knob));
    places.emplace_back("Image3" + after, QRect(QPoint(decimal.x, decimal.y), knob));
  }
  const windowdef::Bitmap* roller = windowdef::FindBitmap(windowdef::FindControl("Image2")->picture);
  if (roller != nullptr) {
    places.emplace_back("Image2 and Line1", ToQRect(windowdef::RollerPatch(roller->width, roller->height)));
  }
  return places;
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
  const QSize roller = ToQRect(windowdef::FindControl("Image2")->place()).size();
  const QSize knob = ToQRect(windowdef::FindControl("Image3")->place()).size();
  const Expected files[] = {
      {"skin.png", windowdef::kSkinWidth, windowdef::kSkinHeight},
      {"face.png", windowdef::kSkinWidth, windowdef::kSkinHeight},
      {"roller.png", roller.width(), roller.height()},
      {"knob.png", knob.width(), knob.height()},
      {"arrow_up.png", 7, 9},
      {"arrow_down.png", 7, 9},
      {"arrow_right.png", 9, 7},
      {"scissors.png", 13, 10},
      {"icon_16.png", 16, 16},
      {"icon_32.png", 32, 32},
      {"icon_48.png", 48, 48},
      {"icon_256.png", 256, 256},
      {"hand.png", 32, 32},
      {"about.png", 414, 209},
  };
  for (const Expected& f : files) {
    const QImage image = Load(f.name);
    ASSERT_FALSE(image.isNull()) << f.name;
    EXPECT_EQ(image.size(), QSize(f.width, f.height)) << f.name;
  }
}

TEST(Pictures, CompiledInPixelsAreThoseOfTheirFiles) {
  ASSERT_FALSE(windowdef::Bitmaps().empty());
  for (const windowdef::Bitmap& bitmap : windowdef::Bitmaps()) {
    const QImage file = Load(bitmap.name);
    ASSERT_FALSE(file.isNull()) << bitmap.name;
    EXPECT_EQ(bitmap.alpha, file.hasAlphaChannel()) << bitmap.name;
    const QImage expected =
        file.convertToFormat(bitmap.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const QImage compiled(reinterpret_cast<const uchar*>(bitmap.bytes), bitmap.width, bitmap.height,
                          static_cast<qsizetype>(bitmap.width) * 4, expected.format());
    EXPECT_TRUE(compiled == expected) << bitmap.name;
  }
}

TEST(Pictures, TheWindowsPicturesAreCompiledInAndTheResourcesHoldOnlyTheRest) {
  // every picture the window's definition names is compiled in
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    for (const std::string_view picture : {def.picture, def.extras.cursor.picture}) {
      if (!picture.empty()) {
        EXPECT_NE(windowdef::FindBitmap(picture), nullptr) << NameOf(def) << ": " << picture;
      }
    }
  }
  // the resources hold only what is decoded when needed (the about box's notice, at its own size
  // and at each denser scale), none of it twice
  QFile qrc(ResourcePath("pictures.qrc"));
  ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
  const QString list = QString::fromUtf8(qrc.readAll());
  EXPECT_TRUE(list.contains("prefix=\"/pictures\""));
  QStringList listed;
  for (const QString& file : QDir(BIVOR_RESOURCES_DIR).entryList({QStringLiteral("*.png")})) {
    if (!list.contains(QStringLiteral("<file>%1</file>").arg(file))) continue;
    listed.append(file);
    EXPECT_EQ(windowdef::FindBitmap(file.toStdString()), nullptr) << file.toStdString() << " is stored twice";
  }
  QStringList notices{QStringLiteral("about.png")};
  for (const double scale : windowdef::kDenserScales) {
    notices.append(QString::fromStdString(windowdef::ScaledName("about.png", scale)));
  }
  listed.sort();
  notices.sort();
  EXPECT_EQ(listed, notices);
  EXPECT_EQ(list.count(QStringLiteral("<file>")), listed.size()) << "the resources name a file that is missing";
}

TEST(Pictures, SkinsHaveNoAlphaAndTheirBackgroundIsExactMagenta) {
  for (const char* name : {"skin.png", "face.png"}) {
    const QImage image = Load(name);
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_FALSE(image.hasAlphaChannel()) << name;
    EXPECT_TRUE(IsMagenta(image, 0, 0)) << name;
    EXPECT_TRUE(IsMagenta(image, image.width() - 1, 0)) << name;
    // the skin's two rows below the window are cut away
    const QRect below(0, windowdef::kClientHeight, image.width(), image.height() - windowdef::kClientHeight);
    EXPECT_EQ(MagentaIn(image, below), below.width() * below.height()) << name << " below the window";
    const QRect label43 = PixelsOf(*windowdef::FindControl("Label4", 3));
    EXPECT_EQ(MagentaIn(image, label43), label43.width() * label43.height()) << name;
  }
}

TEST(Pictures, OutlineHoldsEveryVisibleControlAndThePaperColumn) {
  const auto places = VisibleControls();
  EXPECT_GE(places.size(), 60u);
  for (const char* name : {"skin.png", "face.png"}) {
    const QImage image = Load(name);
    ASSERT_FALSE(image.isNull()) << name;
    for (const auto& [control, place] : places) {
      EXPECT_EQ(MagentaIn(image, place), 0) << name << ": " << control;
    }
    // The tape grows upward from the paper exit to the top edge of the window.
    const QRect paper = PixelsOf(*windowdef::FindControl("Text1"));
    EXPECT_EQ(MagentaIn(image, QRect(QPoint(paper.left(), 0), paper.bottomRight())), 0) << name << ": paper";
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
        if (p == qRgb(0, 0, 0))
          ++black;
        else if (p != qRgb(0x9E, 0x9E, 0x9E))
          ++other;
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

// The paper view rises over the skin's paper as it prints: above it, under the roll, the skin's
// paper has the view's face colour (its fibres aside), so no edge shows where the printed part
// begins; the view itself stays the one flat strip of that colour.
TEST(Pictures, TheSkinsPaperAboveThePaperViewHasItsFaceColour) {
  const ControlDef& text1 = *windowdef::FindControl("Text1");
  const int face = static_cast<int>(text1.face & 0xFF);  // a grey
  ASSERT_EQ(text1.face, 0x010101u * static_cast<unsigned>(face));
  for (const char* name : {"skin.png", "face.png"}) {
    SCOPED_TRACE(name);
    const QImage skin = Load(name);
    const windowdef::Rect view = text1.place();
    // from a little under the roll's shadow down to the view's table place, row by row
    for (int y = view.y - 80; y < view.y; ++y) {
      int sum = 0, flat = 0;
      for (int x = view.x; x < view.right(); ++x) {
        const QRgb pixel = skin.pixel(x, y);
        ASSERT_TRUE(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel)) << "x " << x << " y " << y;
        sum += qRed(pixel);
        flat += qRed(pixel) == face;
      }
      const double mean = static_cast<double>(sum) / view.width;
      EXPECT_NEAR(mean, face, 3.5) << "row " << y;
      EXPECT_LT(flat, view.width * 3 / 4) << "row " << y;
    }
  }
}
