#pragma once

#include <windows.h>

#include "win32/gdi.h"
#include "window/controller.h"

namespace win32 {

/// The window's side of the controller, done with the W API: the keystrokes the engine queues
/// are posted to the main window as typed characters (WM_CHAR, the Tab key as '\t'), so that
/// they come through the key preview after the current handler, in order with the user's keys.
class WindowPorts final : public windowdef::KeyQueue {
 public:
  explicit WindowPorts(const Window& main) : main_(main) {}
  void Post(char16_t unit) override;

 private:
  const Window& main_;
};

}  // namespace win32
