#pragma once

#include <windows.h>

namespace win32 {

/// The resource that holds the about box's notice picture (a PNG).
inline constexpr int kAboutPictureResource = 2;

/// Registers the about box's window class.
bool RegisterAboutBox(HINSTANCE instance);

/// Form1, the about box: a fixed window titled "Bivor" over the calculator that shows the notice
/// picture and has only a close button; Esc does not close it. Modal: the calculator takes no
/// input until it is closed, and this returns then. On a screen of more than 96 dots per inch
/// (`dpi`, else the owner's) it shows the notice drawn for that screen's ratio, at that size.
void ShowAboutBox(HWND owner, HINSTANCE instance, HICON bigIcon, HICON smallIcon, int dpi = 0);

}  // namespace win32
