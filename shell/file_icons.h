#pragma once

#include <QFileIconProvider>
#include <QObject>

namespace shell {

/// Icons and type names for the file dialogs from what the system tells of a path (folder, file,
/// drive), never from what a file holds: a dialog that opens a file to guess its icon hangs on a
/// pipe without a writer or on a kernel file such as /proc/kmsg.
class NamesOnlyIconProvider final : public QFileIconProvider {
 public:
  QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
};

/// While it lives, gives every file model of the windows that appear (a file dialog, the print
/// dialog's file name completion, a dialog one of them opens) a NamesOnlyIconProvider. Made
/// before a dialog and dropped after it, it costs nothing while no dialog is open.
class FileDialogIcons final : public QObject {
 public:
  FileDialogIcons();
  ~FileDialogIcons() override;
  FileDialogIcons(const FileDialogIcons&) = delete;
  FileDialogIcons& operator=(const FileDialogIcons&) = delete;

  /// Gives the file models under `root` the provider at once.
  void Cover(QObject* root);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  NamesOnlyIconProvider provider_;
};

}  // namespace shell
