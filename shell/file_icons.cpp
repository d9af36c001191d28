/*
 * While it lives, an application-wide event filter catches each top-level window as it shows and
 * gives every QFileSystemModel under it the NamesOnlyIconProvider, which answers from the path's
 * kind alone; Cover does the same at once for a given root.
 */
#include "shell/file_icons.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QWidget>

namespace shell {

QIcon NamesOnlyIconProvider::icon(const QFileInfo& info) const {
  if (info.isRoot()) return icon(Drive);
  if (info.isDir()) return icon(Folder);
  return icon(File);
}

// A file named notes.txt reads as "Arquivo TXT", one without a suffix as "Arquivo".
QString NamesOnlyIconProvider::type(const QFileInfo& info) const {
  if (info.isRoot()) return QStringLiteral("Unidade");
  if (info.isDir()) return QStringLiteral("Pasta");
  if (!info.isFile()) return QStringLiteral("Arquivo especial");
  const QString suffix = info.suffix();
  return suffix.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo %1").arg(suffix.toUpper());
}

FileDialogIcons::FileDialogIcons() { QApplication::instance()->installEventFilter(this); }

FileDialogIcons::~FileDialogIcons() { QApplication::instance()->removeEventFilter(this); }

void FileDialogIcons::Cover(QObject* root) {
  for (QFileSystemModel* model : root->findChildren<QFileSystemModel*>()) {
    // Models that already have the provider are left alone when a window shows again.
    if (model->iconProvider() != &provider_) model->setIconProvider(&provider_);
  }
}

bool FileDialogIcons::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
    Cover(watched);
  }
  // Never consumes the event, so the window still shows.
  return false;
}

}  // namespace shell
