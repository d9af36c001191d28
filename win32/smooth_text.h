#pragma once

#include <windows.h>

#include <string_view>

namespace win32 {

/// Draws text as DrawTextW would (the DC's font and text colour, laid out in `box` by `format`),
/// anti-aliased the same way on every system: the text is drawn four times as large and
/// averaged down, so a small bold caption keeps its weight. `condense` narrows the text (1 keeps
/// its width). The DC's clip region applies.
void DrawSmoothText(HDC dc, std::wstring_view text, const RECT& box, UINT format, double condense = 1.0);

/// Returns the width in pixels of a line of text as DrawSmoothText draws it in the DC's font.
int SmoothTextWidth(HDC dc, std::wstring_view text);

}  // namespace win32
