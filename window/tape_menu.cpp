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

}  // namespace

std::span<const TapeMenuEntry> TapeMenuEntries() { return kEntries; }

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
