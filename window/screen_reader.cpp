#include "window/screen_reader.h"

namespace windowdef {

bool ShownToScreenReaders(const ControlDef& def) {
  const bool inside = def.left >= 0 && def.top >= 0 && def.left + def.width <= kClientWidthTwips &&
                      def.top + def.height <= kClientHeightTwips;
  const bool says = !def.extras.accessibleName.empty() || !def.caption.empty();
  return inside && says;
}

}  // namespace windowdef
