#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace shell {

/// Returns a picture of the program by its file name ("face.png") or resource path. The pictures
/// of the main window are compiled in as pixels and cost nothing to load; the others are decoded.
QPixmap Picture(const QString& name);
/// Returns the visible skin as an image, the source of the window's outline (its magenta pixels
/// are exactly those of skin.png).
QImage SkinImage();
/// Returns the calculator icon in the sizes a window manager shows (16, 32 and 48 pixels).
QIcon CalculatorIcon();

}  // namespace shell
