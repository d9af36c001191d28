#include "picture_set.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "about_painter.h"
#include "icon_painter.h"
#include "paint_kit.h"
#include "palette.h"
#include "skin_painter.h"
#include "small_pictures.h"
#include "window/pictures.h"

namespace pictures {
namespace {

bool Save(const QDir& dir, const QString& name, const QImage& image) {
  const QString path = dir.filePath(name);
  // No text chunks or timestamps: the same drawing gives the same bytes.
  if (!image.save(path, "PNG", 9)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

bool WriteResourceList(const QDir& dir, const std::vector<QString>& names) {
  QSaveFile file(dir.filePath("pictures.qrc"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  QTextStream out(&file);
  out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/pictures\">\n";
  for (const QString& name : names) out << "    <file>" << name << "</file>\n";
  out << "  </qresource>\n</RCC>\n";
  out.flush();
  return file.commit();
}

}  // namespace

bool WritePictureSet(const QString& directory) {
  const QDir dir(directory);
  if (!dir.exists() && !QDir().mkpath(directory)) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(directory));
    return false;
  }

  std::vector<std::pair<QString, QImage>> set;
  std::vector<QString> resources;
  // The window's pictures at their own size, then drawn again at each denser scale: the same
  // drawing with every length grown, not the small pictures enlarged.
  std::vector<double> scales{1.0};
  scales.insert(scales.end(), std::begin(windowdef::kDenserScales), std::end(windowdef::kDenserScales));
  for (const double scale : scales) {
    const auto name = [scale](const char* file) { return QString::fromStdString(windowdef::ScaledName(file, scale)); };
    const SkinPainter skin(scale);
    const QImage machine = skin.PaintMachine();
    QImage face = machine;
    skin.AddFaceDetails(face);
    // At 1 the smoothed edge fades toward the body; with more device pixels the outline
    // follows the drawing itself and no edge is blended toward another colour.
    const auto flatten = [scale](const QImage& image) {
      return scale == 1.0 ? FlattenOnMagenta(image, palette::kBody) : CutOnMagenta(image);
    };
    set.emplace_back(name("skin.png"), flatten(machine));
    set.emplace_back(name("face.png"), flatten(face));
    set.emplace_back(name("roller.png"), PaintRoller(scale));
    set.emplace_back(name("knob.png"), PaintKnob(scale));
    set.emplace_back(name("arrow_up.png"), PaintArrow(ArrowDirection::kUp, scale));
    set.emplace_back(name("arrow_down.png"), PaintArrow(ArrowDirection::kDown, scale));
    set.emplace_back(name("arrow_right.png"), PaintArrow(ArrowDirection::kRight, scale));
    set.emplace_back(name("scissors.png"), PaintScissors(scale));
    if (scale == 1.0) {
      for (const int size : {16, 32, 48, 256}) {
        set.emplace_back(QString("icon_%1.png").arg(size), PaintIcon(size));
      }
    }
    set.emplace_back(name("hand.png"), PaintHandCursor(scale));
    set.emplace_back(name("about.png"), PaintAboutNotice(scale));
    resources.push_back(name("about.png"));
  }

  for (const auto& [name, image] : set) {
    if (!Save(dir, name, image)) return false;
  }
  // The window's pictures are compiled in as pixels (window/CMakeLists.txt); the resources keep
  // only what the program decodes when it needs it: the about box's notice, at each scale.
  if (!WriteResourceList(dir, resources)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(dir.filePath("pictures.qrc")));
    return false;
  }
  // The icon theme's other sizes are installed with the program, not compiled into it.
  for (const int size : {22, 24, 64, 128}) {
    if (!Save(dir, QString("icon_%1.png").arg(size), PaintIcon(size))) return false;
  }
  return true;
}

}  // namespace pictures
