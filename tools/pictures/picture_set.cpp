#include "picture_set.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>
#include <utility>
#include <vector>

#include "about_painter.h"
#include "icon_painter.h"
#include "paint_kit.h"
#include "palette.h"
#include "skin_painter.h"
#include "small_pictures.h"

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

  const SkinPainter skin;
  const QImage machine = skin.PaintMachine();
  QImage face = machine;
  skin.AddFaceDetails(face);

  std::vector<std::pair<QString, QImage>> set;
  set.emplace_back("skin.png", FlattenOnMagenta(machine, palette::kBody));
  set.emplace_back("face.png", FlattenOnMagenta(face, palette::kBody));
  set.emplace_back("roller.png", PaintRoller());
  set.emplace_back("knob.png", PaintKnob());
  set.emplace_back("arrow_up.png", PaintArrow(ArrowDirection::kUp));
  set.emplace_back("arrow_down.png", PaintArrow(ArrowDirection::kDown));
  set.emplace_back("arrow_right.png", PaintArrow(ArrowDirection::kRight));
  set.emplace_back("scissors.png", PaintScissors());
  for (const int size : {16, 32, 48, 256}) {
    set.emplace_back(QString("icon_%1.png").arg(size), PaintIcon(size));
  }
  set.emplace_back("hand.png", PaintHandCursor());
  set.emplace_back("about.png", PaintAboutNotice());

  for (const auto& [name, image] : set) {
    if (!Save(dir, name, image)) return false;
  }
  // The window's pictures are compiled in as pixels (window/CMakeLists.txt); the resources keep
  // only what the program decodes when it needs it: the about box's notice.
  if (!WriteResourceList(dir, {QStringLiteral("about.png")})) {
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
