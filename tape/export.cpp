#include "tape/export.h"

namespace tape {

bool ExportTape(platform::FilePort& files, const std::string& bytes, const ExportTargets& targets) {
  std::string written;
  if (!targets.program_folder_file.empty() && files.WriteFileAtomically(targets.program_folder_file, bytes)) {
    written = targets.program_folder_file;
  } else if (targets.data_folder_file) {
    const std::string fallback = targets.data_folder_file();
    if (!fallback.empty() && fallback != targets.program_folder_file && files.WriteFileAtomically(fallback, bytes)) {
      written = fallback;
    }
  }
  if (written.empty()) return false;
  return files.OpenInEditor(written);
}

}  // namespace tape
