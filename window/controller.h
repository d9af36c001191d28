#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/calculator.h"
#include "tape/export.h"
#include "platform/ports.h"
#include "tape/tape.h"
#include "window/controls.h"
#include "window/geometry.h"
#include "window/moving_parts.h"
#include "window/paste.h"
#include "window/shortcuts.h"
#include "window/tape_menu.h"
#include "window/window_action.h"

namespace windowdef {

/// Where the controller sends the keystrokes the engine queues: into the window's own input, so
/// that they arrive after the current handler returns, in order with the user's keys.
class KeyQueue {
 public:
  virtual ~KeyQueue() = default;
  /// Posts one typed UTF-16 unit; u'\t' is the Tab key.
  virtual void Post(char16_t unit) = 0;
};

/// A key as the window's toolkit reports it.
struct KeyEvent {
  enum class Stroke : std::uint8_t { Press, Release };
  enum class Key : std::uint8_t { Escape, Tab, Backtab, Other };
  Stroke stroke = Stroke::Press;
  Key key = Key::Other;
  /// What the key types, where the toolkit tells it with the key (Enter 13, Backspace 8).
  std::optional<char16_t> character;
};

/// The ports the controller writes the tape, the display and the clipboard through, and what
/// it asks of the window when an opener fails late.
struct ControllerPorts {
  platform::FilePort* files = nullptr;           ///< the note key's export
  platform::ClipboardPort* clipboard = nullptr;  ///< copy, copy tape and paste; none: they fail
  /// Where the note key writes the tape, asked at each export.
  std::function<tape::ExportTargets()> exportTargets;
  /// What ends each line of the tape put on the clipboard: the desktop's own line end.
  std::string_view clipboardNewline = "\n";
  /// Called when an opener that started fails afterwards and "error" shows: the window syncs.
  std::function<void()> failedLate;
};

/// What the window shows of the model: the three captions, the moving parts, the checked
/// decimal option and whether the roller's timer runs.
struct ShownView : PartPlaces {
  std::string Readout, Label1, lblmemoflag;
  int option = 0;  ///< the index of the checked Option1
  bool timer1 = false;
};

/// What changed since the previous sync; a window applies only these.
struct ViewChanges {
  /// The control the engine moved the focus to last, if it moved it.
  std::optional<platform::ControlRef> focus;
  bool Readout = false, Label1 = false, lblmemoflag = false;
  bool roller = false;  ///< the roller or its line moved
  bool printerKnob = false, decimalKnob = false;
  bool option = false;
  bool startTimer1 = false, stopTimer1 = false;
  /// Where the parts stood before: the places a window repaints when a part moved away.
  PartPlaces before;
};

/// Returns the caption a control shows now: the display's and its indicators' from `shown`,
/// any other control's from the table.
std::string_view CaptionNow(const ControlDef& def, const ShownView& shown);

/// Returns whether the sync changed the caption of a control (only the display's and its
/// indicators' ever change).
bool CaptionChanged(const ViewChanges& changes, ControlId id);

/// The one controller of the calculator's window, whatever toolkit draws it: it owns the tape
/// and the calculator, runs every click through RunClick and every typed key through
/// Form_KeyPress, each behind the guard that turns a failure into "error", hands the keystrokes
/// the engine queues to the window's KeyQueue and keeps what the window shows so that each sync
/// gives only what changed.
class Controller final : private platform::EnginePorts {
 public:
  Controller(numbers::Separators separators, KeyQueue& keys, ControllerPorts ports = {});
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  engine::Calculator& calculator() { return calc_; }
  tape::Tape& tape() { return tape_; }
  const tape::Tape& tape() const { return tape_; }
  /// Returns what the window shows after the last sync.
  const ShownView& shown() const { return shown_; }

  /// Starts the calculator (Form_Load).
  void Form_Load();
  /// Gives the controller its ports, where the window can make them only once it exists.
  void UsePorts(ControllerPorts ports) { ports_ = std::move(ports); }

  /// Runs the handler a click on the control calls and returns what is left for the window:
  /// the note key exports the tape and the copy key puts the display on the clipboard here.
  /// A failure the handler does not trap shows as "error" and leaves nothing to do.
  WindowAction Click(const ControlDef& def);
  /// Routes a key: Esc clicks Command1, Tab and Shift+Tab move the focus, a typed character
  /// goes to Form_KeyPress and never to a control, and so does the release of such a key. The
  /// Tab the paper queues (a typed u'\t') moves the focus on the way the focus came to the paper:
  /// backwards after Shift+Tab, else forwards. A key that is not the calculator's is PassOn.
  WindowAction Key(const KeyEvent& event);
  /// Runs a shortcut: a Click row goes the route of a click on its control, a ClickToEnd row that
  /// route again and again until a click leaves the paper where it was; the other actions run as
  /// RunAction says.
  WindowAction Shortcut(const windowdef::Shortcut& shortcut);
  /// Runs the entry of the paper's menu the user chose; nothing while the entry may not be chosen.
  WindowAction MenuChoice(const TapeMenuEntry& entry);
  /// Runs an action of the shortcut table other than a click: the entries that act on the whole
  /// tape do nothing while the tape is empty, as they are greyed out then; copy tape and paste
  /// are done here, the dialogs and the menu are left to the window.
  WindowAction RunAction(ShortcutAction action);
  /// The paper takes no focus: it hands it on with a queued Tab, in the direction of the Tab key
  /// that brought the focus there (forwards when a click or the program did).
  void Text1_GotFocus();
  /// Gives the focus back to Operator(5) once the paper's menu and its dialogs are closed, as
  /// after every key; the next sync moves it.
  void TapeMenuClosed();
  /// Takes the roller timer's tick: the roller drops, and nothing else changes.
  ViewChanges Timer1_Timer();

  /// Returns what changed since the previous sync (everything at the first) and notes it as
  /// shown: focus, captions, roller and line, knobs, option and the roller's timer.
  ViewChanges Sync();

 private:
  void SetFocus(const platform::ControlRef& control) override;
  /// Writes the tape to the first export target that takes it and opens it; "error" when that
  /// fails. An opener that starts and fails afterwards (its end told later by the file port)
  /// shows "error" then, whatever keys came meanwhile, unless an all clear came first: the
  /// calculator started afresh since, and the failure belongs to the state it cleared.
  void Export();
  /// Puts a text on the clipboard; "error" when that fails.
  void PutOnClipboard(const std::string& text);
  /// Enters the number on the clipboard (PasteNumber), the sign change clicked as the key is.
  /// A failure the handlers do not trap shows as "error".
  WindowAction Paste();
  void QueueKey(platform::QueuedKey key) override;
  void TypeCharacter(char16_t code);
  void SyncRoller(ViewChanges& changes);

  KeyQueue& keys_;
  ControllerPorts ports_;
  tape::Tape tape_;
  engine::Calculator calc_;
  ShownView shown_;
  std::optional<platform::ControlRef> focus_;
  /// The way the last Tab key moved the focus, until a click, a typed key or the paper takes it.
  WindowAction::Kind lastTab_ = WindowAction::Kind::TabForward;
  /// The way the Tab the paper queued moves the focus.
  WindowAction::Kind queuedTab_ = WindowAction::Kind::TabForward;
  bool synced_ = false;
  /// Goes with the controller: an opener that ends later finds it gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace windowdef
