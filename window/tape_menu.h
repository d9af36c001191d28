#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/ports.h"
#include "window/geometry.h"
#include "window/shortcuts.h"

namespace tape {
class Tape;
struct PaperGeometry;
}  // namespace tape

namespace windowdef {

/// One entry of the paper's menu: what choosing it does (the same as its shortcut, run by
/// Controller::MenuChoice), its words, and whether it may be chosen for the tape as it is. Both
/// front ends build their menus from this table: an entry more is a row more and, where it does
/// something new, an action more.
struct TapeMenuEntry {
  ShortcutAction action;
  std::string_view text;  ///< UTF-8
  bool (*enabled)(const tape::Tape& tape);

  /// Returns the first shortcut that runs the entry's action, shown beside its words; nullptr
  /// for none.
  const Shortcut* shortcut() const { return ShortcutFor(action); }
};

/// Returns the paper menu's entries in their order: "Imprimir fita…", "Salvar fita como…",
/// "Copiar fita".
std::span<const TapeMenuEntry> TapeMenuEntries();

/// Returns where the paper's menu opens from the keyboard, in window pixels: the middle of the
/// strip of paper the window shows, or, while none shows, of the place the paper comes out at
/// (Text1's row).
Point PaperMenuAnchor(const tape::PaperGeometry& paper);

/// Returns whether the entries that act on the whole tape may be chosen for a tape text: only
/// while the tape holds something to print, save or copy.
bool TapeMenuEnabled(std::string_view tapeText);

/// The print dialog's title and the document's name.
inline constexpr std::string_view kPrintTitle = "Imprimir fita";
inline constexpr std::string_view kPrintDocument = "fita";
/// The save dialog's title (and the title of the message when a save fails).
inline constexpr std::string_view kSaveTitle = "Salvar fita como";
/// The file the save dialog offers first, in the user's documents folder.
inline constexpr std::string_view kSaveFileName = "fita.txt";
/// The extension the save dialog gives a name typed without one.
inline constexpr std::string_view kSaveExtension = "txt";

/// One file type the save dialog offers: its name and the pattern of its files' names; an empty
/// pattern stands for every file, which each system writes its own way.
struct SaveFileType {
  std::string_view name;
  std::string_view pattern;
};

/// Returns the save dialog's file types in their order, the first chosen at first: "Texto"
/// (*.txt), then "Todos os arquivos" (every file).
std::span<const SaveFileType> SaveFileTypes();

/// Returns the pattern of a type's files, `everyFile` for the type of every file.
std::string_view SaveFilePattern(const SaveFileType& type, std::string_view everyFile);

/// Returns how the save dialog lists a type: its name, then its pattern in brackets, "Texto
/// (*.txt)"; `everyFile` is how the system writes the pattern of every file.
std::string SaveFileTypeLabel(const SaveFileType& type, std::string_view everyFile);

/// Returns the file the save dialog offers first: kSaveFileName in the first of `folders` (the
/// user's documents folder, then the home folder) the system could name (not empty), joined by
/// `separator` unless the folder ends with it; the bare name when it could name none.
std::string SaveStartPath(std::span<const std::string_view> folders, char separator);

/// Returns the tape as plain text: one printed line per line, `newline` between them, without
/// the empty line the tape text starts with.
std::string TapePlainText(std::string_view tapeText, std::string_view newline = "\n");

/// Returns what the message of a failed save says: the file (as the user reads its name) and why.
std::string SaveFailureText(std::string_view shownPath, platform::WriteError error);

}  // namespace windowdef
