// A calculator window under test, with recording file and clipboard ports and the comma
// locale, worked by clicks on the real widgets at their table places and by typed keys.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "shell/frm_calculator.h"

namespace shelltest {

/// The 20-character tape line of an amount and its symbol.
inline std::string L(const std::string& amount, char symbol) {
  const std::string line = amount + " " + symbol;
  return std::string(20 - line.size(), ' ') + line;
}

/// Records what the window writes and opens; can be told to fail.
class RecordingFiles : public platform::FilePort {
 public:
  struct Write {
    std::string path, bytes;
  };
  bool WriteFileAtomically(const std::string& path, const std::string& bytes) override {
    if (failWrites) return false;
    writes.push_back({path, bytes});
    return true;
  }
  platform::WriteError SaveFileAtomically(const std::string& path, const std::string& bytes) override {
    return WriteFileAtomically(path, bytes) ? platform::WriteError::kNone : platform::WriteError::kDenied;
  }
  bool OpenInEditor(const std::string& path) override {
    opened.push_back(path);
    return !failOpen;
  }
  std::vector<Write> writes;
  std::vector<std::string> opened;
  bool failWrites = false;
  bool failOpen = false;
};

/// Records the clipboard texts and reads back the last; can be told that no clipboard is
/// available.
class RecordingClipboard : public platform::ClipboardPort {
 public:
  bool SetText(const std::string& utf8) override {
    if (unavailable) return false;
    texts.push_back(utf8);
    return true;
  }
  std::optional<std::string> GetText() override {
    if (unavailable) return std::nullopt;
    return texts.empty() ? std::string() : texts.back();
  }
  std::vector<std::string> texts;
  bool unavailable = false;
};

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

  RecordingFiles files;
  RecordingClipboard clipboard;
  std::unique_ptr<shell::frmCalculator> window;
};

}  // namespace shelltest
