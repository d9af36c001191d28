#include "shell/control_font.h"

#include <cmath>

namespace shell {

QFont ControlFont(const windowdef::FontDef& def) {
  using windowdef::Face;
  const windowdef::FontDef& s = def.face == Face::Window ? windowdef::kWindowFont : def;
  QFont font;
  switch (s.face) {
    case Face::Courier:
      font.setFamily(QStringLiteral("Liberation Mono"));
      font.setStyleHint(QFont::Monospace);
      break;
    default:
      // The symbol font's only use is the scissors sign, which is drawn as a picture.
      font.setFamily(QStringLiteral("Liberation Sans"));
      font.setStyleHint(QFont::SansSerif);
      break;
  }
  // The window is laid out in pixels (15 twips each), so its fonts are too: 8.25 pt at 96 dpi
  // is 11 px whatever the screen reports.
  font.setPixelSize(static_cast<int>(std::lround(s.points * 96.0 / 72.0)));
  font.setWeight(s.bold ? QFont::Bold : QFont::Normal);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace shell
