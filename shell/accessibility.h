#pragma once

#include <QString>
#include <span>

class QWidget;

namespace tape {
class Tape;
}

namespace windowdef {
struct ControlDef;
struct ViewChanges;
}  // namespace windowdef

namespace shell {

class SkinLabel;
class TapeView;
class WindowPorts;

/// What the screen readers' view of a window reads from it: the tape, whose settings the
/// switches show, and the window's controls by name. The window owns it.
class ScreenReaderView;

/// Makes the window's own widgets readable by screen readers: the window showing them only what
/// a sighted user sees (windowdef::ShownToScreenReaders), the labels (the display as text named
/// by what it shows, its indicators as text named by what they indicate, the legends by their
/// names alone, the switch zones as choices that say whether they are selected, the name plate's
/// zone as a button) and the paper as read-only multi-line text holding the tape. The buttons are Qt's own; they are
/// named from the control table. Installing loads and connects nothing: the interfaces exist only where a screen reader
/// asks for them.
void InstallAccessibility();

/// Makes the screen readers' view of a window, before its controls are built.
const ScreenReaderView& MakeScreenReaderView(QWidget& window, const tape::Tape& tape, const WindowPorts& controls);

/// Tells a widget, as it is built, the row of the control table it comes from and its window's
/// view, for its accessible interface.
void RememberRow(QWidget& widget, const windowdef::ControlDef& row, const ScreenReaderView& view);

/// A label whose caption a sync set anew, and the caption it showed before.
struct CaptionBefore {
  SkinLabel* label = nullptr;
  QString text;
};

/// Tells screen readers what a sync changed, once the window shows it: each caption set anew
/// (`captions`), the lines the paper took in or the cut that emptied it, the zones of a switch
/// whose knob moved. Called only while QAccessible::isActive(), so that nothing is paid per key
/// when no screen reader runs.
void AnnounceSync(const windowdef::ViewChanges& changes, std::span<const CaptionBefore> captions, TapeView& paper,
                  const WindowPorts& controls);

}  // namespace shell
