#include "window/tape_menu.h"

#include <array>
#include <vector>

#include "window/paper.h"

namespace windowdef {
namespace {

constexpr std::array kEntries{
    TapeMenuEntry{TapeMenuAction::Print, "Imprimir fita…"},
    TapeMenuEntry{TapeMenuAction::Save, "Salvar fita como…"},
    TapeMenuEntry{TapeMenuAction::Copy, "Copiar fita"},
};

constexpr std::array kSaveTypes{
    SaveFileType{"Texto", "*.txt"},
    SaveFileType{"Todos os arquivos", ""},
};

}  // namespace

std::span<const TapeMenuEntry> TapeMenuEntries() { return kEntries; }

std::span<const SaveFileType> SaveFileTypes() { return kSaveTypes; }

std::string_view SaveFilePattern(const SaveFileType& type, std::string_view everyFile) {
  return type.pattern.empty() ? everyFile : type.pattern;
}

std::string SaveFileTypeLabel(const SaveFileType& type, std::string_view everyFile) {
  std::string label(type.name);
  label.append(" (").append(SaveFilePattern(type, everyFile)).append(")");
  return label;
}

std::string SaveStartPath(std::span<const std::string_view> folders, char separator) {
  for (const std::string_view folder : folders) {
    if (folder.empty()) continue;
    std::string path(folder);
    if (path.back() != separator) path += separator;
    return path.append(kSaveFileName);
  }
  return std::string(kSaveFileName);
}

bool TapeMenuEnabled(std::string_view tapeText) { return !tapeText.empty(); }

std::string TapePlainText(std::string_view tapeText, std::string_view newline) {
  std::string plain;
  const std::vector<std::string_view> lines = PrintedLines(tapeText);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) plain.append(newline);
    plain.append(lines[k]);
  }
  return plain;
}

std::string SaveFailureText(std::string_view shownPath, platform::WriteError error) {
  std::string text = "Não foi possível salvar a fita em “";
  text.append(shownPath);
  text.append("”: ");
  text.append(platform::WriteErrorText(error));
  text.append(".");
  return text;
}

}  // namespace windowdef
