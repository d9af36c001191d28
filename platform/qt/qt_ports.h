#pragma once

#include "platform/ports.h"

namespace platform {

/// The user's separators and currency (symbol and ISO code) from the system locale (LC_ALL,
/// LC_NUMERIC, LANG), through Qt's own locale data, so that locales work without generated
/// system locales.
class QtLocale final : public LocalePort {
 public:
  numbers::Separators UserSeparators() const override;
};

/// The system clipboard through QGuiApplication::clipboard().
class QtClipboard final : public ClipboardPort {
 public:
  /// Hands the text to the clipboard and trusts it: reading it back would ask the clipboard's
  /// owner, which by then may be another program that keeps the window waiting.
  bool SetText(const std::string& utf8) override;
  /// Asks the clipboard's owner for its text; it waits for the owner, at most a few seconds.
  /// Another X11 program's text is read through xcb, its first 64 KiB alone; elsewhere Qt hands
  /// the whole text over. Only the part a paste reads is converted.
  std::optional<std::string> GetText(std::size_t limit) override;
};

/// Files and the editor through the system calls themselves: a path is the system's own bytes
/// from start to end, whether or not they are UTF-8.
class QtFiles final : public FilePort {
 public:
  /// Writes the bytes to a new file beside the target (created exclusively, so never through a
  /// link), syncs it and renames it over the target: a link at the target is replaced, its
  /// target left alone. A folder that another user owns, or that its group or others can write,
  /// is refused like a read-only one, since whoever can write there can plant a link or swap
  /// the file. A write over the file size limit fails like any other (from the first write on,
  /// SIGXFSZ is ignored when it has no handler, so the limit ends the write and not the
  /// program).
  bool WriteFileAtomically(const std::string& path, const std::string& bytes) override;
  /// Writes as WriteFileAtomically does, in any folder this user may write (the user chose it).
  WriteError SaveFileAtomically(const std::string& path, const std::string& bytes) override;
  using FilePort::OpenInEditor;
  /// Starts "xdg-open" with the path as its only argument (no shell), in a session of its own.
  /// A thread of its own waits for it; `ended` is then posted to the application's thread (the
  /// thread of QCoreApplication) with whether it exited with status 0. xdg-open exits with 3
  /// when no application opens the file: that is the failure the window shows as "error".
  bool OpenInEditor(const std::string& path, std::function<void(bool ok)> ended) override;

 private:
  enum class FolderRule { kThisUserAlone, kWritable };
  static WriteError Write(const std::string& path, const std::string& bytes, FolderRule rule);
};

}  // namespace platform
