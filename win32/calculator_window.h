#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculator.h"
#include "platform/ports.h"
#include "platform/win/win_ports.h"
#include "tape/tape.h"
#include "win32/gdi.h"
#include "win32/surface.h"
#include "win32/tape_view.h"
#include "window/controls.h"

namespace win32 {

/// What the window uses from outside; each one left empty is Windows' own.
struct Services {
  platform::FilePort* files = nullptr;
  platform::ClipboardPort* clipboard = nullptr;
  std::optional<platform::Separators> separators;
};

class CalculatorWindow;

/// One window of the calculator's own classes and the control of the table it shows; the window
/// keeps a pointer to it (GWLP_USERDATA).
struct Control {
  CalculatorWindow* owner = nullptr;
  const windowdef::ControlDef* def = nullptr;
  Window hwnd;
  bool pressed = false;        // the left button went down on it and is still held
  bool down = false;           // drawn pushed in: pressed and the pointer over it
  bool keyboardFocus = false;  // the focus came by the Tab key: the focus rectangle shows
};

/// What the engine asks of the window: focus moves go to the control's window once the handler
/// is done, and queued keystrokes are posted to the main window as typed characters (WM_CHAR),
/// so that they come through the key preview after the current handler, in order with the
/// user's keys. "{TAB}" is posted as the Tab character.
class WindowPorts final : public platform::EnginePorts {
 public:
  explicit WindowPorts(CalculatorWindow& window) : window_(window) {}
  void SetFocus(const platform::ControlRef& control) override;
  void QueueKeystrokes(std::string_view keys) override;
  /// Moves the focus to the control named last since the previous call, if any.
  void ApplyFocus();

 private:
  CalculatorWindow& window_;
  HWND pending_ = nullptr;
};

/// frmCalculator on Windows: a frameless, topmost popup window cut to the skin's outline. The
/// drawn controls (the skin, labels, knobs, roller and line) are painted by the window itself
/// from one composed frame; the keys, the paper and the hidden buttons are child windows. Each
/// click goes through windowdef::RunClick and every typed character through the key preview to
/// Form_KeyPress; after each event the window shows what the calculator and the tape hold.
class CalculatorWindow {
 public:
  explicit CalculatorWindow(Services services = {});
  ~CalculatorWindow();
  CalculatorWindow(const CalculatorWindow&) = delete;
  CalculatorWindow& operator=(const CalculatorWindow&) = delete;

  /// Registers the window classes (once per process).
  static bool RegisterClasses(HINSTANCE instance);

  /// Creates the window and its controls and runs Form_Load; the window is shown unless `show`
  /// is false. False when Windows refuses a window.
  bool Create(HINSTANCE instance, bool show = true);

  HWND hwnd() const { return hwnd_.get(); }
  engine::Calculator& calculator() { return calc_; }
  tape::Tape& tape() { return tape_; }
  /// Returns the tool tip window (made once the window runs), or nullptr.
  HWND toolTip() const { return toolTip_.get(); }
  /// Returns the window of a windowed control by name and index, or nullptr.
  HWND control(std::string_view name, std::int16_t index = -1) const;
  /// Returns the drawn control that a press at a client point reaches, from the top of the
  /// stack down: the skin (Image1) where no other one lies; nullptr outside the skin.
  const windowdef::ControlDef* HitTest(POINT at) const;
  /// Returns the composed frame the window shows.
  const Surface& frame() const { return frame_; }
  /// Returns the paper Text1.
  const TapeView& paper() const { return *paper_; }
  TapeView& paper() { return *paper_; }
  /// Whether the roller's 100 ms timer runs.
  bool timerRunning() const { return timerRunning_; }
  /// Whether the about box is open.
  bool aboutOpen() const { return aboutOpen_; }

  /// The key preview: takes every key message meant for the main window or any of its controls
  /// before the control sees it. Esc clicks Command1 (which closes), Tab moves the focus, every
  /// typed character goes to Form_KeyPress and never to the focused control. True when taken.
  bool PreviewMessage(MSG& msg);

  /// Runs the message loop with the key preview until the window is gone; returns the exit code.
  int Run();
  /// Handles every message waiting, through the key preview (tests).
  void PumpMessages();

 private:
  friend class WindowPorts;
  friend class TapeView;

  static LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK KeyProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  LRESULT OnMain(UINT message, WPARAM w, LPARAM l);
  LRESULT OnKey(Control& key, HWND hwnd, UINT message, WPARAM w, LPARAM l);

  void BuildControls(HINSTANCE instance);
  /// Gives the controls that have one their tool tip.
  void AddToolTips();
  void Form_Load();

  /// Runs the handler of a clicked control, then shows the result.
  void Click(const windowdef::ControlDef& def);
  void RunClickHandler(const windowdef::ControlDef& def);
  /// Hands a typed character to Form_KeyPress, then shows the result.
  void KeyPress(wchar_t code);
  /// Moves the focus to the next (or previous) tab stop, showing the focus rectangle.
  void TabStep(bool backwards);
  /// Shows the captions, the paper, roller, line, knobs and options of the model.
  void SyncView();
  /// Places the roller and its line, and runs or stops the roller timer.
  void SyncRoller();
  void Timer1_Timer();
  void Text1_GotFocus();
  void Label5_Click();
  void cmdnote_Click();
  void CopyButton_Click();

  /// Draws the skin and the drawn controls inside `area` into the frame.
  void Compose(const windowdef::Rect& area);
  void DrawLabel(const windowdef::ControlDef& def, const windowdef::Rect& clip);
  /// Where a drawn control stands now (the knobs move, Label7 fits its caption).
  windowdef::Rect PlaceOf(const windowdef::ControlDef& def) const;
  /// The caption a label shows now.
  std::string_view CaptionOf(const windowdef::ControlDef& def) const;
  /// Marks an area of the frame to compose again and repaint.
  void Dirty(const windowdef::Rect& area);
  /// Composes what was marked and has the window repaint it.
  void Repaint();

  void MousePress(int button, POINT at);
  void MouseRelease(int button, POINT at);
  void FollowPointer();

  HFONT FontOf(const windowdef::FontDef& def);

  platform::WinFiles winFiles_;
  std::unique_ptr<platform::WinClipboard> winClipboard_;
  platform::FilePort* files_;
  platform::ClipboardPort* clipboard_;
  tape::Tape tape_;
  WindowPorts ports_;
  engine::Calculator calc_;

  HINSTANCE instance_ = nullptr;
  Window hwnd_;
  Surface frame_;
  Surface keySurface_;  // where each key is drawn before it is copied to its window
  std::vector<std::unique_ptr<Control>> controls_;  // the windowed controls
  std::unique_ptr<TapeView> paper_;
  Window toolTip_;
  Icon bigIcon_, smallIcon_, handCursor_;
  struct FontEntry {
    windowdef::FontDef def;
    Font font;
  };
  std::vector<FontEntry> fonts_;

  struct Shown {
    std::string Readout, Label1, lblmemoflag;
    windowdef::Point roller, printerKnob, decimalKnob;
    windowdef::Rect line;
    int label7Width = 0;
  } shown_;
  windowdef::Rect dirty_;
  bool timerRunning_ = false;
  bool tabbing_ = false;  // a Tab step is moving the focus
  bool aboutOpen_ = false;
  HWND lastFocus_ = nullptr;  // the control that had the focus when the window was left

  // a press on a label clicks it on release; a press on the skin moves the window
  const windowdef::ControlDef* pressedLabel_ = nullptr;
  bool following_ = false;
  POINT grab_{};
};

}  // namespace win32
