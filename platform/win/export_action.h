#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tape/export.h"
#include "platform/ports.h"

namespace platform {

/// Returns the export targets of the running program: "bivor.txt" beside the program file
/// (GetModuleFileNameW), else in "bivor" in the user's local application data folder
/// (FOLDERID_LocalAppData).
tape::ExportTargets DefaultExportTargets();

/// The system's program folders as UTF-8, each as Windows reports it and with its links
/// resolved: the program files folders (FOLDERID_ProgramFiles, ...X86, ...X64, and the
/// variables ProgramFiles, ProgramFiles(x86), ProgramW6432) and the Windows folder
/// (FOLDERID_Windows, SystemRoot, windir). A program in one of them never writes its export
/// beside itself.
std::vector<std::string> SystemProgramFolders();

/// Returns the export targets of a program in `programFolder` (nothing: its folder is not
/// known): "bivor.txt" there, unless the folder (its links resolved) lies in a system program
/// folder, or that path is too long for the text editor to open (MAX_PATH, though the program
/// itself may write longer ones), then the data folder.
tape::ExportTargets ExportTargetsBeside(const std::optional<std::wstring>& programFolder);

}  // namespace platform
