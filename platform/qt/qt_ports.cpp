#include "platform/qt/qt_ports.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace platform {
namespace {

constexpr const char* kExportName = "bivor.txt";

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Separators QtLocale::UserSeparators() const {
  const QLocale locale = QLocale::system();
  return Separators{ToUtf8(locale.decimalPoint()), ToUtf8(locale.groupSeparator())};
}

bool QtClipboard::SetText(const std::string& utf8) {
  // Without a GUI application there is no clipboard; QGuiApplication::clipboard() would only warn.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  const QString text = FromUtf8(utf8);
  clipboard->setText(text);
  // The platform may refuse the text silently; reading it back tells.
  return clipboard->text() == text;
}

bool QtFiles::WriteFileAtomically(const std::string& path, const std::string& bytes) {
  QSaveFile file(FromUtf8(path));
  // Unbuffered, so that a short write (a full disk, a size limit) shows in write()'s count;
  // through the buffer it would only surface in commit(), which does not always report it.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

bool QtFiles::OpenInEditor(const std::string& path) {
  // An argument vector: the path is one argument whatever it contains, and no shell sees it.
  return QProcess::startDetached(QStringLiteral("xdg-open"), QStringList{FromUtf8(path)});
}

QString ExportPath() {
  const QString program_folder = QCoreApplication::applicationDirPath();
  const QFileInfo folder(program_folder);
  if (!program_folder.isEmpty() && folder.isDir() && folder.isWritable()) {
    return QDir(program_folder).filePath(QLatin1String(kExportName));
  }
  const QString data_folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (data_folder.isEmpty() || !QDir().mkpath(data_folder)) return {};
  return QDir(data_folder).filePath(QLatin1String(kExportName));
}

}  // namespace platform
