#include "platform/qt/export_action.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QString>

namespace platform {
namespace {

constexpr const char* kExportName = "bivor.txt";

std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

ExportTargets DefaultExportTargets() {
  ExportTargets targets;
  const QString program_folder = QCoreApplication::applicationDirPath();
  if (!program_folder.isEmpty()) {
    targets.program_folder_file = ToUtf8(QDir(program_folder).filePath(QLatin1String(kExportName)));
  }
  targets.data_folder_file = [] {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) return std::string();
    return ToUtf8(QDir(folder).filePath(QLatin1String(kExportName)));
  };
  return targets;
}

bool ExportTape(FilePort& files, const std::string& bytes, const ExportTargets& targets) {
  std::string written;
  if (!targets.program_folder_file.empty() &&
      files.WriteFileAtomically(targets.program_folder_file, bytes)) {
    written = targets.program_folder_file;
  } else if (targets.data_folder_file) {
    const std::string fallback = targets.data_folder_file();
    if (!fallback.empty() && fallback != targets.program_folder_file &&
        files.WriteFileAtomically(fallback, bytes)) {
      written = fallback;
    }
  }
  if (written.empty()) return false;
  return files.OpenInEditor(written);
}

bool ExportTape(FilePort& files, const std::string& bytes) {
  return ExportTape(files, bytes, DefaultExportTargets());
}

}  // namespace platform
