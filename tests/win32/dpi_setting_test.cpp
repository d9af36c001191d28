// The main window in a Wine prefix set to a screen of more dots per inch (with_log_pixels.sh):
// a program that says it follows each monitor's dots per inch, as bivor.exe's manifest does,
// gets the window laid out for the setting without being told.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "win32/calculator_window.h"
#include "win32/tape_menu.h"
#include "window/controls.h"
#include "window/picture_scale.h"

#include "fakes.h"

namespace {

int LogPixelsSetting() {
  const char* setting = std::getenv("BIVOR_LOG_PIXELS");
  return setting != nullptr ? std::stoi(setting) : 0;
}

// The process made aware of each monitor's dots per inch as the manifest's "PerMonitorV2,
// PerMonitor" makes bivor.exe (the second where the system lacks the first; a process already
// made aware keeps what it has), and the window made in it, not shown.
struct AwareWindow {
  AwareWindow() {
    if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
      SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    }
    win32::Services services;
    services.clipboard = &clipboard;
    window = std::make_unique<win32::CalculatorWindow>(services);
    made = window->Create(GetModuleHandleW(nullptr), false);
    if (made) window->PumpMessages();
  }
  win32test::FakeClipboard clipboard;
  std::unique_ptr<win32::CalculatorWindow> window;
  bool made = false;
};

TEST(ScreenSetting, TheWindowIsLaidOutForTheDotsPerInchTheUserSet) {
  const int dpi = LogPixelsSetting();
  ASSERT_NE(dpi, 0) << "run through with_log_pixels.sh";
  ASSERT_NE(dpi, USER_DEFAULT_SCREEN_DPI) << "a setting that scales";
  const AwareWindow aware;
  ASSERT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()), DPI_AWARENESS_PER_MONITOR_AWARE);
  EXPECT_EQ(GetDpiForSystem(), static_cast<UINT>(dpi));
  ASSERT_TRUE(aware.made) << "no window (is there a display?)";
  const win32::CalculatorWindow& window = *aware.window;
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

// A system dialog the window opens, as the screen shows it: the height of its text's font and
// its place, read from a timer while the dialog runs; then the dialog is cancelled.
struct DialogSeen {
  HWND owner = nullptr;
  HWND dialog = nullptr;
  int textHeight = 0;
  RECT place{};
};
DialogSeen* g_dialog = nullptr;

BOOL CALLBACK FindOwnedDialog(HWND hwnd, LPARAM) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  if (std::wstring(name) != L"#32770" || GetWindow(hwnd, GW_OWNER) != g_dialog->owner || !IsWindowVisible(hwnd)) {
    return TRUE;
  }
  g_dialog->dialog = hwnd;
  return FALSE;
}

void CALLBACK ReadDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), FindOwnedDialog, 0);
  const HWND dialog = g_dialog->dialog;
  if (dialog == nullptr) return;
  KillTimer(nullptr, timer);
  // a message box's text has a font of its own; a dialog's controls share the dialog's
  const HWND text = GetDlgItem(dialog, 0xFFFF);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(text != nullptr ? text : dialog, WM_GETFONT, 0, 0));
  LOGFONTW face{};
  if (font != nullptr && GetObjectW(font, sizeof(face), &face) != 0) g_dialog->textHeight = std::abs(face.lfHeight);
  GetWindowRect(dialog, &g_dialog->place);
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

template <typename Open>
DialogSeen SeeDialog(HWND owner, Open open) {
  DialogSeen seen;
  seen.owner = owner;
  g_dialog = &seen;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadDialog);
  open();
  KillTimer(nullptr, timer);
  g_dialog = nullptr;
  return seen;
}

// The dialogs the paper's menu opens are the system's: at a screen of more dots per inch they come
// with text of the size the setting asks for, and still fit the screen.
TEST(ScreenSetting, TheSystemDialogsTheWindowOpensAreScaledToo) {
  const int dpi = LogPixelsSetting();
  ASSERT_GT(dpi, USER_DEFAULT_SCREEN_DPI) << "run through with_log_pixels.sh at a setting that scales";
  const AwareWindow aware;
  ASSERT_TRUE(aware.made) << "no window (is there a display?)";
  const HWND owner = aware.window->hwnd();
  RECT screen{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
  // where a dialog goes is the system's; its size at this setting must leave it usable
  const auto fits = [&screen](const RECT& r) {
    return r.right - r.left <= screen.right - screen.left && r.bottom - r.top <= screen.bottom - screen.top;
  };

  // the message box that says why a save failed: the system's message font at this setting
  NONCLIENTMETRICSW at96{};
  at96.cbSize = sizeof(at96);
  ASSERT_TRUE(SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(at96), &at96, 0, USER_DEFAULT_SCREEN_DPI));
  win32::SystemDialogs dialogs;
  const DialogSeen told = SeeDialog(owner, [&] { dialogs.Tell(owner, L"Salvar fita como", L"O disco está cheio."); });
  ASSERT_NE(told.dialog, nullptr) << "no message box";
  EXPECT_GE(told.textHeight, MulDiv(std::abs(at96.lfMessageFont.lfHeight), dpi, USER_DEFAULT_SCREEN_DPI) - 1);
  EXPECT_TRUE(fits(told.place));

  // the save dialog: its 8-point text at this setting
  const DialogSeen save = SeeDialog(owner, [&] { dialogs.AskSavePath(owner, L"C:\\fita.txt"); });
  ASSERT_NE(save.dialog, nullptr) << "no save dialog";
  EXPECT_GE(save.textHeight, MulDiv(8, dpi, 72) - 1);
  EXPECT_TRUE(fits(save.place));
}

}  // namespace
