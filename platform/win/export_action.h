#pragma once

#include <functional>
#include <string>

#include "platform/export_tape.h"
#include "platform/ports.h"

namespace platform {

/// Returns the export targets of the running program: "bivor.txt" beside the program file
/// (GetModuleFileNameW), else in "bivor" in the user's local application data folder
/// (FOLDERID_LocalAppData).
ExportTargets DefaultExportTargets();

/// Exports the tape to the running program's targets (see DefaultExportTargets).
bool ExportTape(FilePort& files, const std::string& bytes);

}  // namespace platform
