#include "test_files.h"

#include <QFile>

namespace test_files {

QByteArray Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

bool Write(const QString& path, const QByteArray& content) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

std::string Utf8(const QString& path) { return path.toUtf8().toStdString(); }

}  // namespace test_files
