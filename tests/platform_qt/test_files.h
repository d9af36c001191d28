#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace test_files {

/// Returns the whole content of a file, or an empty array when it cannot be read.
QByteArray Read(const QString& path);

/// Writes a file with the given content, replacing it; false on failure.
bool Write(const QString& path, const QByteArray& content);

/// Converts a Qt path to the UTF-8 path the ports take.
std::string Utf8(const QString& path);

}  // namespace test_files
