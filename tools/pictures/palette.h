#pragma once

#include <QColor>

namespace pictures {

// Colours shared by pictures that sit side by side in the window (the knob must match the
// track it slides on, the arrows the face of their buttons).
namespace palette {

/// The background that the window cuts away.
inline constexpr QRgb kMagenta = 0xFFFF00FF;
/// The main colour of the machine's plastic; antialiased edges are blended toward it.
inline const QColor kBody{0xC9, 0xC5, 0xBC};
inline const QColor kBodyLight{0xDD, 0xDA, 0xD2};
inline const QColor kBodyDark{0xA8, 0xA4, 0x9B};
/// The plate under the switch legends.
inline const QColor kPlate{0xD9, 0xD6, 0xCE};
/// The slot the switch knobs slide in.
inline const QColor kTrack{0x34, 0x33, 0x31};
inline const QColor kTrackLow{0x55, 0x53, 0x50};
/// The face of the grey function buttons.
inline const QColor kButtonFace{0x9E, 0x9E, 0x9E};
inline const QColor kPaper{0xF1, 0xF1, 0xF1};

}  // namespace palette
}  // namespace pictures
