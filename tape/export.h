#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ports.h"

namespace tape {

/// The places a tape export may go, in order of preference. Paths are in the form the platform's
/// file port takes (Linux: the system's own bytes; Windows: UTF-8).
struct ExportTargets {
  /// "bivor.txt" in the program's folder; "" when the program's folder takes no export (a
  /// system folder, see IsSystemFolder).
  std::string program_folder_file;
  /// Gives "bivor.txt" in the user's data folder, creating the folder; "" when there is none.
  /// Asked only when the program's folder cannot be written.
  std::function<std::string()> data_folder_file;
};

/// How a platform spells its paths.
enum class PathStyle {
  kPosix,    ///< "/" between the parts, case counts
  kWindows,  ///< "\\" or "/" between the parts, a drive letter first, case does not count
};

/// Whether `folder` (a full path, the links in it resolved) is one of `systemFolders` or lies
/// below one, comparing whole path parts: "/usr2" is not below "/usr". A system folder whose last
/// part ends in "*" stands for every folder whose name begins with the rest ("/lib*": /lib,
/// /lib64, ...). Windows paths compare without regard to the case of ASCII letters (the names of
/// the system's folders are ASCII in every language), and "\\?\" before a path is ignored.
/// A program in such a folder is the system's: its folder never takes the export, whoever runs it.
bool IsSystemFolder(std::string_view folder, std::span<const std::string> systemFolders, PathStyle style);

/// Writes the tape bytes to the first target that takes them and opens the written file in the
/// editor; returns false, starting no editor, when no target can be written, and false when the
/// editor cannot be started. `ended` is handed to the editor's opener (FilePort::OpenInEditor):
/// it tells later whether an opener that started ended well.
bool ExportTape(platform::FilePort& files, const std::string& bytes, const ExportTargets& targets,
                std::function<void(bool ok)> ended = {});

}  // namespace tape
