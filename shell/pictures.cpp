#include "shell/pictures.h"

#include <algorithm>
#include <cstring>

#include "shell/embedded_pictures.h"
#include "shell/window_region.h"

// The resource initialiser lives in the global namespace.
static void InitPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace shell {
namespace {

QString ResourcePath(const QString& name) {
  static const bool loaded = (InitPictureResources(), true);
  (void)loaded;
  return name.startsWith(QLatin1Char(':')) ? name : QStringLiteral(":/pictures/") + name;
}

// Finds a compiled-in picture by its file name, whatever folder or resource path comes before it.
const EmbeddedPicture* FindEmbedded(const QString& name) {
  const QByteArray file = name.section(QLatin1Char('/'), -1).toUtf8();
  const auto pictures = EmbeddedPictures();
  const auto it = std::find_if(pictures.begin(), pictures.end(), [&](const EmbeddedPicture& p) {
    return file == p.name;
  });
  return it == pictures.end() ? nullptr : &*it;
}

// Wraps the compiled-in pixels without copying them; a QImage detaches only if written to.
QImage Wrap(const EmbeddedPicture& p) {
  return QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height,
                static_cast<qsizetype>(p.width) * 4,
                p.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

}  // namespace

QPixmap Picture(const QString& name) {
  if (const EmbeddedPicture* p = FindEmbedded(name)) return QPixmap::fromImage(Wrap(*p));
  return QPixmap(ResourcePath(name));
}

QImage SkinImage() { return Wrap(*FindEmbedded(QStringLiteral("face.png"))); }

const QRegion& SkinOutline() {
  static const QRegion outline = MakeWindowRegion(SkinImage(), qRgb(0xFF, 0x00, 0xFF));
  return outline;
}

QIcon CalculatorIcon() {
  QIcon icon;
  for (const char* size : {"icon_16.png", "icon_32.png", "icon_48.png"}) {
    icon.addPixmap(Picture(QLatin1String(size)));
  }
  return icon;
}

}  // namespace shell
