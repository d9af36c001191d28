#include "platform/win/export_action.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "platform/win/handles.h"
#include "platform/win/utf.h"

namespace platform {
namespace {

constexpr std::wstring_view kExportName = L"bivor.txt";
constexpr std::wstring_view kDataFolderName = L"bivor";

std::wstring Join(std::wstring folder, std::wstring_view name) {
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  folder += name;
  return folder;
}

// The folder of the running program file; nothing when Windows does not give its name.
std::optional<std::wstring> ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(path.size());
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
    if (length == 0) return std::nullopt;
    if (length < size) {
      path.resize(length);
      break;
    }
    if (path.size() >= 32768) return std::nullopt;  // longer than any Windows path
    path.resize(path.size() * 2);                   // the name was cut short
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return std::nullopt;
  return path.substr(0, slash);
}

// Creates the folder unless it is there; true when a folder is there afterwards.
bool MakeFolder(const std::wstring& folder) {
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return false;
  }
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The folder's path with its links, junctions and short names resolved ("\\?\C:\..."); the
// path as given when it cannot be opened.
std::wstring FinalPath(const std::wstring& folder) {
  const UniqueHandle opened(CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!opened.valid()) return folder;
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length =
        GetFinalPathNameByHandleW(opened.get(), path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
    if (length == 0) return folder;
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length + 1);  // the room it needs, its terminator included
  }
  return folder;
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  CoTaskString path;
  if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, path.out())) || path.get() == nullptr) return {};
  return path.get();
}

std::wstring Environment(const wchar_t* name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
  if (length == 0 || length >= size) return {};
  value.resize(length);
  return value;
}

// Adds the folder as given and as resolved, both as UTF-8.
void AddFolder(std::vector<std::string>& folders, const std::wstring& folder) {
  if (folder.empty()) return;
  for (const std::wstring& path : {folder, FinalPath(folder)}) {
    if (std::optional<std::string> utf8 = Utf8FromWide(path)) folders.push_back(std::move(*utf8));
  }
}

}  // namespace

std::vector<std::string> SystemProgramFolders() {
  std::vector<std::string> folders;
  for (const KNOWNFOLDERID& id :
       {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86, FOLDERID_ProgramFilesX64, FOLDERID_Windows}) {
    AddFolder(folders, KnownFolder(id));
  }
  for (const wchar_t* name : {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432", L"SystemRoot", L"windir"}) {
    AddFolder(folders, Environment(name));
  }
  return folders;
}

tape::ExportTargets DefaultExportTargets() { return ExportTargetsBeside(ProgramFolder()); }

tape::ExportTargets ExportTargetsBeside(const std::optional<std::wstring>& programFolder) {
  tape::ExportTargets targets;
  const bool systemFolder = programFolder && tape::IsSystemFolder(Utf8FromWide(FinalPath(*programFolder)).value_or(""),
                                                                  SystemProgramFolders(), tape::PathStyle::kWindows);
  if (programFolder && !systemFolder) {
    // a file the editor could not open would be written for nothing: the data folder's path is
    // short enough
    const std::wstring file = Join(*programFolder, kExportName);
    if (file.size() < MAX_PATH) targets.program_folder_file = Utf8FromWide(file).value_or("");
  }
  targets.data_folder_file = []() -> std::string {
    CoTaskString localAppData;  // freed whether or not the call succeeds
    if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, localAppData.out())) ||
        localAppData.get() == nullptr) {
      return {};
    }
    const std::wstring folder = Join(localAppData.get(), kDataFolderName);
    if (!MakeFolder(folder)) return {};
    return Utf8FromWide(Join(folder, kExportName)).value_or("");
  };
  return targets;
}

}  // namespace platform
