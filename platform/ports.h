#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/separators.h"

namespace platform {

/// Names one control of the main window: its name and, for a member of a control array, its
/// index (-1 for a control that is not an array).
struct ControlRef {
  std::string name;
  std::int16_t index = -1;
  bool operator==(const ControlRef&) const = default;
};

/// What the calculation engine asks of the window around it. The window implements it; tests
/// replace it with a recorder.
class EnginePorts {
 public:
  virtual ~EnginePorts() = default;
  /// Moves the keyboard focus to a button.
  virtual void SetFocus(const ControlRef& control) = 0;
  /// Queues typed keystrokes into the program's own input without waiting: "=" or "{TAB}".
  /// They are handled, in order with the user's keys, after the current handler returns.
  virtual void QueueKeystrokes(std::string_view keys) = 0;
};

/// Gives the user's decimal and grouping separators.
class LocalePort {
 public:
  virtual ~LocalePort() = default;
  virtual Separators UserSeparators() const = 0;
};

/// Puts a text on the system clipboard; false when no clipboard is available.
class ClipboardPort {
 public:
  virtual ~ClipboardPort() = default;
  virtual bool SetText(const std::string& utf8) = 0;
};

/// Writes whole files and opens them in the desktop's text editor.
class FilePort {
 public:
  virtual ~FilePort() = default;
  /// Creates or replaces the file atomically with the given bytes; false on any failure (the
  /// old file, if any, is then left as it was).
  virtual bool WriteFileAtomically(const std::string& path, const std::string& bytes) = 0;
  /// Starts the desktop's default opener on the file with an argument vector (no shell) and
  /// does not wait for it; false when it cannot be started.
  virtual bool OpenInEditor(const std::string& path) = 0;
};

}  // namespace platform
