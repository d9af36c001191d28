#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QString>

class QPainter;

namespace shell {

/// Returns the scale of the pictures the program shows: the scale they are drawn at that suits
/// the application's device pixel ratio (the highest of its screens; windowdef::PictureScaleFor),
/// 1 without an application.
double PictureScale();
/// Returns a picture of the program by its file name ("face.png") or resource path, drawn at
/// PictureScale() where it is drawn at that scale (its device pixel ratio says which). The
/// pictures of the main window are compiled in as pixels (window/pictures.h) and cost nothing to
/// load; the others are decoded from the program's resources.
QPixmap Picture(const QString& name);
/// Returns the part of the visible skin (Image1's picture) under a rectangle of the window, at
/// PictureScale(), to paint beneath a control.
QPixmap SkinPart(const QRect& area);
/// Draws the part `source` (in the picture's window pixels) of a picture with its top-left
/// corner at `at`, whatever scale the picture is drawn at.
void DrawPicturePart(QPainter& painter, QPoint at, const QPixmap& picture, const QRect& source);
/// Returns the window's outline: the skin without its magenta pixels. It is cut once, by the
/// first caller; one that comes while another thread cuts it waits for that cut. Needing
/// neither the application nor a display, it can be cut on a second thread from the start.
const QRegion& SkinOutline();
/// Returns the window's outline in the device pixels of a screen that shows a window pixel with
/// `devicePixelRatio` of them: the skin shown (at PictureScale()) without its magenta pixels, as
/// that screen shows it. At a ratio of 1 with the skin at its own size it is SkinOutline().
QRegion SkinOutlineAt(double devicePixelRatio);
/// Returns a cursor of a picture of the program (Picture) whose hot spot lies at (hotX, hotY)
/// in window pixels, whatever scale the picture is drawn at.
QCursor PictureCursor(const QString& name, int hotX, int hotY);
/// Returns the calculator icon in the sizes a window manager shows (16, 32 and 48 pixels).
QIcon CalculatorIcon();

}  // namespace shell
