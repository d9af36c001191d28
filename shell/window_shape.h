#pragma once

class QRegion;
class QWidget;
class QWindow;

namespace shell {

/// Cuts a top-level window to the skin's outline as its screen shows it, now and whenever the
/// window moves to another screen. At one device pixel per window pixel the outline is the
/// window's mask. At other ratios Qt would blow the mask up, every window pixel of it a square
/// of device pixels, so on X11 the window system's shape is set in device pixels instead, from
/// the skin drawn at that ratio; elsewhere the mask serves at any ratio.
void ShapeWindow(QWidget& window);

/// Sets a window's shape on X11 to a region in device pixels; returns false, having done
/// nothing, where the window is not an X11 window or the server cannot shape windows.
bool SetDeviceShape(QWindow& window, const QRegion& devicePixels);

}  // namespace shell
