// Prints the window's text boxes, one "name x y width height" line each in window pixels: where a
// control of the table draws text. Two front ends may draw the same text with different glyphs,
// and only there; the side-by-side test of the two windows masks these boxes.
#include <iostream>

#include "window/controls.h"

int main() {
  using windowdef::ControlKind;
  for (const windowdef::ControlDef& def : windowdef::MainWindowControls()) {
    windowdef::Rect box = def.place();
    switch (def.kind) {
      case ControlKind::FlatButton:
        if (def.caption.empty() || !def.picture.empty()) continue;
        // the caption stands inside the key's two-pixel bevel
        box = {box.x + 2, box.y + 2, box.width - 4, box.height - 4};
        break;
      case ControlKind::Label:
        // the display and the indicators show the calculator's texts; the others their captions
        if (def.caption.empty() && def.id != windowdef::ControlId::Readout && def.id != windowdef::ControlId::Label1 &&
            def.id != windowdef::ControlId::lblmemoflag) {
          continue;
        }
        // a label as wide as its caption ends a little further where its glyphs are wider
        if (def.extras.autoSize) box.width += 8;
        break;
      case ControlKind::TextBox:
        // the paper rises from its place as lines are printed, up to the window's top
        box = {box.x, 0, box.width, box.bottom()};
        break;
      default: continue;
    }
    std::cout << def.name << ' ' << box.x << ' ' << box.y << ' ' << box.width << ' ' << box.height << '\n';
  }
}
