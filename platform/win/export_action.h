#pragma once

#include <functional>
#include <string>

#include "platform/ports.h"

namespace platform {

/// The places a tape export may go, in order of preference (UTF-8 paths).
struct ExportTargets {
  /// "bivor.txt" in the program's folder.
  std::string program_folder_file;
  /// Gives "bivor.txt" in the user's data folder, creating the folder; "" when there is none.
  /// Asked only when the program's folder cannot be written.
  std::function<std::string()> data_folder_file;
};

/// Returns the export targets of the running program: "bivor.txt" beside the program file
/// (GetModuleFileNameW), else in "bivor" in the user's local application data folder
/// (FOLDERID_LocalAppData).
ExportTargets DefaultExportTargets();

/// Writes the tape bytes to the first target that takes them and opens the written file in the
/// editor; returns false, starting no editor, when no target can be written, and false when the
/// editor cannot be started.
bool ExportTape(FilePort& files, const std::string& bytes, const ExportTargets& targets);

/// Exports the tape to the running program's targets (see DefaultExportTargets).
bool ExportTape(FilePort& files, const std::string& bytes);

}  // namespace platform
