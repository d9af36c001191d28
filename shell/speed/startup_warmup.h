#pragma once

#include <thread>

class QWidget;

namespace shell::speed {

/// What the program does beside the toolkit's own start so that the first frame comes sooner:
/// work that needs no display runs on threads while the application connects to the display,
/// and the first paint finds its fonts loaded and its pixels in memory.
class StartupWarmup {
 public:
  /// Starts reading the font configuration and cutting the window's outline on two threads.
  StartupWarmup();
  /// Waits for both threads (also when the application never came up).
  ~StartupWarmup();
  StartupWarmup(const StartupWarmup&) = delete;
  StartupWarmup& operator=(const StartupWarmup&) = delete;

  /// Waits for both threads; call once the application exists, before the window is built.
  void Join();

  /// Call right after showing the window: while the window manager frames and maps it, sizes the
  /// backing store with its memory in place and loads every control's font.
  static void PrepareFirstPaint(QWidget& window);

 private:
  std::thread fontConfiguration_;
  std::thread outline_;
};

}  // namespace shell::speed
