/*
 * Builds the tape's popup menu and carries out its printing and saving. TapeMenu makes each menu
 * item from windowdef::TapeMenuEntries, with a command id taken from the entry's position, and
 * maps the pick back to its entry. Printing and saving ask their questions through
 * TapeMenuDialogs; the SystemDialogs version calls the Windows menu, print, save and message-box
 * functions. Saving converts the chosen path to UTF-8 and writes the tape's export through the
 * file port, and tells the user when that fails.
 */
#include "win32/tape_menu.h"

#include <commdlg.h>
#include <shlobj.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/handles.h"
#include "platform/win/utf.h"
#include "tape/tape.h"
#include "win32/printing.h"
#include "window/paper.h"

namespace win32 {
namespace {

std::wstring Wide(std::string_view utf8) { return platform::WideFromUtf8(utf8).value_or(L""); }

// the save dialog's longest path: Windows' own limit for a path that is not a device's
constexpr DWORD kPathRoom = 32768;
// how Windows writes the pattern of every file
constexpr std::string_view kEveryFile = "*.*";

}  // namespace

UINT SystemDialogs::Choose(HWND owner, HMENU menu, POINT at) {
  // TPM_RETURNCMD returns the picked command instead of posting it. A dismissed menu returns 0,
  // which matches no entry because ids start at 1.
  return static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                                          at.y, 0, owner, nullptr));
}

HDC SystemDialogs::AskPrinter(HWND owner) {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  // PD_RETURNDC hands back a device context, which the caller then owns and must delete.
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE;
  const bool chosen = PrintDlgW(&dialog) != FALSE;
  // The dialog's device mode and names are freed whether or not a printer was chosen.
  if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
  return chosen ? dialog.hDC : nullptr;
}

std::optional<std::wstring> SystemDialogs::AskSavePath(HWND owner, const std::wstring& proposed) {
  std::vector<wchar_t> file(kPathRoom, L'\0');
  // For "C:\Docs\fita.txt" the last backslash is at 7, so the name starts at 8 and the folder is
  // "C:\Docs\".
  const std::size_t name = proposed.find_last_of(L"\\/") + 1;  // npos + 1 is 0
  const std::wstring folder = proposed.substr(0, name);
  // The copy leaves at least the last element as the zero the vector was filled with, so the name
  // always ends in a nul.
  proposed.copy(file.data(), std::min<std::size_t>(proposed.size(), file.size() - 1));
  const std::wstring title = Wide(windowdef::kSaveTitle);
  const std::wstring extension = Wide(windowdef::kSaveExtension);
  // each type's label and pattern, each ended by a nul, the list by one more
  std::wstring filter;
  // The nuls are appended as characters, and c_str adds the final one, so the list ends with two
  // nuls.
  for (const windowdef::SaveFileType& type : windowdef::SaveFileTypes()) {
    filter += Wide(windowdef::SaveFileTypeLabel(type, kEveryFile));
    filter += L'\0';
    filter += Wide(windowdef::SaveFilePattern(type, kEveryFile));
    filter += L'\0';
  }
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  // With no folder in the proposal, the dialog chooses its own starting folder.
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = extension.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  // The chosen path is read up to its first nul.
  return std::wstring(file.data());
}

void SystemDialogs::Tell(HWND owner, const std::wstring& title, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONWARNING);
}

TapeMenu::TapeMenu(const tape::Tape& tape, platform::FilePort& files, TapeMenuDialogs& dialogs)
    : tape_(tape), files_(files), dialogs_(dialogs) {}

UINT TapeMenu::CommandOf(const windowdef::TapeMenuEntry& entry) {
  // An entry's id is its index plus 1: the first entry is 1, leaving 0 for no choice.
  return static_cast<UINT>(&entry - windowdef::TapeMenuEntries().data()) + 1;
}

HMENU TapeMenu::Build() const {
  const HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return nullptr;
  for (const windowdef::TapeMenuEntry& entry : windowdef::TapeMenuEntries()) {
    const std::wstring text = Wide(entry.text);
    AppendMenuW(menu, MF_STRING | (entry.enabled(tape_) ? MF_ENABLED : MF_GRAYED), CommandOf(entry), text.c_str());
  }
  return menu;
}

const windowdef::TapeMenuEntry* TapeMenu::Open(HWND owner, POINT at) {
  // The menu is built anew on each Open, so each item's enabled state follows the tape as it is
  // now.
  const HMENU menu = Build();
  if (menu == nullptr) return nullptr;
  const UINT picked = dialogs_.Choose(owner, menu, at);
  DestroyMenu(menu);
  for (const windowdef::TapeMenuEntry& entry : windowdef::TapeMenuEntries()) {
    if (picked == CommandOf(entry)) return &entry;
  }
  return nullptr;
}

bool TapeMenu::PrintWithDialog(HWND owner) const {
  const HDC printer = dialogs_.AskPrinter(owner);
  // A cancelled printer dialog counts as success: there is no failure to report.
  if (printer == nullptr) return true;
  const bool printed = Print(printer, PrintStampNow());
  // The printer object was destroyed when Print returned, so its font is already deselected before
  // the DC is deleted.
  DeleteDC(printer);
  return printed;
}

void TapeMenu::SaveWithDialog(HWND owner) const {
  if (const std::optional<std::wstring> path = dialogs_.AskSavePath(owner, DefaultSaveName())) {
    SaveOrExplain(owner, *path);
  }
}

bool TapeMenu::Print(HDC printer, const windowdef::PrintStamp& printedAt) const {
  const TapePrinter pages(printer, PrinterPage(printer), tape_.Text());
  return pages.PrintDocument(printedAt);
}

platform::WriteError TapeMenu::Save(const std::string& path) const {
  return files_.SaveFileAtomically(path, tape_.ExportBytes());
}

bool TapeMenu::SaveOrExplain(HWND owner, const std::wstring& path) const {
  const std::optional<std::string> utf8 = platform::Utf8FromWide(path);
  // A path that cannot be converted to UTF-8 is reported as a failed write.
  const platform::WriteError error = utf8 ? Save(*utf8) : platform::WriteError::kFailed;
  if (error == platform::WriteError::kNone) return true;
  // When the conversion failed, the message is given an empty path.
  dialogs_.Tell(owner, Wide(windowdef::kSaveTitle), Wide(windowdef::SaveFailureText(utf8.value_or(""), error)));
  return false;
}

std::wstring TapeMenu::DefaultSaveName() {
  // the documents folder, then the profile, as far as Windows can name them
  std::array<std::string, 2> known;
  const KNOWNFOLDERID ids[] = {FOLDERID_Documents, FOLDERID_Profile};
  for (std::size_t k = 0; k < known.size(); ++k) {
    platform::CoTaskString folder;  // freed whether or not the call succeeds
    if (SUCCEEDED(SHGetKnownFolderPath(ids[k], 0, nullptr, folder.out())) && folder.get() != nullptr) {
      known[k] = platform::Utf8FromWide(folder.get()).value_or("");
    }
  }
  // A folder Windows could not name stays an empty string. SaveStartPath joins the folders with
  // backslashes.
  const std::array<std::string_view, 2> folders{known[0], known[1]};
  return Wide(windowdef::SaveStartPath(folders, '\\'));
}

}  // namespace win32
