#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <string>

#include "platform/ports.h"
#include "window/tape_menu.h"

class QMenu;
class QPrinter;
class QWidget;

namespace tape {
class Tape;
}

namespace shell {

/// How a printed tape falls into pages (windowdef::PrintLayout says where on each page).
struct TapePrintLayout {
  int linesPerPage = 0;
  int pages = 0;
};

/// The paper's right-click menu, built from the table of its entries (windowdef::TapeMenuEntries),
/// each greyed out while it may not be chosen; a chosen entry goes to `choose`, which runs it
/// through the controller. The printout and the save the window is left to do are the calls
/// below, which tests call directly with a file name or a printer of their own; the window asks
/// for them through the system's dialogs first.
class TapeMenu {
 public:
  /// `done` is told after each print whether it succeeded (a cancelled dialog does not print,
  /// and tells nothing). A save tells nothing: a failed one says why in a message box.
  TapeMenu(const tape::Tape& tape, platform::FilePort& files, std::function<void(bool ok)> done,
           std::function<void(const windowdef::TapeMenuEntry&)> choose);

  /// Builds the menu for the tape as it is now; the caller owns it.
  QMenu* Build(QWidget* parent);

  /// Prints every tape line on the printer, `printedAt` in each page's header; false when the
  /// printer cannot be started. A printer that prints into a PDF file (the dialog's "print to
  /// file") puts the file in place whole: a printout that cannot be written whole (a full disk)
  /// leaves the file that was there as it was.
  bool Print(QPrinter& printer, const QDateTime& printedAt = QDateTime::currentDateTime()) const;
  /// Writes exactly the export's bytes to the file the user chose, atomically; `path` is the
  /// system's own bytes. Returns why it failed.
  platform::WriteError Save(const std::string& path) const;
  /// Saves as Save does and, when that fails, says why in a message box over `parent`; true
  /// when the file was written.
  bool SaveOrExplain(QWidget* parent, const std::string& path) const;
  /// The menu's "Imprimir fita…": the print dialog over `parent`, then the printout.
  void PrintWithDialog(QWidget* parent) const;
  /// The menu's "Salvar fita como…": the save dialog over `parent`, then the file.
  void SaveWithDialog(QWidget* parent) const;

  /// Where the lines of the tape go on the printer's pages.
  TapePrintLayout Layout(QPrinter& printer) const;

  /// The file the save dialog offers first: "fita.txt" in the user's documents folder.
  static QString DefaultSaveName();

 private:
  bool PrintPages(QPrinter& printer, const QDateTime& printedAt) const;
  /// Prints into a draft of its own, then writes it over `file` as a save does.
  bool PrintToFile(QPrinter& printer, const QDateTime& printedAt, const QString& file) const;
  /// Tells `done` how an entry went and returns it.
  bool Report(bool ok) const;

  const tape::Tape& tape_;
  platform::FilePort& files_;
  std::function<void(bool)> done_;
  std::function<void(const windowdef::TapeMenuEntry&)> choose_;
};

}  // namespace shell
