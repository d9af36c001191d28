#pragma once

#include <functional>
#include <vector>

#include "window/controls.h"

class QPushButton;
class QRadioButton;
class QWidget;

namespace tape {
class Tape;
}

namespace shell {

class Decoration;
class PictureBox;
class RollerView;
class SkinLabel;
class TapeView;
class WindowPorts;

/// The widgets of the main window that it updates after each event.
struct WindowControls {
  SkinLabel* Readout = nullptr;
  SkinLabel* Label1 = nullptr;
  SkinLabel* lblmemoflag = nullptr;
  TapeView* Text1 = nullptr;
  PictureBox* Image1 = nullptr;
  RollerView* Image2 = nullptr;  // the roller, with Line1 drawn across it
  PictureBox* Image3 = nullptr;
  PictureBox* Image4 = nullptr;
  QPushButton* Command1 = nullptr;
  std::vector<QRadioButton*> Option1;
};

/// Builds every control of the main window's table (windowdef) on `window`: placed and sized
/// from twips, stacked in the definition's order, with its font, colours, caption or picture and
/// the rest of its attributes, and chained in tab order. Registers each widget by name and index
/// and hands every click to `onClick` with the control's row; a key marked to repeat clicks again
/// while it is held down, and each notch of the wheel over the paper is a click of one of the
/// paper's arrows. Screen readers know each control by the table's accessible name and the
/// switches' positions from `tape`. The focus
/// starts on the first control of the tab order.
WindowControls BuildControls(QWidget* window, WindowPorts& registry, const tape::Tape& tape,
                             const std::function<void(const windowdef::ControlDef&)>& onClick);

}  // namespace shell
