#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QString>

namespace shell {

/// Returns a picture of the program by its file name ("face.png") or resource path. The pictures
/// of the main window are compiled in as pixels (window/pictures.h) and cost nothing to load; the
/// others are decoded from the program's resources.
QPixmap Picture(const QString& name);
/// Returns the visible skin (Image1's picture) as an image, the source of the window's outline
/// (its magenta pixels are exactly those of skin.png).
QImage SkinImage();
/// Returns the window's outline: the skin without its magenta pixels. It is cut once, by the
/// first caller; one that comes while another thread cuts it waits for that cut. Needing
/// neither the application nor a display, it can be cut on a second thread from the start.
const QRegion& SkinOutline();
/// Returns the calculator icon in the sizes a window manager shows (16, 32 and 48 pixels).
QIcon CalculatorIcon();

}  // namespace shell
