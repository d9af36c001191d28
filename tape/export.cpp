/*
 * Decides whether a folder is a system folder by comparing whole path parts, and writes a tape
 * export to the first target that takes it before opening that file in the editor. IsSystemFolder
 * splits both paths with Parts and skips system entries that are not full paths below a root. It
 * then requires each remaining system part to match the folder's part at the same position.
 * ExportTape tries the program-folder file first and asks for the data-folder file only when that
 * attempt fails.
 */
#include "tape/export.h"

#include <utility>
#include <vector>

namespace tape {
namespace {

bool IsSeparator(char c, PathStyle style) { return c == '/' || (style == PathStyle::kWindows && c == '\\'); }

// The parts of a path between its separators, empty ones and "." left out.
std::vector<std::string_view> Parts(std::string_view path, PathStyle style) {
  if (style == PathStyle::kWindows) {
    // Each prefix form is removed at most once: "\\?\C:\x" becomes "C:\x".
    for (const std::string_view prefix : {std::string_view("\\\\?\\"), std::string_view("//?/")}) {
      if (path.starts_with(prefix)) path.remove_prefix(prefix.size());
    }
  }
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // i runs up to size() so that the text after the last separator also ends a part: "/usr/lib"
  // gives "usr" and "lib", and the empty part before the leading slash is dropped.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !IsSeparator(path[i], style)) continue;
    const std::string_view part = path.substr(start, i - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = i + 1;
  }
  return parts;
}

char Fold(char c, PathStyle style) {
  // Only ASCII A–Z fold to lowercase, and only in Windows style.
  return style == PathStyle::kWindows && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b, PathStyle style) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i], style) != Fold(b[i], style)) return false;
  }
  return true;
}

// Whether a part of the folder matches a part of a system folder ("lib*" matches "lib64").
bool PartMatches(std::string_view part, std::string_view pattern, bool last, PathStyle style) {
  // The star counts only on the last part: "lib*" against "lib64" checks that "lib64" has at least
  // 3 characters and starts with "lib", so it matches.
  if (last && pattern.ends_with('*')) {
    pattern.remove_suffix(1);
    return part.size() >= pattern.size() && SameText(part.substr(0, pattern.size()), pattern, style);
  }
  return SameText(part, pattern, style);
}

// A system folder counts only as a full path below the root: "/usr", "C:\Windows"; never a
// relative path, nor "/" or "C:" itself.
bool IsFullFolder(std::string_view path, const std::vector<std::string_view>& parts, PathStyle style) {
  if (style == PathStyle::kPosix) return path.starts_with('/') && !parts.empty();
  // The first part must be a drive such as "C:" with at least one part after it; "C:\" alone gives
  // a single part and is rejected.
  return parts.size() >= 2 && parts.front().size() == 2 && parts.front()[1] == ':';
}

}  // namespace

bool IsSystemFolder(std::string_view folder, std::span<const std::string> systemFolders, PathStyle style) {
  const std::vector<std::string_view> parts = Parts(folder, style);
  for (const std::string& system : systemFolders) {
    const std::vector<std::string_view> systemParts = Parts(system, style);
    // an unset or odd entry stands for nothing
    if (!IsFullFolder(system, systemParts, style) || systemParts.size() > parts.size()) continue;
    bool below = true;
    for (std::size_t i = 0; i < systemParts.size() && below; ++i) {
      below = PartMatches(parts[i], systemParts[i], i + 1 == systemParts.size(), style);
    }
    if (below) return true;
  }
  return false;
}

bool ExportTape(platform::FilePort& files, const std::string& bytes, const ExportTargets& targets,
                std::function<void(bool ok)> ended) {
  std::string written;
  // An empty program-folder file skips straight to the data folder.
  if (!targets.program_folder_file.empty() && files.WriteFileAtomically(targets.program_folder_file, bytes)) {
    written = targets.program_folder_file;
  } else if (targets.data_folder_file) {
    const std::string fallback = targets.data_folder_file();
    // A fallback equal to the first target is not written a second time.
    if (!fallback.empty() && fallback != targets.program_folder_file && files.WriteFileAtomically(fallback, bytes)) {
      written = fallback;
    }
  }
  if (written.empty()) return false;
  // The result is the opener's, so a written file whose editor cannot be started still returns
  // false.
  return files.OpenInEditor(written, std::move(ended));
}

}  // namespace tape
