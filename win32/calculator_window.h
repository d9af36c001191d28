#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/calculator.h"
#include "platform/ports.h"
#include "platform/win/win_ports.h"
#include "tape/tape.h"
#include "win32/accessibility.h"
#include "win32/control_builder.h"
#include "win32/dpi_layout.h"
#include "win32/drawn_controls.h"
#include "win32/drawn_input.h"
#include "win32/gdi.h"
#include "win32/key_preview.h"
#include "win32/picture_set.h"
#include "win32/surface.h"
#include "win32/tape_menu.h"
#include "win32/tape_view.h"
#include "win32/window_ports.h"
#include "window/controller.h"
#include "window/controls.h"
#include "window/shortcuts.h"

namespace win32 {

/// What the window uses from outside; each one left empty is Windows' own.
struct Services {
  platform::FilePort* files = nullptr;
  platform::ClipboardPort* clipboard = nullptr;
  /// What the paper's menu asks the user through.
  TapeMenuDialogs* dialogs = nullptr;
  std::optional<numbers::Separators> separators;
  /// The screen's dots per inch to lay the window out for at first; 0: the window's own.
  int dpi = 0;
};

/// frmCalculator on Windows: a frameless, topmost popup window cut to the skin's outline. The
/// drawn controls (the skin, labels, knobs, roller and line) are painted by the window itself
/// from one composed frame (DrawnControls) and pressed through DrawnInput; the keys, the paper
/// and the hidden buttons are child windows (ControlBuilder). Each click and every key goes to
/// the window's controller; after each event the window shows what changed. It is laid out for
/// its screen's dots per inch (DpiLayout), and anew when it moves to a screen of another
/// (WM_DPICHANGED).
class CalculatorWindow {
 public:
  explicit CalculatorWindow(Services services = {});
  ~CalculatorWindow();
  CalculatorWindow(const CalculatorWindow&) = delete;
  CalculatorWindow& operator=(const CalculatorWindow&) = delete;

  /// Registers the window classes (once per process).
  static bool RegisterClasses(HINSTANCE instance);

  /// Creates the window and its controls and runs Form_Load; the window is shown unless `show`
  /// is false. Shown, its first frame comes before its own controls are made: the frame holds
  /// the keys' faces, and the controls are made by the first message the window handles, before
  /// any input. False when Windows refuses a window.
  bool Create(HINSTANCE instance, bool show = true);

  HWND hwnd() const { return hwnd_.get(); }
  engine::Calculator& calculator() { return controller_.calculator(); }
  tape::Tape& tape() { return controller_.tape(); }
  /// Returns the tool tip window (made once the window runs), or nullptr.
  HWND toolTip() const { return controls_.toolTip(); }
  /// Returns the window of a windowed control by name and index, or nullptr.
  HWND control(std::string_view name, std::int16_t index = -1) const { return controls_.control(name, index); }
  /// Returns the drawn control that a press at a client point reaches, from the top of the
  /// stack down: the skin (Image1) where no other one lies; nullptr outside the skin.
  const windowdef::ControlDef* HitTest(POINT at) const { return drawn_.HitTest(at); }
  /// The dots per inch the window is laid out for, and its ratio of device to window pixels.
  int dpi() const { return layout_ ? layout_->dpi() : USER_DEFAULT_SCREEN_DPI; }
  double ratio() const { return drawn_.ratio(); }
  /// Returns the composed frame the window shows.
  const Surface& frame() const { return drawn_.frame(); }
  /// Returns the paper Text1.
  const TapeView& paper() const { return *controls_.paper(); }
  TapeView& paper() { return *controls_.paper(); }
  /// Whether the roller's timer runs.
  bool timerRunning() const { return timerRunning_; }
  /// Whether the about box is open.
  bool aboutOpen() const { return aboutOpen_; }
  /// Returns what screen readers are shown of the window.
  ScreenReaders& screenReaders() { return *readers_; }

  /// The key preview: takes every key message meant for the main window or any of its controls
  /// before the control sees it. True when taken.
  bool PreviewMessage(MSG& msg) { return preview_.Preview(hwnd(), msg); }

  /// Runs the message loop with the key preview until the window is gone; returns the exit code.
  int Run();
  /// Handles every message waiting, through the key preview (tests).
  void PumpMessages();

 private:
  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  /// Handles the window's own posted messages; false for any other message.
  bool OnOwnMessage(UINT message, WPARAM w);
  void OnPaint();
  /// Rolls the paper for a turn of the wheel when the pointer is over the paper.
  void OnMouseWheel(WPARAM w, LPARAM l);
  void OnDpiChanged(WPARAM w, LPARAM l);
  void OnDestroy();

  /// Lays the window out for a screen at `dpi` (`pictures`: the set decoded while the window is
  /// made): its pictures, fonts, frame, controls, outline and pointer; the size is left to the
  /// caller.
  void UseDpi(int dpi, std::unique_ptr<PictureSet> pictures = nullptr);
  /// Places the window at its first size in the middle of the work area; false when Windows
  /// refuses the window.
  bool CreateMainWindow(HINSTANCE instance);
  /// Hands the window its icons for the task bar and the window switcher.
  void SetIcons(HINSTANCE instance);
  void Form_Load();
  /// Composes the whole frame: the drawn controls, and the keys' faces while the keys have no
  /// windows yet.
  void ComposeFrame();
  /// Makes the window's own controls (keys and paper) once the window is on the screen.
  void MakeControls();

  /// Runs the click through the controller, does what it leaves to the window, then shows the
  /// result.
  void Click(const windowdef::ControlDef& def);
  /// Routes a key through the controller and does what its route asks of the window.
  windowdef::KeyRoute Key(const windowdef::KeyEvent& event);
  /// Runs a shortcut through the controller and does what it leaves to the window: what a click
  /// leaves, the paper menu or its entries, or the paste, whose refusal rings and is an alert.
  void RunShortcut(const windowdef::Shortcut& shortcut);
  /// Moves the focus to the next (or previous) tab stop, showing the focus rectangle.
  void TabStep(bool backwards);
  /// Applies what changed in the model since the last sync.
  void SyncView();
  /// Runs or stops the roller's timer as the changes say.
  void ApplyTimer(const windowdef::ViewChanges& changes);
  void Timer1_Timer();
  void Label5_Click();
  /// Opens the paper's menu for a WM_CONTEXTMENU from `from` (`l` as it came: -1 from the
  /// keyboard); false when the menu is not the paper's.
  bool Text1_ContextMenu(HWND from, LPARAM l);

  /// What screen readers read from the window and ask of it.
  ReaderSource ScreenReaderSource();

  platform::WinFiles winFiles_;
  std::unique_ptr<platform::WinClipboard> winClipboard_;
  platform::FilePort* files_;
  platform::ClipboardPort* clipboard_;
  SystemDialogs systemDialogs_;
  TapeMenuDialogs* dialogs_;
  std::unique_ptr<TapeMenu> tapeMenu_;
  Window hwnd_;
  WindowPorts ports_;
  windowdef::Controller controller_;
  KeyPreview preview_;
  FocusKeeper focus_;

  HINSTANCE instance_ = nullptr;
  int firstDpi_ = 0;
  std::unique_ptr<DpiLayout> layout_;
  DrawnControls drawn_;
  DrawnInput input_;
  ControlBuilder controls_;
  Icon bigIcon_, smallIcon_;
  std::unique_ptr<ScreenReaders> readers_;

  bool timerRunning_ = false;
  bool aboutOpen_ = false;
  bool loaded_ = false;  // Form_Load has run: a change of the screen's ratio lays the window out again
};

}  // namespace win32
