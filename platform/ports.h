#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/separators.h"
#include "platform/control_id.h"

namespace platform {

/// A keystroke the engine queues into the program's own input.
enum class QueuedKey : std::uint8_t {
  Equals,  ///< the "=" key, typed
  Tab,     ///< the Tab key the paper hands the focus on with
};

/// Returns the UTF-16 unit a window types for a queued key: '=' or the Tab character.
constexpr char16_t TypedUnit(QueuedKey key) { return key == QueuedKey::Tab ? u'\t' : u'='; }

/// What the calculation engine asks of the window around it. The window implements it; tests
/// replace it with a recorder.
class EnginePorts {
 public:
  virtual ~EnginePorts() = default;
  /// Moves the keyboard focus to a button.
  virtual void SetFocus(const ControlRef& control) = 0;
  /// Queues a keystroke into the program's own input without waiting. It is handled, in order
  /// with the user's keys, after the current handler returns.
  virtual void QueueKey(QueuedKey key) = 0;
};

/// Gives the user's decimal and grouping separators.
class LocalePort {
 public:
  virtual ~LocalePort() = default;
  virtual numbers::Separators UserSeparators() const = 0;
};

/// Puts a text on the system clipboard, and reads it back for a paste.
class ClipboardPort {
 public:
  virtual ~ClipboardPort() = default;
  /// Puts the text on the clipboard; false when no clipboard is available.
  virtual bool SetText(const std::string& utf8) = 0;
  /// Returns what a paste reads of the clipboard's text (UTF-8): the text without the blanks at
  /// both ends, cut after `limit` characters where it is longer (platform/paste_text.h); empty for an empty
  /// clipboard. Nothing when the clipboard cannot be read or holds something other than text. A
  /// text that goes on past the limit is neither converted nor read further. A clipboard that is
  /// only written to (a recorder in a test) reads nothing.
  virtual std::optional<std::string> GetText(std::size_t limit) {
    static_cast<void>(limit);
    return std::nullopt;
  }
};

/// Why a file was not written.
enum class WriteError {
  kNone,
  kDenied,    ///< this user may not write the folder or the file (a read-only file included)
  kDiskFull,  ///< no room left on the disk or in the user's quota
  kTooLarge,  ///< the file would pass the size limit of files
  kNotAFile,  ///< a folder, a pipe, a device or another non-file is at the path
  kNoFolder,  ///< the folder of the path does not exist
  kFailed,    ///< any other failure
};

/// Returns what a message names a write failure with: "permissão negada", "disco cheio", ...
std::string_view WriteErrorText(WriteError error);

/// The file ports write a file's new content into a fresh file beside it, named
/// "." name "." writer's process id "-" time "-" count ".part", and move that over the file. A
/// writer that was killed leaves its fresh file behind: the next write of the same name removes
/// it, once its writer is gone. Returns the writer's process id when `entry` is such a name for
/// `name`, exactly.
std::optional<std::uint32_t> FreshFileWriter(std::string_view entry, std::string_view name);

/// Writes whole files and opens them in the desktop's text editor.
class FilePort {
 public:
  virtual ~FilePort() = default;
  /// Creates or replaces the file atomically with the given bytes, in a place the program chose
  /// itself; false on any failure (the old file, if any, is then left as it was). An existing
  /// file keeps its permissions; a read-only file, or anything at the path that is not a file,
  /// is not replaced.
  virtual bool WriteFileAtomically(const std::string& path, const std::string& bytes) = 0;
  /// Like WriteFileAtomically, for a file the user chose: any folder this user may write is
  /// taken. Returns why it failed.
  virtual WriteError SaveFileAtomically(const std::string& path, const std::string& bytes) = 0;
  /// Starts the desktop's default opener on the file with an argument vector (no shell) and
  /// does not wait for it; false when it cannot be started. Where the opener is a program of its
  /// own that reports a failure only by how it ends (Linux: xdg-open without an application for
  /// the file), `ended` is told later, on the thread that runs the window, whether it ended well;
  /// where the start already tells (Windows), `ended` is never called.
  virtual bool OpenInEditor(const std::string& path, std::function<void(bool ok)> ended) = 0;
  /// Starts the opener without asking how it ends.
  bool OpenInEditor(const std::string& path) { return OpenInEditor(path, {}); }
};

}  // namespace platform
