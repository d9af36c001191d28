/*
 * Supplies the paper menu's data and the save and copy helpers both front ends share: entries
 * enabled only while the tape text is non-empty, the menu's keyboard anchor, the save dialog's
 * types, start path and failure message, and the tape as plain text built from PrintedLines.
 */
#include "window/tape_menu.h"

#include <array>
#include <vector>

#include "tape/tape.h"
#include "window/controls.h"
#include "window/paper.h"

namespace windowdef {
namespace {

// Every entry shares this test, so all three are disabled together on an empty tape.
bool TapeHasLines(const tape::Tape& tape) { return TapeMenuEnabled(tape.Text()); }

constexpr std::array kEntries{
    TapeMenuEntry{ShortcutAction::PrintTape, "Imprimir fita…", TapeHasLines},
    TapeMenuEntry{ShortcutAction::SaveTape, "Salvar fita como…", TapeHasLines},
    TapeMenuEntry{ShortcutAction::CopyTape, "Copiar fita", TapeHasLines},
};

constexpr std::array kSaveTypes{
    SaveFileType{"Texto", "*.txt"},
    SaveFileType{"Todos os arquivos", ""},
};

}  // namespace

std::span<const TapeMenuEntry> TapeMenuEntries() { return kEntries; }

Point PaperMenuAnchor(const tape::PaperGeometry& paper) {
  const Rect strip = PlacePaper(paper).strip;
  // With no paper strip showing, the menu opens over Text1's place instead.
  const Rect r = strip.empty() ? Row(ControlId::Text1).place() : strip;
  return {r.x + r.width / 2, r.y + r.height / 2};
}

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
    // A folder "/docs" with '/' becomes "/docs/fita.txt"; "/docs/" gets no second separator.
    if (path.back() != separator) path += separator;
    return path.append(kSaveFileName);
  }
  // Reached only when every folder is empty, or there are none.
  return std::string(kSaveFileName);
}

bool TapeMenuEnabled(std::string_view tapeText) { return !tapeText.empty(); }

std::string TapePlainText(std::string_view tapeText, std::string_view newline) {
  std::string plain;
  const std::vector<std::string_view> lines = PrintedLines(tapeText);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // The separator goes between lines only, so two lines give "a\nb" with no trailing newline.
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
