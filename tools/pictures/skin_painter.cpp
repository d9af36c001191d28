#include "skin_painter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <vector>

#include "paint_kit.h"
#include "palette.h"
#include "window/controls.h"
#include "window/pictures.h"

namespace pictures {
namespace {

constexpr int kWidth = windowdef::kSkinWidth;
constexpr int kHeight = windowdef::kSkinHeight;

// The keypad's tray, in pixels.
const QRectF kDeck(28.5, 361.5, 262, 110);

// Every key of the window (every flat button it shows), in pixels: those on the keypad's tray
// or, with `onDeck` false, the small keys above it. Each gets a well. They come in the table's
// order, which the pixels depend on where the soft edges of two wells meet.
std::vector<QRectF> Keys(bool onDeck) {
  const QRectF client(0, 0, windowdef::kClientWidth, windowdef::kClientHeight);
  std::vector<QRectF> keys;
  for (const windowdef::ControlDef& def : windowdef::MainWindowControls()) {
    if (def.kind != windowdef::ControlKind::FlatButton) continue;
    const QRectF key = SkinPainter::FromTwips(def.left, def.top, def.width, def.height);
    if (client.contains(key) && kDeck.contains(key) == onDeck) keys.push_back(key);
  }
  return keys;
}

// Geometry of the machine in pixels.
constexpr double kBodyLeft = 20.5;
constexpr double kBodyRight = 302.5;
constexpr double kBodyTop = 236.0;
constexpr double kBodyBottom = 490.5;
constexpr double kHousingTop = 117.5;
constexpr double kHousingBottom = 250.0;
constexpr double kPaperLeft = 87.0;
constexpr double kPaperRight = 184.0;
constexpr double kRollLeft = 68.0;
constexpr double kRollRight = 202.0;
constexpr double kRollBottom = 46.0;
constexpr double kTearBarTop = 166.0;

QColor Mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                          static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                          static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QLinearGradient Vertical(double top, double bottom) { return QLinearGradient(QPointF(0, top), QPointF(0, bottom)); }

QLinearGradient Horizontal(double left, double right) { return QLinearGradient(QPointF(left, 0), QPointF(right, 0)); }

// A brushed-chrome gradient across a rod or bar.
QLinearGradient Chrome(QPointF from, QPointF to) {
  QLinearGradient g(from, to);
  g.setColorAt(0.0, QColor(0x6E, 0x71, 0x76));
  g.setColorAt(0.25, QColor(0xF4, 0xF6, 0xF8));
  g.setColorAt(0.45, QColor(0xB9, 0xBD, 0xC2));
  g.setColorAt(0.7, QColor(0x82, 0x86, 0x8C));
  g.setColorAt(1.0, QColor(0x4A, 0x4C, 0x50));
  return g;
}

QPainterPath RoundedRect(const QRectF& r, double radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

void Atop(QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_SourceAtop); }
void Over(QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_SourceOver); }

}  // namespace

QRectF SkinPainter::FromTwips(int left, int top, int width, int height) {
  return {left / 15.0, top / 15.0, width / 15.0, height / 15.0};
}

QPainterPath SkinPainter::BodyPath() {
  QPainterPath body = RoundedRect(QRectF(QPointF(kBodyLeft, kBodyTop), QPointF(kBodyRight, kBodyBottom)), 13);
  // Rubber feet under the front edge.
  body.setFillRule(Qt::WindingFill);
  body.addRoundedRect(QRectF(34, 484, 30, 12), 3, 3);
  body.addRoundedRect(QRectF(259, 484, 30, 12), 3, 3);
  return body.simplified();
}

QPainterPath SkinPainter::HousingPath() {
  QPainterPath path;
  const double l = kBodyLeft + 6;
  const double r = kBodyRight - 6;
  // The printer cover leans back: narrower at its top edge.
  path.moveTo(l + 3, kHousingBottom);
  path.lineTo(l, 150);
  path.cubicTo(l, 128, l + 6, kHousingTop, l + 26, kHousingTop);
  path.lineTo(r - 26, kHousingTop);
  path.cubicTo(r - 6, kHousingTop, r, 128, r, 150);
  path.lineTo(r - 3, kHousingBottom);
  path.closeSubpath();
  return path;
}

QImage SkinPainter::PaintMachine() const {
  QImage image(windowdef::ScaledSize(kWidth, scale_), windowdef::ScaledSize(kHeight, scale_),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // Every length below is in the skin's own pixels; the painter grows them to the scale.
  if (scale_ != 1.0) p.scale(scale_, scale_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  PaintBody(p);
  PaintHousing(p);
  PaintArms(p);
  PaintPaperStrip(p);
  PaintRoll(p);
  PaintPrinterWindow(p);
  PaintGrille(p);
  PaintNamePlate(p);
  PaintDisplay(p);
  PaintSwitchPlate(p);
  PaintKeyDeck(p);
  p.end();

  AddGrain(image, 2, 0x5EED1234u);
  PaintPaperUnderView(image);
  return image;
}

void SkinPainter::PaintBody(QPainter& p) const {
  const QPainterPath body = BodyPath();
  QLinearGradient g = Vertical(kBodyTop, kBodyBottom);
  g.setColorAt(0.0, palette::kBodyLight);
  g.setColorAt(0.35, palette::kBody);
  g.setColorAt(0.9, Mix(palette::kBody, palette::kBodyDark, 0.6));
  g.setColorAt(1.0, palette::kBodyDark);
  Over(p);
  p.fillPath(body, g);

  Atop(p);
  // Sides catch less light than the top: darken toward the left and right edges.
  QLinearGradient sides = Horizontal(kBodyLeft, kBodyRight);
  sides.setColorAt(0.0, QColor(0, 0, 0, 70));
  sides.setColorAt(0.04, QColor(0, 0, 0, 10));
  sides.setColorAt(0.08, QColor(255, 255, 255, 0));
  sides.setColorAt(0.92, QColor(255, 255, 255, 0));
  sides.setColorAt(0.96, QColor(0, 0, 0, 20));
  sides.setColorAt(1.0, QColor(0, 0, 0, 90));
  p.fillRect(QRectF(0, kBodyTop, kWidth, kBodyBottom - kBodyTop), sides);

  // The front edge: a narrow face turned toward the viewer, under a bright rim.
  QLinearGradient front = Vertical(473, kBodyBottom);
  front.setColorAt(0.0, QColor(0x8D, 0x89, 0x81));
  front.setColorAt(0.12, QColor(0xB3, 0xAF, 0xA6));
  front.setColorAt(0.6, QColor(0x9A, 0x96, 0x8E));
  front.setColorAt(1.0, QColor(0x6C, 0x69, 0x63));
  p.fillRect(QRectF(0, 474, kWidth, 20), front);
  p.setPen(QPen(QColor(255, 255, 255, 150), 1));
  p.drawLine(QPointF(kBodyLeft + 8, 473.5), QPointF(kBodyRight - 8, 473.5));
  // Feet are dark rubber.
  QLinearGradient rubber = Vertical(488, 496);
  rubber.setColorAt(0.0, QColor(0x3A, 0x38, 0x36));
  rubber.setColorAt(1.0, QColor(0x1C, 0x1B, 0x1A));
  p.fillRect(QRectF(0, 489, kWidth, 8), rubber);

  // A bright rim along the outline, lit from above left.
  p.setPen(QPen(QColor(255, 255, 255, 110), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(RoundedRect(QRectF(QPointF(kBodyLeft + 0.8, kBodyTop + 0.8), QPointF(kBodyRight - 0.8, 472)), 12));
}

void SkinPainter::PaintHousing(QPainter& p) const {
  const QPainterPath housing = HousingPath();
  // The printer unit throws a soft shadow onto the body below it.
  Atop(p);
  PaintShadow(p, housing, QPointF(0, 5), 3, QColor(0, 0, 0, 120));

  Over(p);
  QLinearGradient g = Vertical(kHousingTop, kHousingBottom);
  g.setColorAt(0.0, QColor(0x5C, 0x5F, 0x65));
  g.setColorAt(0.08, QColor(0x44, 0x47, 0x4C));
  g.setColorAt(0.55, QColor(0x32, 0x34, 0x38));
  g.setColorAt(0.93, QColor(0x27, 0x28, 0x2B));
  g.setColorAt(1.0, QColor(0x1B, 0x1C, 0x1E));
  p.fillPath(housing, g);

  Atop(p);
  // A broad soft reflection across the sloping cover.
  QLinearGradient sheen(QPointF(40, 118), QPointF(120, 250));
  sheen.setColorAt(0.0, QColor(255, 255, 255, 40));
  sheen.setColorAt(0.5, QColor(255, 255, 255, 8));
  sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.fillPath(housing, sheen);
  QLinearGradient sides = Horizontal(kBodyLeft + 6, kBodyRight - 6);
  sides.setColorAt(0.0, QColor(0, 0, 0, 90));
  sides.setColorAt(0.05, QColor(0, 0, 0, 0));
  sides.setColorAt(0.95, QColor(0, 0, 0, 0));
  sides.setColorAt(1.0, QColor(0, 0, 0, 110));
  p.fillPath(housing, sides);
  // Specular rim along the top edge, and the crease where the cover turns to the front.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 120), 1.0));
  p.drawLine(QPointF(kBodyLeft + 32, kHousingTop + 0.8), QPointF(kBodyRight - 32, kHousingTop + 0.8));
  p.setPen(QPen(QColor(255, 255, 255, 45), 1.0));
  p.drawLine(QPointF(kBodyLeft + 10, 238.5), QPointF(kBodyRight - 10, 238.5));
  p.setPen(QPen(QColor(0, 0, 0, 120), 1.0));
  p.drawLine(QPointF(kBodyLeft + 10, 237.5), QPointF(kBodyRight - 10, 237.5));
}

void SkinPainter::PaintArms(QPainter& p) const {
  Over(p);
  // Two chrome rods carry the roll; each stands in a small bracket on the cover.
  for (const double x : {60.0, 210.0}) {
    const double base = x < 100 ? x - 6 : x + 6;
    QPainterPath rod;
    rod.moveTo(x - 3, 20);
    rod.lineTo(x + 3, 20);
    rod.lineTo(base + 3.5, 126);
    rod.lineTo(base - 3.5, 126);
    rod.closeSubpath();
    p.fillPath(rod, Chrome(QPointF(x - 4, 0), QPointF(x + 4, 0)));

    const QRectF bracket(base - 9, 119, 18, 12);
    QLinearGradient bg = Vertical(bracket.top(), bracket.bottom());
    bg.setColorAt(0.0, QColor(0x8A, 0x8D, 0x92));
    bg.setColorAt(0.3, QColor(0x5A, 0x5C, 0x60));
    bg.setColorAt(1.0, QColor(0x26, 0x27, 0x29));
    p.fillPath(RoundedRect(bracket, 3), bg);
    p.setPen(QPen(QColor(255, 255, 255, 90), 0.8));
    p.drawLine(QPointF(bracket.left() + 2, bracket.top() + 0.6), QPointF(bracket.right() - 2, bracket.top() + 0.6));
    p.setPen(Qt::NoPen);
  }
}

void SkinPainter::PaintPaperStrip(QPainter& p) const {
  Over(p);
  // The blank paper runs from under the roll down into the printer's slot.
  const QRectF strip(QPointF(kPaperLeft, 30), QPointF(kPaperRight, kTearBarTop + 4));
  QLinearGradient g = Horizontal(kPaperLeft, kPaperRight);
  g.setColorAt(0.0, QColor(0xD8, 0xD7, 0xD2));
  g.setColorAt(0.08, QColor(0xEE, 0xED, 0xE9));
  g.setColorAt(0.5, QColor(0xF3, 0xF2, 0xEE));
  g.setColorAt(0.92, QColor(0xEA, 0xE9, 0xE4));
  g.setColorAt(1.0, QColor(0xCC, 0xCB, 0xC6));
  p.fillRect(strip, g);
  // Where it lies on the dark cover it is a little shaded; it curls under the roll at the top.
  Atop(p);
  QLinearGradient shade = Vertical(30, kTearBarTop + 4);
  shade.setColorAt(0.0, QColor(0, 0, 0, 60));
  shade.setColorAt(0.15, QColor(0, 0, 0, 0));
  shade.setColorAt(0.8, QColor(0, 0, 0, 0));
  shade.setColorAt(1.0, QColor(0, 0, 0, 40));
  p.fillRect(strip, shade);
}

void SkinPainter::PaintPaperUnderView(QImage& image) const {
  // Below the roll's shadow the paper the paper view rises over has the view's face colour, so
  // the printed part comes up over it without an edge. Its fibres (about every other pixel a
  // few levels darker) are the only difference: the view itself is flat, which is how its top
  // is found on the screen.
  const windowdef::ControlDef& text1 = windowdef::Row(windowdef::ControlId::Text1);
  const windowdef::Rect view = text1.place();
  const QColor face = QColor::fromRgb(text1.face);
  const int left = static_cast<int>(std::lround(view.x * scale_));
  const int right = static_cast<int>(std::lround(view.right() * scale_));
  const int top = static_cast<int>(std::lround((kRollBottom + 6) * scale_));
  const int bottom = static_cast<int>(std::lround(view.y * scale_));
  std::uint32_t state = 0xF1B2E5u;
  for (int y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = left; x < right; ++x) {
      state = state * 1664525u + 1013904223u;
      const int fibre = (state >> 28) < 9 ? 4 + static_cast<int>((state >> 24) % 3u) : 0;
      row[x] = qRgb(face.red() - fibre, face.green() - fibre, face.blue() - fibre);
    }
  }
}

void SkinPainter::PaintRoll(QPainter& p) const {
  Over(p);
  // Seen from the front the roll is a cylinder lying across the top, its top edge at row 0;
  // its two ends are rounded.
  constexpr double kEnd = 6.0;
  const QRectF roll(QPointF(kRollLeft + kEnd, 0), QPointF(kRollRight - kEnd, kRollBottom));
  const QRectF leftEnd(kRollLeft, -1, 2 * kEnd, kRollBottom + 1);
  const QRectF rightEnd(kRollRight - 2 * kEnd, -1, 2 * kEnd, kRollBottom + 1);
  QPainterPath body;
  body.setFillRule(Qt::WindingFill);
  body.addRect(roll);
  body.addEllipse(leftEnd);
  body.addEllipse(rightEnd);
  body = body.simplified();
  QLinearGradient g = Vertical(0, kRollBottom);
  g.setColorAt(0.0, QColor(0xC8, 0xC6, 0xC0));
  g.setColorAt(0.22, QColor(0xFA, 0xF9, 0xF6));
  g.setColorAt(0.38, QColor(0xF2, 0xF1, 0xEC));
  g.setColorAt(0.75, QColor(0xCF, 0xCD, 0xC7));
  g.setColorAt(1.0, QColor(0x8E, 0x8C, 0x87));
  p.fillPath(body, g);

  Atop(p);
  // Faint winding lines of the paper, and darker ends where the roll turns away.
  p.setPen(QPen(QColor(0, 0, 0, 12), 1));
  for (double y = 4.5; y < kRollBottom - 2; y += 5) {
    p.drawLine(QPointF(kRollLeft + 8, y), QPointF(kRollRight - 8, y));
  }
  // The ends turn away from the light: darken along the rounded silhouette.
  PaintInnerShadow(p, body, QPointF(0, 0), 2, QColor(0x40, 0x3C, 0x36, 150));
  // Shadow that the roll throws onto the paper just under it.
  QLinearGradient s = Vertical(kRollBottom, kRollBottom + 6);
  s.setColorAt(0.0, QColor(0, 0, 0, 70));
  s.setColorAt(1.0, QColor(0, 0, 0, 0));
  p.fillRect(QRectF(kPaperLeft, kRollBottom, kPaperRight - kPaperLeft, 6), s);

  // Chrome hubs hold the roll at both ends.
  Over(p);
  for (const double x : {kRollLeft - 1.0, kRollRight + 1.0}) {
    const QRectF hub(x - 7, 15, 14, 16);
    QRadialGradient rg(QPointF(x - 2, 19), 10);
    rg.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    rg.setColorAt(0.35, QColor(0xB8, 0xBB, 0xC0));
    rg.setColorAt(0.8, QColor(0x5C, 0x5E, 0x62));
    rg.setColorAt(1.0, QColor(0x33, 0x34, 0x36));
    p.setBrush(rg);
    p.setPen(QPen(QColor(0x2A, 0x2B, 0x2D), 0.8));
    p.drawEllipse(hub);
    p.setBrush(QColor(0x2E, 0x2F, 0x31));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(x, 23), 2.0, 2.2);
  }
}

void SkinPainter::PaintPrinterWindow(QPainter& p) const {
  Over(p);
  // The dark window where the paper turns round the platen, under the tear bar.
  const QRectF window(QPointF(82, kTearBarTop + 4), QPointF(189, 225));
  const QPainterPath hole = RoundedRect(window, 4);
  QLinearGradient g = Vertical(window.top(), window.bottom());
  g.setColorAt(0.0, QColor(0x08, 0x08, 0x09));
  g.setColorAt(0.5, QColor(0x15, 0x15, 0x17));
  g.setColorAt(1.0, QColor(0x0C, 0x0C, 0x0D));
  p.fillPath(hole, g);
  Atop(p);
  // The paper disappears down into the dark toward the platen.
  QLinearGradient paper = Vertical(window.top(), window.top() + 20);
  paper.setColorAt(0.0, QColor(0xB8, 0xB7, 0xB3));
  paper.setColorAt(1.0, QColor(0x30, 0x30, 0x30));
  p.fillRect(QRectF(kPaperLeft + 1, window.top(), kPaperRight - kPaperLeft - 2, 20), paper);
  PaintInnerShadow(p, hole, QPointF(0, 3), 2, QColor(0, 0, 0, 220));
  // A bright lip along the window's lower edge.
  p.setPen(QPen(QColor(255, 255, 255, 60), 1));
  p.drawLine(QPointF(window.left() + 3, window.bottom() + 0.5), QPointF(window.right() - 3, window.bottom() + 0.5));

  // The tear bar: a chrome blade across the exit with teeth along its upper edge.
  Over(p);
  QPainterPath bar;
  const double top = kTearBarTop;
  const double left = 80;
  const double right = 191;
  bar.moveTo(left, top + 9);
  bar.lineTo(left, top + 2);
  for (double x = left; x < right; x += 3) {
    bar.lineTo(x + 1.5, top);
    bar.lineTo(std::min(x + 3, right), top + 2);
  }
  bar.lineTo(right, top + 9);
  bar.closeSubpath();
  Atop(p);
  PaintShadow(p, bar, QPointF(0, 2.5), 2, QColor(0, 0, 0, 150));
  Over(p);
  p.fillPath(bar, Chrome(QPointF(0, top), QPointF(0, top + 9)));
  p.setPen(QPen(QColor(0x30, 0x31, 0x33), 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawPath(bar);
  p.setPen(Qt::NoPen);
  // Two screws hold the bar.
  for (const double x : {84.5, 186.5}) {
    QRadialGradient rg(QPointF(x - 0.6, top + 4.5), 2.6);
    rg.setColorAt(0.0, QColor(0xEE, 0xEE, 0xEE));
    rg.setColorAt(1.0, QColor(0x40, 0x40, 0x42));
    p.setBrush(rg);
    p.drawEllipse(QPointF(x, top + 5), 2.2, 2.2);
  }
}

void SkinPainter::PaintGrille(QPainter& p) const {
  Over(p);
  // Cooling slots on the printer cover, left of the paper.
  for (int i = 0; i < 7; ++i) {
    const QRectF slot(36, 160 + i * 9.5, 38, 4.5);
    const QPainterPath path = RoundedRect(slot, 2.2);
    p.fillPath(path, QColor(0x0E, 0x0E, 0x10));
    p.setPen(QPen(QColor(255, 255, 255, 45), 0.8));
    p.drawLine(QPointF(slot.left() + 2, slot.bottom() + 0.6), QPointF(slot.right() - 2, slot.bottom() + 0.6));
    p.setPen(Qt::NoPen);
  }
  // The printer lamp on the right of the cover.
  const QPointF lamp(280.5, 184.5);
  QRadialGradient glow(lamp, 8);
  glow.setColorAt(0.0, QColor(255, 60, 40, 90));
  glow.setColorAt(1.0, QColor(255, 60, 40, 0));
  Atop(p);
  p.setBrush(glow);
  p.drawEllipse(lamp, 8, 8);
  Over(p);
  p.setBrush(QColor(0x1A, 0x1A, 0x1B));
  p.drawEllipse(lamp, 4.2, 4.2);
  QRadialGradient led(lamp + QPointF(-0.8, -0.8), 3.4);
  led.setColorAt(0.0, QColor(0xFF, 0xD8, 0xC8));
  led.setColorAt(0.4, QColor(0xF0, 0x3A, 0x22));
  led.setColorAt(1.0, QColor(0x7A, 0x10, 0x08));
  p.setBrush(led);
  p.drawEllipse(lamp, 3.0, 3.0);
}

void SkinPainter::PaintNamePlate(QPainter& p) const {
  // Brushed aluminium plate under the name-plate label; the model label sits in its lower part.
  const QRectF plate(207.5, 175.5, 59, 51);
  const QPainterPath path = RoundedRect(plate, 3);
  Atop(p);
  PaintShadow(p, path, QPointF(1, 2), 2, QColor(0, 0, 0, 160));
  Over(p);
  QLinearGradient g = Vertical(plate.top(), plate.bottom());
  g.setColorAt(0.0, QColor(0xE6, 0xE8, 0xEA));
  g.setColorAt(0.45, QColor(0xBE, 0xC2, 0xC6));
  g.setColorAt(0.5, QColor(0xA9, 0xAD, 0xB2));
  g.setColorAt(1.0, QColor(0xC8, 0xCB, 0xCF));
  p.fillPath(path, g);
  Atop(p);
  // Brushing: faint horizontal streaks.
  for (int i = 0; i < 50; ++i) {
    const int shade = (i * 37) % 11;
    p.setPen(QPen(QColor(shade < 5 ? 255 : 0, shade < 5 ? 255 : 0, shade < 5 ? 255 : 0, 6 + shade * 2), 0.6));
    const double y = plate.top() + 0.5 + i;
    p.drawLine(QPointF(plate.left() + (i * 13) % 9, y), QPointF(plate.right() - (i * 7) % 11, y));
  }
  p.setPen(QPen(QColor(255, 255, 255, 200), 1));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(plate.left() + 2, plate.top() + 0.5), QPointF(plate.right() - 2, plate.top() + 0.5));
  p.setPen(QPen(QColor(0x55, 0x58, 0x5C), 1));
  p.drawPath(path);

  // The maker's name, stamped into the metal.
  QFont font("Liberation Sans");
  font.setPixelSize(13);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
  p.setFont(font);
  const QRectF name(plate.left(), plate.top() + 6, plate.width(), 18);
  p.setPen(QColor(255, 255, 255, 200));
  p.drawText(name.translated(0.6, 0.8), Qt::AlignCenter, "BIVOR");
  p.setPen(QColor(0x26, 0x2A, 0x30));
  p.drawText(name, Qt::AlignCenter, "BIVOR");
  // A thin red rule under the name.
  p.fillRect(QRectF(plate.left() + 9, plate.top() + 26, plate.width() - 18, 1.4), QColor(0xC8, 0x22, 0x2E));
  // The dark model plaque that the model label covers.
  p.fillRect(QRectF(213, 208, 47, 12), QColor(0x68, 0x68, 0x68));
  p.setPen(QPen(QColor(0x3A, 0x3A, 0x3A), 1));
  p.drawRect(QRectF(212.5, 207.5, 48, 13));
  p.setPen(Qt::NoPen);
}

void SkinPainter::PaintDisplay(QPainter& p) const {
  // A black band across the body with a glass window for the digits.
  const QRectF band(35.5, 251.5, 252, 60);
  const QPainterPath bandPath = RoundedRect(band, 6);
  Atop(p);
  PaintShadow(p, bandPath, QPointF(0, -1.5), 2, QColor(255, 255, 255, 160));
  Over(p);
  QLinearGradient g = Vertical(band.top(), band.bottom());
  g.setColorAt(0.0, QColor(0x2E, 0x2F, 0x31));
  g.setColorAt(0.1, QColor(0x16, 0x16, 0x18));
  g.setColorAt(1.0, QColor(0x0A, 0x0A, 0x0B));
  p.fillPath(bandPath, g);

  const QRectF glass(42, 256, 239, 51);
  const QPainterPath glassPath = RoundedRect(glass, 3);
  QLinearGradient gg = Vertical(glass.top(), glass.bottom());
  gg.setColorAt(0.0, QColor(0x05, 0x0B, 0x0C));
  gg.setColorAt(1.0, QColor(0x02, 0x05, 0x06));
  p.fillPath(glassPath, gg);
  Atop(p);
  PaintInnerShadow(p, glassPath, QPointF(0, 2), 2, QColor(0, 0, 0, 255));
  // A faint reflection on the glass, kept dim so the cyan digits stay crisp.
  QPainterPath glare;
  glare.moveTo(glass.left() + 2, glass.top() + 2);
  glare.lineTo(glass.left() + 80, glass.top() + 2);
  glare.lineTo(glass.left() + 40, glass.bottom() - 2);
  glare.lineTo(glass.left() + 2, glass.bottom() - 2);
  glare.closeSubpath();
  // Fades out toward its slanted edge, so no hard line crosses the glass.
  QLinearGradient gl(QPointF(glass.left() + 10, glass.top() + 12), QPointF(glass.left() + 52, glass.top() + 49));
  gl.setColorAt(0.0, QColor(255, 255, 255, 20));
  gl.setColorAt(0.7, QColor(255, 255, 255, 8));
  gl.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.fillPath(glare, gl);
  p.setPen(QPen(QColor(255, 255, 255, 50), 1));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(band.left() + 5, band.bottom() - 0.5), QPointF(band.right() - 5, band.bottom() - 0.5));
  p.setPen(Qt::NoPen);
}

void SkinPainter::PaintSwitchPlate(QPainter& p) const {
  // A pale plate carries both switches and their legends.
  const QRectF plate(27.5, 313.5, 186, 28);
  const QPainterPath path = RoundedRect(plate, 3);
  Atop(p);
  PaintShadow(p, path, QPointF(0, 1), 1, QColor(0, 0, 0, 70));
  Over(p);
  QLinearGradient g = Vertical(plate.top(), plate.bottom());
  g.setColorAt(0.0, palette::kPlate.lighter(104));
  g.setColorAt(1.0, palette::kPlate);
  p.fillPath(path, g);
  p.setPen(QPen(QColor(255, 255, 255, 160), 1));
  p.drawLine(QPointF(plate.left() + 2, plate.bottom() + 0.5), QPointF(plate.right() - 2, plate.bottom() + 0.5));
  p.setPen(Qt::NoPen);

  // The slots the knobs slide in, with a tick over every stop.
  struct Track {
    double left, right;
    std::array<double, 3> stops;
    int count;
  };
  const std::array tracks = {
      Track{62.5, 83.5, {70.3, 75.7, 0}, 2},
      Track{150.5, 185.5, {157.3, 167.7, 178.0}, 3},
  };
  for (const Track& t : tracks) {
    const QRectF slot(QPointF(t.left, 323.5), QPointF(t.right, 330.5));
    const QPainterPath slotPath = RoundedRect(slot, 3.5);
    p.fillPath(slotPath, palette::kTrack);
    Atop(p);
    PaintInnerShadow(p, slotPath, QPointF(0, 1.5), 1, QColor(0, 0, 0, 200));
    Over(p);
    p.setPen(QPen(QColor(255, 255, 255, 180), 1));
    p.drawLine(QPointF(slot.left() + 2, slot.bottom() + 0.5), QPointF(slot.right() - 2, slot.bottom() + 0.5));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    for (int i = 0; i < t.count; ++i) {
      p.drawLine(QPointF(t.stops[static_cast<std::size_t>(i)], 316.5),
                 QPointF(t.stops[static_cast<std::size_t>(i)], 320.5));
    }
    p.setPen(Qt::NoPen);
  }

  // Two accent lines run on along the right of the switch row.
  p.fillRect(QRectF(220, 322, 68, 2), QColor(0xE0, 0x7A, 0x1E));
  p.fillRect(QRectF(220, 326, 68, 2), QColor(0xC0, 0x24, 0x30));
  p.fillRect(QRectF(220, 330, 68, 2), QColor(0x55, 0x2A, 0x1E));

  // Wells for the small keys under the switches.
  for (const QRectF& key : Keys(false)) PaintKeyWell(p, key);
}

void SkinPainter::PaintKeyDeck(QPainter& p) const {
  // The keypad sits in a shallow, slightly darker tray.
  const QRectF& deck = kDeck;
  const QPainterPath path = RoundedRect(deck, 5);
  Over(p);
  QLinearGradient g = Vertical(deck.top(), deck.bottom());
  g.setColorAt(0.0, QColor(0xA6, 0xA2, 0x99));
  g.setColorAt(1.0, QColor(0xB4, 0xB0, 0xA7));
  p.fillPath(path, g);
  Atop(p);
  PaintInnerShadow(p, path, QPointF(0, 2), 2, QColor(0, 0, 0, 140));
  p.setPen(QPen(QColor(255, 255, 255, 150), 1));
  p.drawLine(QPointF(deck.left() + 4, deck.bottom() + 0.5), QPointF(deck.right() - 4, deck.bottom() + 0.5));
  p.setPen(Qt::NoPen);
  for (const QRectF& key : Keys(true)) PaintKeyWell(p, key);
}

void SkinPainter::PaintKeyWell(QPainter& p, const QRectF& key) const {
  // A recess a little larger than the key, dark inside, lit on its lower edge.
  const QRectF well = key.adjusted(-2.5, -2.5, 2.5, 2.5);
  const QPainterPath path = RoundedRect(well, 2.5);
  Over(p);
  QLinearGradient g = Vertical(well.top(), well.bottom());
  g.setColorAt(0.0, QColor(0x3E, 0x3C, 0x38));
  g.setColorAt(1.0, QColor(0x76, 0x72, 0x6B));
  p.fillPath(path, g);
  Atop(p);
  PaintInnerShadow(p, path, QPointF(0, 1.5), 1, QColor(0, 0, 0, 150));
  // The key's own shadow falls down and right into the well.
  QPainterPath keyPath;
  keyPath.addRect(key);
  PaintShadow(p, keyPath, QPointF(0.8, 1.4), 1, QColor(0, 0, 0, 120));
  p.setPen(QPen(QColor(255, 255, 255, 130), 1));
  p.drawLine(QPointF(well.left() + 1.5, well.bottom() + 0.5), QPointF(well.right() - 1.5, well.bottom() + 0.5));
  p.setPen(Qt::NoPen);
  Over(p);
}

void SkinPainter::AddFaceDetails(QImage& machine) const {
  QPainter p(&machine);
  if (scale_ != 1.0) p.scale(scale_, scale_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  Atop(p);

  // The legend strip beside the keypad: a dark enamel band with the keys' families.
  const QRectF strip(292, 363, 8, 106);
  p.fillPath(RoundedRect(strip, 2), QColor(0x2C, 0x2D, 0x30));
  {
    // The legend is set upright in the picture's own pixels, hinted as any line of text, then
    // turned a quarter round pixel for pixel: text turned while it is drawn falls between the
    // pixels and its thin letters (the I) fade away at the window's own size.
    QFont legendFont("Liberation Sans");
    legendFont.setPixelSize(static_cast<int>(std::lround(7 * scale_)));
    legendFont.setBold(true);
    legendFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.4 * scale_);
    legendFont.setHintingPreference(QFont::PreferFullHinting);
    const QSize upright(static_cast<int>(std::lround(106 * scale_)), static_cast<int>(std::lround(9 * scale_)));
    QImage legend(upright, QImage::Format_ARGB32_Premultiplied);
    legend.fill(Qt::transparent);
    {
      QPainter lp(&legend);
      lp.setRenderHint(QPainter::TextAntialiasing);
      lp.setFont(legendFont);
      lp.setPen(QColor(0xE8, 0xE4, 0xD8));
      lp.drawText(QRect(QPoint(0, 0), upright), Qt::AlignCenter, QString::fromUtf8("MEMÓRIA · IMPRESSÃO"));
    }
    const QImage turned = legend.transformed(QTransform().rotate(90));
    const QPointF centre = strip.center() * scale_;
    p.save();
    p.resetTransform();
    p.drawImage(QPoint(static_cast<int>(std::lround(centre.x() - turned.width() / 2.0)),
                       static_cast<int>(std::lround(centre.y() - turned.height() / 2.0))),
                turned);
    p.restore();
  }
  QFont font("Liberation Sans");
  font.setHintingPreference(QFont::PreferNoHinting);

  // The line of text along the front edge, stamped into the plastic.
  font.setPixelSize(8);
  font.setBold(false);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  p.setFont(font);
  const QRectF line(kBodyLeft + 10, 476, kBodyRight - kBodyLeft - 20, 11);
  const QString text = QString::fromUtf8("calculadora impressora de mesa  ·  dez dígitos");
  p.setPen(QColor(255, 255, 255, 90));
  p.drawText(line.translated(0, 0.8), Qt::AlignCenter, text);
  p.setPen(QColor(0x3E, 0x3C, 0x38));
  p.drawText(line, Qt::AlignCenter, text);
}

}  // namespace pictures
