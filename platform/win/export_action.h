#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tape/export.h"
#include "platform/ports.h"

namespace platform {

/// Returns the export targets of the running program: "bivor.txt" beside the program file
/// (GetModuleFileNameW), else in "bivor" in the user's local application data folder
/// (FOLDERID_LocalAppData).
tape::ExportTargets DefaultExportTargets();

/// Returns the export targets of a program in `program_folder` (nothing: its folder is not
/// known): "bivor.txt" there, unless that path is too long for the text editor to open
/// (MAX_PATH, though the program itself may write longer ones), then the data folder.
tape::ExportTargets ExportTargetsBeside(const std::optional<std::wstring>& program_folder);

}  // namespace platform
