#include "shell/control_font.h"

#include <cmath>

namespace shell {

QFont ControlFont(const windowdef::FontDef& def) {
  using windowdef::Face;
  const windowdef::FontDef& s = windowdef::ResolvedFont(def);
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
  font.setPixelSize(windowdef::FontPixels(s));
  font.setWeight(s.bold ? QFont::Bold : QFont::Normal);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace shell
