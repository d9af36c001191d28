// The recording ports every test layer hands to the program in place of the system's: engine
// ports with the keys they queue, the clipboard and the file port.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculator.h"
#include "platform/ports.h"
#include "window/controller.h"

namespace testsupport {

/// The keys the program queued into its own input, held as the UTF-16 units a window types
/// until the test hands them on. It is also the window's KeyQueue; it can be told to throw, as a
/// queue whose memory runs out would.
class QueuedKeys final : public windowdef::KeyQueue {
 public:
  void Post(char16_t unit) override;
  /// Adds a keystroke as the engine queues it, typed as a window types it.
  void Queue(platform::QueuedKey key);
  /// Hands every queued unit to `type`, oldest first, until none is left: the keys it queues
  /// meanwhile included.
  void Drain(const std::function<void(char16_t)>& type);

  std::u16string units;
  bool failPosts = false;
};

/// Types every queued unit into the calculator through Form_KeyPress, as a window's input does
/// after each handler; a Tab moves a window's focus and types nothing.
void DrainInto(QueuedKeys& keys, engine::Calculator& calc);

/// Records focus moves and queued keystrokes: each key in `queuedLog`, its units in
/// `keys` until a drain types them.
class RecordingEnginePorts final : public platform::EnginePorts {
 public:
  void SetFocus(const platform::ControlRef& control) override { focus.push_back(control); }
  void QueueKey(platform::QueuedKey key) override;

  std::vector<platform::ControlRef> focus;
  std::vector<platform::QueuedKey> queuedLog;
  QueuedKeys keys;
};

/// Records the texts put on the clipboard and reads the last one back (an empty text before
/// any); can be told that no clipboard is available, or to throw on a read, as a clipboard whose
/// text outgrows the memory would.
class RecordingClipboard final : public platform::ClipboardPort {
 public:
  bool SetText(const std::string& utf8) override;
  /// Reads the last text as a system's port does: without the blanks at both ends, cut after
  /// `limit` characters.
  std::optional<std::string> GetText(std::size_t limit) override;
  /// Makes the clipboard hold the text alone, or none that can be read.
  void Hold(std::optional<std::string> text);

  /// The limit of each read, and the bytes of text all reads handed over.
  std::vector<std::size_t> limits;
  std::size_t handedOver = 0;

  std::vector<std::string> texts;
  bool unavailable = false;
  bool failReads = false;
};

/// Records every call of the file port; the writes it is told to refuse fail, the others are
/// kept, or go through a real file port when it is given one. The editor is never started.
class RecordingFiles final : public platform::FilePort {
 public:
  struct Write {
    std::string path, bytes;
    bool operator==(const Write&) const = default;
  };

  RecordingFiles() = default;
  /// Records the calls and writes through `real`.
  explicit RecordingFiles(platform::FilePort& real) : real_(&real) {}

  bool WriteFileAtomically(const std::string& path, const std::string& bytes) override;
  platform::WriteError SaveFileAtomically(const std::string& path, const std::string& bytes) override;
  using FilePort::OpenInEditor;
  bool OpenInEditor(const std::string& path, std::function<void(bool ok)> ended) override;
  /// Ends the `n`th opener started (0 the first) as the desktop's opener would: well or not.
  void EndOpener(std::size_t n, bool ok);

  /// Every call in order: "write <path> [<bytes>]", "save <path> [<bytes>]", "open <path>".
  std::vector<std::string> calls;
  /// The writes and saves that succeeded.
  std::vector<Write> writes;
  /// The files the editor was asked to open.
  std::vector<std::string> opened;
  bool failWrites = false;
  std::set<std::string> failingPaths;
  bool failOpen = false;
  /// What each opener started is to be told when it ends (empty where nobody asked).
  std::vector<std::function<void(bool ok)>> endings;

 private:
  bool Refuses(const std::string& path) const { return failWrites || failingPaths.count(path) != 0; }

  platform::FilePort* real_ = nullptr;
};

}  // namespace testsupport
