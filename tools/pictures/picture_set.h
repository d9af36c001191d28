#pragma once

#include <QString>

namespace pictures {

/// Paints every picture of the program and writes them, with the resource list pictures.qrc,
/// into the directory. Returns false and names the file on stderr when one cannot be written.
bool WritePictureSet(const QString& directory);

}  // namespace pictures
