#include "platform/win/win_ports.h"

#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/paste_text.h"
#include "platform/win/handles.h"
#include "platform/win/utf.h"

namespace platform {
namespace {

// The attributes of a file that its replacement takes over.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// One locale text (a separator, a currency mark) as UTF-8; nothing when the locale is unknown or the text empty.
std::optional<std::string> LocaleText(const wchar_t* localeName, LCTYPE type) {
  // Windows keeps these to at most 13 characters with the terminator (a currency symbol).
  wchar_t text[16] = {};
  const int length = GetLocaleInfoEx(localeName, type, text, static_cast<int>(std::size(text)));
  if (length <= 1) return std::nullopt;  // 0: failed; 1: the terminator alone
  return Utf8FromWide(std::wstring_view(text, static_cast<std::size_t>(length - 1)));
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1U << 30));
    DWORD written = 0;
    if (!WriteFile(file, next, chunk, &written, nullptr) || written == 0) return false;
    next += written;
    left -= written;
  }
  return true;
}

// Removes a file when it goes, unless kept.
class FileRemover {
 public:
  explicit FileRemover(std::wstring path) : path_(std::move(path)) {}
  ~FileRemover() {
    if (!path_.empty()) DeleteFileW(path_.c_str());
  }
  FileRemover(const FileRemover&) = delete;
  FileRemover& operator=(const FileRemover&) = delete;
  void Keep() { path_.clear(); }

 private:
  std::wstring path_;
};

// Creates a file of a fresh name beginning with `stem`, open for writing; an empty handle when none
// can be made. CREATE_NEW fails on anything already there, a link included.
UniqueHandle CreateFreshFile(const std::wstring& stem, std::wstring& freshPath) {
  static std::atomic<unsigned> counter{0};
  const std::wstring prefix =
      stem + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64()) + L"-";
  for (int attempt = 0; attempt < 32; ++attempt) {
    freshPath = prefix + std::to_wstring(counter++) + L".part";
    UniqueHandle file(
        CreateFileW(freshPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.valid()) return file;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
  }
  return UniqueHandle();
}

// Whether the process is still running; a process this user may not look at counts as running.
bool ProcessRuns(DWORD id) {
  const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  if (!process.valid()) return GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
  DWORD code = 0;
  return !GetExitCodeProcess(process.get(), &code) || code == STILL_ACTIVE;
}

// Removes what a killed write of the file `name` left in `folder` (ending in a separator, or
// empty): plain files of the fresh names made for it whose writer is gone. A folder, a link or
// a junction of such a name stays, as do the files of a write still running.
void RemoveStaleFreshFiles(const std::wstring& folder, const std::wstring& name) {
  WIN32_FIND_DATAW found{};
  const std::wstring pattern = folder + L"." + name + L".*.part";
  const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  const std::optional<std::string> nameUtf8 = Utf8FromWide(name);
  do {
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) continue;
    const std::optional<std::string> entry = Utf8FromWide(found.cFileName);
    if (!entry || !nameUtf8) continue;
    const std::optional<std::uint32_t> writer = FreshFileWriter(*entry, *nameUtf8);
    if (!writer || ProcessRuns(*writer)) continue;
    DeleteFileW((folder + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Whether the path names a text file (.txt, in any case).
bool IsTextFile(const std::wstring& path) {
  constexpr std::wstring_view kText = L".txt";
  if (path.size() <= kText.size()) return false;
  const std::wstring_view end = std::wstring_view(path).substr(path.size() - kText.size());
  return CompareStringOrdinal(end.data(), static_cast<int>(end.size()), kText.data(), static_cast<int>(kText.size()),
                              TRUE) == CSTR_EQUAL;
}

// The failure of the last call, by its system error code.
WriteError LastWriteError() {
  switch (GetLastError()) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION: return WriteError::kDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return WriteError::kDiskFull;
    case ERROR_FILE_TOO_LARGE: return WriteError::kTooLarge;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND: return WriteError::kNoFolder;
    default: return WriteError::kFailed;
  }
}

}  // namespace

std::optional<numbers::Separators> LocaleSeparators(const wchar_t* localeName) {
  std::optional<std::string> decimal = LocaleText(localeName, LOCALE_SDECIMAL);
  std::optional<std::string> group = LocaleText(localeName, LOCALE_STHOUSAND);
  if (!decimal || !group) return std::nullopt;
  // a locale without a currency gives none: a paste then takes no currency mark
  return numbers::Separators{std::move(*decimal), std::move(*group),
                             LocaleText(localeName, LOCALE_SCURRENCY).value_or(""),
                             LocaleText(localeName, LOCALE_SINTLSYMBOL).value_or("")};
}

numbers::Separators WinLocale::UserSeparators() const {
  return LocaleSeparators(LOCALE_NAME_USER_DEFAULT).value_or(numbers::Separators{});
}

bool WinClipboard::SetText(const std::string& utf8) {
  const std::optional<std::wstring> text = WideFromUtf8(utf8);
  if (!text) return false;
  const std::size_t size = (text->size() + 1) * sizeof(wchar_t);
  GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
  if (memory.get() == nullptr) return false;
  void* copy = GlobalLock(memory.get());
  if (copy == nullptr) return false;
  std::memcpy(copy, text->c_str(), size);
  GlobalUnlock(memory.get());

  const OpenedClipboard clipboard(owner_);
  if (!clipboard.isOpen() || !EmptyClipboard()) return false;
  if (SetClipboardData(CF_UNICODETEXT, memory.get()) == nullptr) return false;
  memory.release();  // the clipboard owns the block now
  return true;
}

std::optional<std::string> WinClipboard::GetText(std::size_t limit) {
  const OpenedClipboard clipboard(owner_);
  if (!clipboard.isOpen()) return std::nullopt;
  if (CountClipboardFormats() == 0) return std::string();
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return std::nullopt;
  const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
  if (text == nullptr) return std::nullopt;
  // The block may be larger than the text, which ends at the first terminator. Only the part a
  // paste reads is looked at and converted: a huge text is not read to its end.
  const std::size_t room = GlobalSize(data) / sizeof(wchar_t);
  const std::wstring_view slice = PasteSlice(std::wstring_view(text, room), limit, true);
  std::optional<std::string> utf8 = Utf8FromWide(slice);
  GlobalUnlock(data);
  return utf8;
}

bool MayReplaceFileWith(DWORD attributes) {
  return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_READONLY)) == 0;
}

bool WinFiles::WriteFileAtomically(const std::string& path, const std::string& bytes) {
  return Write(path, bytes) == WriteError::kNone;
}

WriteError WinFiles::SaveFileAtomically(const std::string& path, const std::string& bytes) {
  return Write(path, bytes);
}

WriteError WinFiles::Write(const std::string& path, const std::string& bytes) {
  const std::optional<std::wstring> target = WideFromUtf8(path);
  if (!target || target->empty()) return WriteError::kFailed;
  const std::size_t nameStart = target->find_last_of(L"\\/:") + 1;  // npos + 1 is 0
  if (nameStart == target->size()) return WriteError::kNotAFile;

  const DWORD attributes = GetFileAttributesW(target->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !MayReplaceFileWith(attributes)) {
    return (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
                   (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0
               ? WriteError::kDenied
               : WriteError::kNotAFile;
  }

  // The new content goes into a file of its own in the same folder, so that the move below is a
  // rename on one volume.
  RemoveStaleFreshFiles(target->substr(0, nameStart), target->substr(nameStart));
  std::wstring freshPath;
  UniqueHandle file =
      CreateFreshFile(target->substr(0, nameStart) + L"." + target->substr(nameStart) + L".", freshPath);
  if (!file.valid()) return LastWriteError();
  FileRemover remover(freshPath);
  if (!WriteAll(file.get(), bytes) || !FlushFileBuffers(file.get()) || !file.Close()) {
    return LastWriteError();
  }
  // the replacement keeps what the user set on the file it replaces (hidden, not indexed, ...)
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    SetFileAttributesW(freshPath.c_str(), attributes & kKeptAttributes);
  }
  if (!MoveFileExW(freshPath.c_str(), target->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return LastWriteError();
  }
  remover.Keep();
  return WriteError::kNone;
}

bool WinFiles::OpenInEditor(const std::string& path, std::function<void(bool ok)> /*ended*/) {
  const std::optional<std::wstring> file = WideFromUtf8(path);
  if (!file || file->empty()) return false;
  const ComApartment com;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  // NOASYNC: the call has handed the file over when it returns. FLAG_NO_UI: a failure shows
  // "error" on the calculator instead of a message box.
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = file->c_str();
  info.nShow = SW_SHOWNORMAL;
  if (ShellExecuteExW(&info)) return true;
  // Windows says so in the last error and in hInstApp; Wine in hInstApp alone.
  const bool noApplication =
      GetLastError() == ERROR_NO_ASSOCIATION || reinterpret_cast<INT_PTR>(info.hInstApp) == SE_ERR_NOASSOC;
  if (!noApplication || !IsTextFile(*file) || GetFileAttributesW(file->c_str()) == INVALID_FILE_ATTRIBUTES) {
    return false;
  }
  // A Windows path cannot hold a quotation mark, so the quoted path is one argument.
  std::wstring arguments = text_editor_options_;
  if (!arguments.empty()) arguments += L' ';
  arguments += L'"' + *file + L'"';
  SHELLEXECUTEINFOW editor{};
  editor.cbSize = sizeof(editor);
  editor.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  editor.lpVerb = L"open";
  editor.lpFile = text_editor_.c_str();
  editor.lpParameters = arguments.c_str();
  editor.nShow = SW_SHOWNORMAL;
  return ShellExecuteExW(&editor) != FALSE;
}

}  // namespace platform
