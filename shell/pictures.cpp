#include "shell/pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <map>
#include <mutex>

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
  QImage image(reinterpret_cast<const uchar*>(p.bytes), p.width, p.height, static_cast<qsizetype>(p.width) * 4,
               p.alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (p.scale != 1.0) image.setDevicePixelRatio(p.scale);
  return image;
}

const windowdef::Bitmap& Skin() { return *windowdef::FindBitmap(windowdef::Row(windowdef::ControlId::Image1).picture); }

// The skin at the scale shown, the one at its own size where it is not drawn at that scale.
const windowdef::Bitmap& ShownSkin() {
  const windowdef::Bitmap* scaled =
      windowdef::FindBitmap(windowdef::Row(windowdef::ControlId::Image1).picture, PictureScale());
  return scaled != nullptr ? *scaled : Skin();
}

QRegion OutlineOf(const windowdef::Bitmap& skin) {
  return RegionOf(windowdef::OutlineRects(skin.pixels(), skin.width, skin.height, windowdef::kSkinTransparent));
}

}  // namespace

double PictureScale() {
  if (qGuiApp == nullptr) return 1.0;
  // chosen once: every picture of the program comes from the same set
  static const double scale = windowdef::PictureScaleFor(qGuiApp->devicePixelRatio());
  return scale;
}

QPixmap Picture(const QString& name) {
  const double scale = PictureScale();
  const std::string file = name.toStdString();
  if (scale != 1.0) {
    if (const windowdef::Bitmap* p = windowdef::FindBitmap(file, scale)) return QPixmap::fromImage(Wrap(*p));
  }
  if (const windowdef::Bitmap* p = windowdef::FindBitmap(file)) return QPixmap::fromImage(Wrap(*p));
  if (scale != 1.0) {
    // a notice in the resources drawn at the scale, its ratio set from its name
    QPixmap scaled(ResourcePath(QString::fromStdString(windowdef::ScaledName(file, scale))));
    if (!scaled.isNull()) {
      scaled.setDevicePixelRatio(scale);
      return scaled;
    }
  }
  return QPixmap(ResourcePath(name));
}

QPixmap SkinPart(const QRect& area) {
  const windowdef::Bitmap& skin = ShownSkin();
  if (skin.scale == 1.0) return QPixmap::fromImage(Wrap(skin).copy(area));
  const QRect pixels =
      QRectF(area.x() * skin.scale, area.y() * skin.scale, area.width() * skin.scale, area.height() * skin.scale)
          .toAlignedRect();
  return QPixmap::fromImage(Wrap(skin).copy(pixels));
}

void DrawPicturePart(QPainter& painter, QPoint at, const QPixmap& picture, const QRect& source) {
  const qreal scale = picture.devicePixelRatio();
  if (scale == 1.0) {
    painter.drawPixmap(at, picture, source);
    return;
  }
  painter.drawPixmap(QRectF(at, source.size()), picture,
                     QRectF(source.x() * scale, source.y() * scale, source.width() * scale, source.height() * scale));
}

const QRegion& SkinOutline() {
  static const QRegion outline = OutlineOf(Skin());
  return outline;
}

QRegion SkinOutlineAt(double devicePixelRatio) {
  const windowdef::Bitmap& skin = ShownSkin();
  if (windowdef::SameScale(skin.scale, devicePixelRatio)) {
    if (skin.scale == 1.0) return SkinOutline();
    // cut once for each scale it is asked at
    static std::mutex mutex;
    static std::map<double, QRegion> cut;
    const std::lock_guard<std::mutex> lock(mutex);
    auto found = cut.find(skin.scale);
    if (found == cut.end()) found = cut.emplace(skin.scale, OutlineOf(skin)).first;
    return found->second;
  }
  // A ratio the skin is not drawn at: the outline of the skin as the screen shows it, scaled by
  // the same painter the window paints with.
  QImage shown(windowdef::ScaledSize(windowdef::kSkinWidth, devicePixelRatio),
               windowdef::ScaledSize(windowdef::kSkinHeight, devicePixelRatio), QImage::Format_RGB32);
  shown.fill(0xFF000000u | windowdef::kSkinTransparent);
  shown.setDevicePixelRatio(devicePixelRatio);
  {
    QPainter p(&shown);
    p.drawImage(QPoint(0, 0), Wrap(skin));
  }
  return MakeWindowRegion(shown, windowdef::kSkinTransparent);
}

QCursor PictureCursor(const QString& name, int hotX, int hotY) {
  const QPixmap picture = Picture(name);
  const qreal scale = picture.devicePixelRatio();
  // X11 is given the hot spot as it is, counted in the picture's own pixels
  if (scale != 1.0 && QGuiApplication::platformName() == QLatin1String("xcb")) {
    return QCursor(picture, qRound(hotX * scale), qRound(hotY * scale));
  }
  return QCursor(picture, hotX, hotY);
}

QIcon CalculatorIcon() {
  QIcon icon;
  for (const char* size : {"icon_16.png", "icon_32.png", "icon_48.png"}) {
    icon.addPixmap(Picture(QLatin1String(size)));
  }
  return icon;
}

}  // namespace shell
