/*
 * Posts each queued UTF-16 unit to the main window as WM_CHAR.
 */
#include "win32/window_ports.h"

namespace win32 {

void WindowPorts::Post(char16_t unit) {
  if (main_.get() != nullptr) PostMessageW(main_.get(), WM_CHAR, unit, 1);
}

}  // namespace win32
