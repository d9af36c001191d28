#include "platform/qt/export_action.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kExportName = "bivor.txt";
constexpr std::string_view kDataFolderName = "bivor";

std::string Join(std::string folder, std::string_view name) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  folder += name;
  return folder;
}

// The folder of the running program file, as the system names it.
std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path().native();
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::string UserDataHome() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (IsAbsolute(dataHome)) return dataHome;
  const char* home = std::getenv("HOME");
  if (!IsAbsolute(home)) {
    const passwd* user = getpwuid(geteuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  return IsAbsolute(home) ? Join(home, ".local/share") : std::string();
}

// Creates the folder and the missing ones above it, each for this user alone.
bool MakeFolders(const std::string& folder) {
  for (std::string::size_type end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string part = folder.substr(0, end);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat info {};
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The path with every link in it resolved; "" when it cannot be resolved.
std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string resolved = real;
  std::free(real);
  return resolved;
}

}  // namespace

const std::vector<std::string>& SystemProgramFolders() {
  static const std::vector<std::string> folders = {"/usr", "/bin", "/sbin", "/opt", "/lib*"};
  return folders;
}

tape::ExportTargets DefaultExportTargets() { return ExportTargetsBeside(ProgramFolder()); }

tape::ExportTargets ExportTargetsBeside(const std::string& programFolder) {
  tape::ExportTargets targets;
  // judged as the system sees it: a link into /usr/bin is /usr/bin
  const std::string real = programFolder.empty() ? std::string() : RealPath(programFolder);
  if (!programFolder.empty() &&
      !tape::IsSystemFolder(real.empty() ? programFolder : real, SystemProgramFolders(), tape::PathStyle::kPosix)) {
    targets.program_folder_file = Join(programFolder, kExportName);
  }
  targets.data_folder_file = [] {
    const std::string dataHome = UserDataHome();
    if (dataHome.empty()) return std::string();
    const std::string folder = Join(dataHome, kDataFolderName);
    return MakeFolders(folder) ? Join(folder, kExportName) : std::string();
  };
  return targets;
}

}  // namespace platform
