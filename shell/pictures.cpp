#include "shell/pictures.h"

// The resource initialiser lives in the global namespace.
static void InitPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace shell {
namespace {

QString ResourcePath(const QString& name) {
  static const bool loaded = (InitPictureResources(), true);
  (void)loaded;
  return name.startsWith(QLatin1Char(':')) ? name : QStringLiteral(":/pictures/") + name;
}

}  // namespace

QPixmap Picture(const QString& name) { return QPixmap(ResourcePath(name)); }

QImage SkinImage() { return QImage(ResourcePath(QStringLiteral("skin.png"))); }

QIcon CalculatorIcon() {
  QIcon icon;
  for (const char* size : {"16", "32", "48", "256"}) {
    icon.addFile(ResourcePath(QStringLiteral("icon_%1.png").arg(QLatin1String(size))));
  }
  return icon;
}

}  // namespace shell
