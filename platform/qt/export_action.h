#pragma once

#include <functional>
#include <string>

#include "platform/export_tape.h"
#include "platform/ports.h"

namespace platform {

/// Returns the export targets of the running program: the folder of the program file, then
/// "bivor" in the user's data folder ($XDG_DATA_HOME, else ~/.local/share).
ExportTargets DefaultExportTargets();

/// Exports the tape to the running program's targets (see DefaultExportTargets).
bool ExportTape(FilePort& files, const std::string& bytes);

}  // namespace platform
