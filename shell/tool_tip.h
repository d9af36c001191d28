#pragma once

class QWidget;

namespace shell {

/// Shows a control's tool tip (QWidget::toolTip) in a tip of the window's own instead of Qt's
/// tip window: a child drawn over the window's controls that lets every press through to the
/// control below it, so that a click on a key the tip covers presses the key. It stands below
/// and right of the pointer, inside the window, and hides as the pointer leaves the control, at a
/// press or when the window is left.
void ShowToolTipsOf(QWidget& control);

}  // namespace shell
