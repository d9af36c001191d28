#pragma once

#include <windows.h>

#include <oleacc.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "window/controller.h"
#include "window/controls.h"
#include "window/geometry.h"

namespace tape {
class Tape;
}

namespace win32 {

/// What the screen readers' objects read from the window and ask of it.
struct ReaderSource {
  /// The main window.
  std::function<HWND()> window;
  /// What a label shows now (UTF-8).
  std::function<std::string_view(const windowdef::ControlDef&)> caption;
  /// Where a control stands now, in the main window's client pixels.
  std::function<windowdef::Rect(const windowdef::ControlDef&)> place;
  /// A windowed control's window, or nullptr for a drawn one.
  std::function<HWND(const windowdef::ControlDef&)> windowOf;
  /// The paper's printed lines, one text line each.
  std::function<std::wstring()> paperText;
  /// The tape, whose settings the switches show.
  std::function<const tape::Tape&()> tape;
  /// Clicks a control once the screen reader's call has returned.
  std::function<void(const windowdef::ControlDef&)> pressLater;
};

/// The window as screen readers see it through MSAA: the main window's object lists every
/// control a sighted user finds (windowdef::ShownToScreenReaders) as a child id of its own,
/// named, described and given a role and value from the control table as on Linux; a key's
/// window answers with an object of its own for the same row, so that a reader following the
/// focus to a key hears the same. Nothing is made before a screen reader asks (WM_GETOBJECT).
class ScreenReaders {
 public:
  explicit ScreenReaders(ReaderSource source);
  /// Disconnects every object handed out: a reader holding one gets an error from then on.
  ~ScreenReaders();
  ScreenReaders(const ScreenReaders&) = delete;
  ScreenReaders& operator=(const ScreenReaders&) = delete;

  /// Answers WM_GETOBJECT for the main window (`self` nullptr) or for the window of the control
  /// `self`; 0 for an object other than the client area.
  LRESULT AnswerGetObject(WPARAM w, LPARAM l, const windowdef::ControlDef* self);
  /// Tells screen readers what changed (NotifyWinEvent on the main window's child ids): the
  /// display's name and value, the indicators' values, the switches' positions and the paper's
  /// text when its number of lines changed.
  void Announce(const windowdef::ViewChanges& changes, std::size_t paperLines);

  /// Tells screen readers a sentence that belongs to no control (why a paste entered nothing):
  /// from the first one on, the main window's object lists an alert after the controls, named by
  /// the latest sentence, and each sentence raises EVENT_SYSTEM_ALERT on it.
  void Alert(std::string_view sentence);

  /// Returns the object of the main window (`self` nullptr) or of a control's window, with one
  /// reference for the caller (tests reach the objects this way where the system's calls fail).
  IAccessible* NewObject(const windowdef::ControlDef* self);

  /// Returns the child id of a control in the main window's object, 0 for one not shown.
  static long ChildId(const windowdef::ControlDef& def);
  /// Returns the child id of the alert, which follows every control's.
  static long AlertId();

  struct Link;

 private:
  std::shared_ptr<Link> link_;
  std::size_t paperLines_ = 0;
  bool errorLit_ = false, memoryLit_ = false;  ///< the indicators as readers were last told
};

}  // namespace win32
