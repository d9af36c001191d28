#pragma once

#include <functional>
#include <string>

#include "platform/ports.h"

namespace platform {

/// The places a tape export may go, in order of preference. Paths are the system's own bytes,
/// never converted to or from text.
struct ExportTargets {
  /// "bivor.txt" in the program's folder.
  std::string program_folder_file;
  /// Gives "bivor.txt" in the user's data folder, creating the folder; "" when there is none.
  /// Asked only when the program's folder cannot be written.
  std::function<std::string()> data_folder_file;
};

/// Returns the export targets of the running program: the folder of the program file, then
/// "bivor" in the user's data folder ($XDG_DATA_HOME, else ~/.local/share).
ExportTargets DefaultExportTargets();

/// Writes the tape bytes to the first target that takes them and opens the written file in the
/// editor; returns false, starting no editor, when no target can be written, and false when the
/// editor cannot be started.
bool ExportTape(FilePort& files, const std::string& bytes, const ExportTargets& targets);

/// Exports the tape to the running program's targets (see DefaultExportTargets).
bool ExportTape(FilePort& files, const std::string& bytes);

}  // namespace platform
