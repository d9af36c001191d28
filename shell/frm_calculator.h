#pragma once

#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/calculator.h"
#include "platform/ports.h"
#include "platform/qt/qt_ports.h"
#include "shell/control_builder.h"
#include "shell/tape_menu.h"
#include "shell/window_ports.h"
#include "tape/tape.h"
#include "window/controller.h"
#include "window/controls.h"
#include "window/shortcuts.h"

namespace shell {

class Announcer;
class KeyPreview;
class SkinLabel;
class RollerView;
class TapeView;

/// What the window uses from outside; each one left empty is the desktop's own.
struct WindowServices {
  platform::FilePort* files = nullptr;
  platform::ClipboardPort* clipboard = nullptr;
  std::optional<numbers::Separators> separators;
  /// How long the roller stays up after a feed. The benchmarks set 0, so that every printing
  /// key pays for its own drop however fast the keys come.
  int rollerDropMs = windowdef::kTimer1IntervalMs;
};

/// frmCalculator, the main window: the skin with every control of the control table laid over
/// it, frameless, always on top and cut to the skin's outline. Each click and every key goes
/// to the window's controller; after each event the window shows what changed.
class frmCalculator : public QWidget {
 public:
  explicit frmCalculator(const WindowServices& services = {}, QWidget* parent = nullptr);
  ~frmCalculator() override;

  /// Returns the calculator the window drives.
  engine::Calculator& calculator() { return controller_.calculator(); }
  /// Returns the tape (paper, printer, decimal setting).
  tape::Tape& tape() { return controller_.tape(); }
  /// Returns a control's widget by id and index (-1 for a single control), or nullptr.
  QWidget* control(windowdef::ControlId id, std::int16_t index = -1) const;
  /// Returns a control's widget by its row, or nullptr.
  QWidget* control(const windowdef::ControlDef& def) const { return ports_.Widget(def); }
  /// Returns the paper view Text1.
  TapeView* text1() const { return c_.Text1; }
  /// Returns the roller Image2, which draws the line Line1 across it.
  const RollerView* image2() const { return c_.Image2; }
  /// Returns the roller timer Timer1.
  const QTimer& timer1() const { return timer1_; }
  /// Returns the paper's menu: print, save or copy the whole tape.
  TapeMenu& tapeMenu() { return tapeMenu_; }

 private:
  void Form_Load();

  /// Does what the controller left to the window, then shows the result: the focus moved along
  /// the tab order, the window closed, the about box, the print or save dialog, the paper's menu,
  /// or the bell and the reason of a refused paste for screen readers.
  void Apply(windowdef::WindowAction action);
  /// Routes a key through the controller; a press it takes shows its result.
  windowdef::WindowAction Key(const windowdef::KeyEvent& event);
  /// Applies what changed in the model since the last sync.
  void SyncView();
  /// Places the roller and its line, and runs or stops the roller timer.
  void ApplyRoller(const windowdef::ViewChanges& changes);

  void Label5_Click();
  void Text1_ContextMenu(QPoint at);
  void Timer1_Timer();

  platform::QtFiles qtFiles_;
  platform::QtClipboard qtClipboard_;
  platform::FilePort* files_;
  platform::ClipboardPort* clipboard_;
  WindowPorts ports_;
  windowdef::Controller controller_;
  TapeMenu tapeMenu_;

  QIcon icon_;
  QTimer timer1_;
  KeyPreview* preview_ = nullptr;
  Announcer* announcer_ = nullptr;
  WindowControls c_;
};

}  // namespace shell
