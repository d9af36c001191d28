// A calculator window under test, with recording file and clipboard ports and the comma
// locale, worked by clicks on the real widgets at their table places and by typed keys.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "shell/frm_calculator.h"
#include "tests/support/recording_ports.h"

namespace shelltest {

/// The 20-character tape line of an amount and its symbol.
inline std::string L(const std::string& amount, char symbol) {
  const std::string line = amount + " " + symbol;
  return std::string(20 - line.size(), ' ') + line;
}

using testsupport::RecordingClipboard;
using testsupport::RecordingFiles;

class WindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// The centre of a control's table rectangle, in window pixels.
  static QPoint Centre(std::string_view name, std::int16_t index = -1);
  /// Clicks whatever lies on top at a window point, as the mouse would, then lets the window
  /// handle what it queued.
  void ClickAt(QPoint point, Qt::MouseButton button = Qt::LeftButton);
  /// Clicks a control at the centre of its table rectangle.
  void Click(std::string_view name, std::int16_t index = -1);
  /// Clicks the controls of blank-separated tokens ("12 + 3 =", digits one by one).
  void Clicks(std::string_view tokens);
  /// Types one key into the widget that has the focus, then lets the window handle what it queued.
  void Type(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  /// Types each character of a text.
  void TypeText(const QString& text);
  /// Handles every posted event (queued keystrokes).
  static void Settle();

  /// The caption shown by a label of the window.
  QString Caption(std::string_view name) const;
  /// The printed lines the paper view shows, without the empty first line.
  std::vector<std::string> ShownLines() const;
  /// The focused control's object name ("Operator(5)").
  QString FocusName() const;

 public:  // what every test works with
  RecordingFiles files;
  RecordingClipboard clipboard;
  std::unique_ptr<shell::frmCalculator> window;
};

}  // namespace shelltest
