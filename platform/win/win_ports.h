#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/ports.h"

namespace platform {

/// The separators of a named locale ("pt-BR", or LOCALE_NAME_USER_DEFAULT for the user's own),
/// from LOCALE_SDECIMAL and LOCALE_STHOUSAND, and its currency from LOCALE_SCURRENCY and
/// LOCALE_SINTLSYMBOL (empty where it gives none). Nothing when Windows does not know the locale
/// or gives an empty separator.
std::optional<numbers::Separators> LocaleSeparators(const wchar_t* localeName);

/// The user's separators from the Regional settings (which the user may have customised).
/// Where Windows gives none, the calculator's own "." and "," stand.
class WinLocale final : public LocalePort {
 public:
  numbers::Separators UserSeparators() const override;
};

/// The clipboard as CF_UNICODETEXT, owned by the program's window. The owner must be a window:
/// with no owner, Windows may refuse SetClipboardData.
class WinClipboard final : public ClipboardPort {
 public:
  explicit WinClipboard(HWND owner) : owner_(owner) {}
  /// Replaces the clipboard's content with the text; false when the text is not UTF-8 or the
  /// clipboard stays held by another program.
  bool SetText(const std::string& utf8) override;
  /// Reads CF_UNICODETEXT (Windows makes it from the other text formats); an empty clipboard
  /// reads as an empty text. Only the part a paste reads is looked at and converted.
  std::optional<std::string> GetText(std::size_t limit) override;

 private:
  HWND owner_;
};

/// Files and the editor through the W functions; paths arrive as UTF-8.
class WinFiles final : public FilePort {
 public:
  /// `textEditor` (with `textEditorOptions` before the file) opens a text file (.txt) when
  /// Windows has no application for the type: Notepad, Windows' own text editor, unless a test
  /// names another program.
  explicit WinFiles(std::wstring textEditor = L"notepad.exe", std::wstring textEditorOptions = L"")
      : text_editor_(std::move(textEditor)), text_editor_options_(std::move(textEditorOptions)) {}

  /// Writes the bytes to a new file beside the target (CREATE_NEW, so never into anything that
  /// is already there), flushes it and moves it over the target (MoveFileExW, replacing, write
  /// through): the target changes whole or not at all, and a failed write leaves the old file
  /// as it was. A target that is a folder or a reparse point (a symbolic link, a junction) is
  /// refused and left alone: the tape is never written through a link.
  /// A read-only file is refused too, as Windows itself would refuse to replace it.
  bool WriteFileAtomically(const std::string& path, const std::string& bytes) override;
  /// Writes as WriteFileAtomically does and says why it failed.
  WriteError SaveFileAtomically(const std::string& path, const std::string& bytes) override;
  /// Opens the file with its default application (for a .txt file, the user's text editor)
  /// through ShellExecuteExW: the path is handed over as the one file to open, no command line is
  /// made from it. Does not wait for the editor. No error box: a failure only returns false.
  /// A text file whose type has no application (a system where .txt was never associated, as in
  /// a fresh Wine prefix) opens in the text editor, the path quoted as its one argument.
  /// ShellExecuteExW returns once the file is handed to its application, and says then whether
  /// that failed (no association included): `ended` is never called.
  using FilePort::OpenInEditor;
  bool OpenInEditor(const std::string& path, std::function<void(bool ok)> ended) override;

 private:
  static WriteError Write(const std::string& path, const std::string& bytes);
  std::wstring text_editor_;
  std::wstring text_editor_options_;
};

/// Whether WriteFileAtomically may replace what has these attributes (from GetFileAttributesW,
/// which describes a link itself and not what it points to): a plain file yes, a folder, a
/// reparse point or a read-only file no.
bool MayReplaceFileWith(DWORD attributes);

}  // namespace platform
