#pragma once

#include <functional>
#include <string>

#include "tape/export.h"
#include "platform/ports.h"

namespace platform {

/// Returns the export targets of the running program: the folder of the program file, then
/// "bivor" in the user's data folder ($XDG_DATA_HOME, else ~/.local/share).
tape::ExportTargets DefaultExportTargets();

}  // namespace platform
