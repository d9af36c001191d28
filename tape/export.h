#pragma once

#include <functional>
#include <string>

#include "platform/ports.h"

namespace tape {

/// The places a tape export may go, in order of preference. Paths are in the form the platform's
/// file port takes (Linux: the system's own bytes; Windows: UTF-8).
struct ExportTargets {
  /// "bivor.txt" in the program's folder.
  std::string program_folder_file;
  /// Gives "bivor.txt" in the user's data folder, creating the folder; "" when there is none.
  /// Asked only when the program's folder cannot be written.
  std::function<std::string()> data_folder_file;
};

/// Writes the tape bytes to the first target that takes them and opens the written file in the
/// editor; returns false, starting no editor, when no target can be written, and false when the
/// editor cannot be started.
bool ExportTape(platform::FilePort& files, const std::string& bytes, const ExportTargets& targets);

}  // namespace tape
