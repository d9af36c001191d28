#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace shell {

/// Returns a picture of the program by its file name ("skin.png") or resource path.
QPixmap Picture(const QString& name);
/// Returns the skin picture as an image, the source of the window's outline.
QImage SkinImage();
/// Returns the calculator icon in all its sizes.
QIcon CalculatorIcon();

}  // namespace shell
