#pragma once

#include <QString>

#include "platform/ports.h"

namespace platform {

/// The user's separators from the system locale (LC_ALL, LC_NUMERIC, LANG), through Qt's own
/// locale data, so that locales work without generated system locales.
class QtLocale final : public LocalePort {
 public:
  Separators UserSeparators() const override;
};

/// The system clipboard through QGuiApplication::clipboard().
class QtClipboard final : public ClipboardPort {
 public:
  bool SetText(const std::string& utf8) override;
};

/// Files through QSaveFile, the editor through QProcess::startDetached("xdg-open", {path}).
class QtFiles final : public FilePort {
 public:
  bool WriteFileAtomically(const std::string& path, const std::string& bytes) override;
  bool OpenInEditor(const std::string& path) override;
};

/// Where the tape export goes: "bivor.txt" in the program's folder when that folder can be
/// written, else in the user's data folder for the program (created when missing).
QString ExportPath();

}  // namespace platform
