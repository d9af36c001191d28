#include "platform/win/export_action.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <optional>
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

}  // namespace

tape::ExportTargets DefaultExportTargets() { return ExportTargetsBeside(ProgramFolder()); }

tape::ExportTargets ExportTargetsBeside(const std::optional<std::wstring>& program_folder) {
  tape::ExportTargets targets;
  if (program_folder) {
    // a file the editor could not open would be written for nothing: the data folder's path is
    // short enough
    const std::wstring file = Join(*program_folder, kExportName);
    if (file.size() < MAX_PATH) targets.program_folder_file = Utf8FromWide(file).value_or("");
  }
  targets.data_folder_file = []() -> std::string {
    CoTaskString local_app_data;  // freed whether or not the call succeeds
    if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, local_app_data.out())) ||
        local_app_data.get() == nullptr) {
      return {};
    }
    const std::wstring folder = Join(local_app_data.get(), kDataFolderName);
    if (!MakeFolder(folder)) return {};
    return Utf8FromWide(Join(folder, kExportName)).value_or("");
  };
  return targets;
}

}  // namespace platform
