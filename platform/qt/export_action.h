#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tape/export.h"
#include "platform/ports.h"

namespace platform {

/// The system's program folders: a program in one of them, or below, never writes its export
/// beside itself, whoever runs it (root could write there, and a package's removal would leave
/// the file behind): /usr, /bin, /sbin, /opt and /lib*.
const std::vector<std::string>& SystemProgramFolders();

/// Returns the export targets of the running program: the folder of the program file, then
/// "bivor" in the user's data folder ($XDG_DATA_HOME, else ~/.local/share).
tape::ExportTargets DefaultExportTargets();

/// Returns the export targets of a program in `program_folder` ("": not known): "bivor.txt"
/// there unless the folder, its links resolved, is a system program folder, then the user's
/// data folder. The write itself takes the program's folder only when
/// it is this user's alone (QtFiles::WriteFileAtomically).
tape::ExportTargets ExportTargetsBeside(const std::string& programFolder);

}  // namespace platform
