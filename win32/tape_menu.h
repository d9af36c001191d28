#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/ports.h"
#include "window/printout.h"
#include "window/tape_menu.h"

namespace tape {
class Tape;
}

namespace win32 {

/// What the paper's menu asks of the user through the system's own windows; tests answer in
/// their place.
class TapeMenuDialogs {
 public:
  virtual ~TapeMenuDialogs() = default;
  /// Shows the menu at a point of the screen until the user picks an entry or leaves it;
  /// returns the picked entry's command, 0 for none.
  virtual UINT Choose(HWND owner, HMENU menu, POINT at) = 0;
  /// Asks which printer to print on: its device context, which the caller deletes, or nullptr
  /// when the user cancels.
  virtual HDC AskPrinter(HWND owner) = 0;
  /// Asks where to save, offering `proposed` first; nothing when the user cancels.
  virtual std::optional<std::wstring> AskSavePath(HWND owner, const std::wstring& proposed) = 0;
  /// Tells the user why something failed and waits until it is read.
  virtual void Tell(HWND owner, const std::wstring& title, const std::wstring& text) = 0;
};

/// The system's own windows: TrackPopupMenu, the print dialog (PrintDlgW), the save dialog
/// (GetSaveFileNameW) and a message box.
class SystemDialogs final : public TapeMenuDialogs {
 public:
  UINT Choose(HWND owner, HMENU menu, POINT at) override;
  HDC AskPrinter(HWND owner) override;
  std::optional<std::wstring> AskSavePath(HWND owner, const std::wstring& proposed) override;
  void Tell(HWND owner, const std::wstring& title, const std::wstring& text) override;
};

/// The paper's menu on Windows, built from the table of its entries (windowdef::TapeMenuEntries),
/// each greyed out while it may not be chosen. The window runs the chosen entry through its
/// controller; the printout and the save it is left to do are the calls below, which ask
/// through the dialogs for what they need.
class TapeMenu {
 public:
  TapeMenu(const tape::Tape& tape, platform::FilePort& files, TapeMenuDialogs& dialogs);

  /// Builds the popup menu for the tape as it is now; the caller destroys it. An entry's
  /// command is CommandOf the entry.
  HMENU Build() const;
  /// The command of an entry of the table: its place in it, from 1.
  static UINT CommandOf(const windowdef::TapeMenuEntry& entry);

  /// Opens the menu at a point of the screen; returns the entry the user picked, nullptr for
  /// none.
  const windowdef::TapeMenuEntry* Open(HWND owner, POINT at);
  /// The print dialog, then the printout; false when the printout failed (a cancelled dialog is
  /// no failure).
  bool PrintWithDialog(HWND owner) const;
  /// The save dialog, then the file; a failed save says why itself.
  void SaveWithDialog(HWND owner) const;

  /// Prints every tape line on the printer, `printedAt` in each page's header.
  bool Print(HDC printer, const windowdef::PrintStamp& printedAt) const;
  /// Writes exactly the export's bytes to the file the user chose (UTF-8), atomically.
  platform::WriteError Save(const std::string& path) const;
  /// Saves as Save does and, when that fails, tells why; true when the file was written.
  bool SaveOrExplain(HWND owner, const std::wstring& path) const;

  /// The file the save dialog offers first: "fita.txt" in the user's Documents folder.
  static std::wstring DefaultSaveName();

 private:
  const tape::Tape& tape_;
  platform::FilePort& files_;
  TapeMenuDialogs& dialogs_;
};

}  // namespace win32
