#include "shell/pictures.h"

#include "shell/window_region.h"
#include "window/controls.h"
#include "window/outline.h"
#include "window/pictures.h"

// The resource initialiser lives in the global namespace.
static void InitPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace shell {
namespace {

QString ResourcePath(const QString& name) {
  static const bool loaded = (InitPictureResources(), true);
  (void)loaded;
  return name.startsWith(QLatin1Char(':')) ? name : QStringLiteral(":/pictures/") + name;
}

// Wraps the compiled-in pixels without copying them; a QImage detaches only if written to.
QImage Wrap(const windowdef::Bitmap& p) {
  return QImage(reinterpret_cast<const uchar*>(p.bytes), p.width, p.height, static_cast<qsizetype>(p.width) * 4,
                p.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

const windowdef::Bitmap& Skin() { return *windowdef::FindBitmap(windowdef::FindControl("Image1")->picture); }

}  // namespace

QPixmap Picture(const QString& name) {
  if (const windowdef::Bitmap* p = windowdef::FindBitmap(name.toStdString())) return QPixmap::fromImage(Wrap(*p));
  return QPixmap(ResourcePath(name));
}

QImage SkinImage() { return Wrap(Skin()); }

const QRegion& SkinOutline() {
  static const QRegion outline = [] {
    const windowdef::Bitmap& skin = Skin();
    return RegionOf(windowdef::OutlineRects(skin.pixels(), skin.width, skin.height, windowdef::kSkinTransparent));
  }();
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
