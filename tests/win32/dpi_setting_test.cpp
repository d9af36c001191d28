// The main window in a Wine prefix set to a screen of more dots per inch (with_log_pixels.sh):
// a program that says it follows each monitor's dots per inch, as bivor.exe's manifest does,
// gets the window laid out for the setting without being told.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "win32/calculator_window.h"
#include "window/controls.h"
#include "window/picture_scale.h"

#include "fakes.h"

namespace {

TEST(ScreenSetting, TheWindowIsLaidOutForTheDotsPerInchTheUserSet) {
  const char* setting = std::getenv("BIVOR_LOG_PIXELS");
  ASSERT_NE(setting, nullptr) << "run through with_log_pixels.sh";
  const int dpi = std::stoi(setting);
  ASSERT_NE(dpi, USER_DEFAULT_SCREEN_DPI) << "a setting that scales";
  // as the manifest's "PerMonitorV2, PerMonitor", the second where the system lacks the first;
  // a program already made aware (by its own manifest) keeps what it has
  if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
  }
  ASSERT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()), DPI_AWARENESS_PER_MONITOR_AWARE);
  EXPECT_EQ(GetDpiForSystem(), static_cast<UINT>(dpi));

  win32test::FakeClipboard clipboard;
  win32::Services services;
  services.clipboard = &clipboard;
  win32::CalculatorWindow window(services);
  ASSERT_TRUE(window.Create(GetModuleHandleW(nullptr), false)) << "no window (is there a display?)";
  window.PumpMessages();
  EXPECT_EQ(window.dpi(), dpi);
  const windowdef::Point size = windowdef::DeviceClientSize(windowdef::RatioFromDpi(dpi));
  RECT client{};
  GetClientRect(window.hwnd(), &client);
  EXPECT_EQ(client.right, size.x);
  EXPECT_EQ(client.bottom, size.y);
  EXPECT_GT(client.right, windowdef::kClientWidth);
  // the outline is the one of the ratio: it reaches the bottom rows of the larger window
  RECT box{};
  const HRGN outline = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(window.hwnd(), outline), ERROR);
  GetRgnBox(outline, &box);
  DeleteObject(outline);
  EXPECT_GT(box.bottom, size.y * 9 / 10);
  EXPECT_LE(box.bottom, size.y);
}

}  // namespace
