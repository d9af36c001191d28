/*
 * Builds the paper's right-click menu from windowdef's entry table and carries out the two entries
 * the window runs itself: printing the tape and saving it. Printing measures the print font on the
 * printer, lets windowdef::Printout split the tape into pages of runs, and draws each run with a
 * QPainter. A PDF target is first printed into a temporary draft and then written over the chosen
 * file in one atomic step. Every call to Print reports its outcome to `done` through Report, and
 * the dialog variants load Qt's translations before opening Qt's print and file dialogs.
 */
#include "shell/tape_menu.h"

#include <QAction>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRectF>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/qt/qt_ports.h"
#include "shell/file_icons.h"
#include "shell/qt_translations.h"
#include "tape/tape.h"
#include "window/printout.h"
#include "window/tape_menu.h"

namespace shell {
namespace {

constexpr qreal kPointsPerInch = 72;
constexpr qreal kMmPerInch = 25.4;

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QFont PrintFont() {
  QFont font(QStringLiteral("Liberation Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSizeF(windowdef::kPrintPoints);
  return font;
}

/// The printed tape on the printer's pages, in its device pixels: the sheet, the part of it the
/// printer reaches (the sheet less the printer's least margins) and the face as the printer sets it.
windowdef::Printout PrintoutOn(QPrinter& printer, const tape::Tape& tape) {
  QPageLayout points = printer.pageLayout();
  points.setUnits(QPageLayout::Point);
  // Printer dots per point, so the layout's point rectangles become device pixels; at 1200 dpi a
  // point is 1200 / 72 ≈ 16.67 pixels.
  const qreal pixelsPerPoint = printer.resolution() / kPointsPerInch;
  const auto pixels = [&](const QRectF& r) {
    return windowdef::PageArea{r.left() * pixelsPerPoint, r.top() * pixelsPerPoint, r.width() * pixelsPerPoint,
                               r.height() * pixelsPerPoint};
  };
  const QRectF sheet(QPointF(0, 0), points.fullRect().size());
  // The sheet less the printer's least margins is the part the printer can reach.
  const QRectF reached = sheet.marginsRemoved(points.minimumMargins());
  // At 1200 dpi this is 1200 / 25.4 ≈ 47.24 pixels per millimetre.
  const qreal pixelsPerMm = printer.resolution() / kMmPerInch;
  // Measured on the printer device, so line spacing and advances come out in the same device
  // pixels as the page rectangles.
  const QFontMetricsF metrics(PrintFont(), &printer);
  // The width function holds its own copy of the metrics, so it stays usable inside the Printout
  // after this function returns.
  windowdef::PrintFace face{metrics.lineSpacing(), metrics.ascent(),
                            [metrics](std::string_view text) { return metrics.horizontalAdvance(FromUtf8(text)); }};
  return windowdef::Printout(tape.Text(), pixels(sheet), pixels(reached), pixelsPerMm, std::move(face));
}

}  // namespace

TapeMenu::TapeMenu(const tape::Tape& tape, platform::FilePort& files, std::function<void(bool)> done,
                   std::function<void(const windowdef::TapeMenuEntry&)> choose)
    : tape_(tape), files_(files), done_(std::move(done)), choose_(std::move(choose)) {}

QMenu* TapeMenu::Build(QWidget* parent) {
  auto* menu = new QMenu(parent);
  for (const windowdef::TapeMenuEntry& entry : windowdef::TapeMenuEntries()) {
    QAction* action = menu->addAction(FromUtf8(entry.text));
    // Whether an entry is enabled is decided once, against the tape as it is when the menu is
    // built.
    action->setEnabled(entry.enabled(tape_));
    // Each entry runs once the menu has closed, from the window's own event loop, so that a
    // dialog it opens does not run inside the menu's click.
    QObject::connect(
        action, &QAction::triggered, parent,
        [this, &entry] {
          if (choose_) choose_(entry);
        },
        Qt::QueuedConnection);
  }
  return menu;
}

TapePrintLayout TapeMenu::Layout(QPrinter& printer) const {
  const windowdef::Printout printout = PrintoutOn(printer, tape_);
  // Built the same way PrintPages builds it, so the page split reported here is the one actually
  // printed.
  return {printout.layout().linesPerPage, printout.pages()};
}

bool TapeMenu::Print(QPrinter& printer, const QDateTime& printedAt) const {
  // Only a PDF printer with a file name takes the draft path; any other printer, or an empty name,
  // prints straight away.
  const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
  return Report(file.isEmpty() ? PrintPages(printer, printedAt) : PrintToFile(printer, printedAt, file));
}

bool TapeMenu::PrintToFile(QPrinter& printer, const QDateTime& printedAt, const QString& file) const {
  // The printer writes a draft in a private folder of its own; a draft it could not write whole
  // lacks the end of a PDF file.
  QTemporaryDir aside;
  if (!aside.isValid()) return false;
  const QString draft = aside.filePath(QStringLiteral("fita.pdf"));
  printer.setOutputFileName(draft);
  const bool printed = PrintPages(printer, printedAt);
  // The user's file name is put back whether or not the draft printed.
  printer.setOutputFileName(file);
  if (!printed) return false;
  QFile written(draft);
  if (!written.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = written.readAll();
  // A read error, or a draft that does not end in the PDF end marker after trailing whitespace is
  // trimmed, leaves the existing file untouched.
  if (written.error() != QFileDevice::NoError || !bytes.trimmed().endsWith("%%EOF")) return false;
  // then the file goes in place whole, as a saved tape does
  return platform::QtFiles().SaveFileAtomically(QFile::encodeName(file).toStdString(), bytes.toStdString()) ==
         platform::WriteError::kNone;
}

bool TapeMenu::Report(bool ok) const {
  if (done_) done_(ok);
  return ok;
}

bool TapeMenu::PrintPages(QPrinter& printer, const QDateTime& printedAt) const {
  const windowdef::Printout printout = PrintoutOn(printer, tape_);
  // where the painter's origin stands on the sheet: the corner of the printer's own margins
  const QPointF origin = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
  const QDate date = printedAt.date();
  const QTime time = printedAt.time();
  // The stamp is taken once, so every page header shows the same minute.
  const windowdef::PrintStamp stamp{date.year(), date.month(), date.day(), time.hour(), time.minute()};
  QPainter p;
  if (!p.begin(&printer)) return false;
  p.translate(QPointF(printout.layout().content.left, printout.layout().content.top) - origin);
  p.setFont(PrintFont());
  for (int page = 1; page <= printout.pages(); ++page) {
    // A new page is started only between pages; if one cannot be started, the print stops and
    // fails.
    if (page > 1 && !printer.newPage()) return false;
    for (const windowdef::PrintRun& run : printout.Page(page, stamp)) {
      // The run's ink is plain RGB, so the alpha byte is set to make it opaque.
      p.setPen(QColor::fromRgb(0xFF000000u | run.ink));
      p.drawText(QPointF(run.x, run.y), FromUtf8(run.text));
    }
  }
  // The result of end() counts, so a printout that cannot be finished is reported as failed.
  return p.end();
}

platform::WriteError TapeMenu::Save(const std::string& path) const {
  return files_.SaveFileAtomically(path, tape_.ExportBytes());
}

bool TapeMenu::SaveOrExplain(QWidget* parent, const std::string& path) const {
  const platform::WriteError error = Save(path);
  if (error == platform::WriteError::kNone) return true;
  UseQtTranslations();
  // The system's bytes are turned back into a readable name for the message.
  const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
  QMessageBox::warning(parent, FromUtf8(windowdef::kSaveTitle),
                       FromUtf8(windowdef::SaveFailureText(shown.toStdString(), error)));
  return false;
}

QString TapeMenu::DefaultSaveName() {
  const std::string documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  const std::string home = QDir::homePath().toStdString();
  // The documents folder is passed first and the home folder second.
  const std::array<std::string_view, 2> folders{documents, home};
  return FromUtf8(windowdef::SaveStartPath(folders, '/'));
}

void TapeMenu::PrintWithDialog(QWidget* parent) const {
  UseQtTranslations();
  FileDialogIcons icons;  // made first: it outlives the dialog's file models
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(FromUtf8(windowdef::kPrintDocument));
  QPrintDialog dialog(&printer, parent);
  icons.Cover(&dialog);
  dialog.setWindowTitle(FromUtf8(windowdef::kPrintTitle));
  // A cancelled dialog prints nothing and reports nothing; an accepted one stamps the pages with
  // the current time.
  if (dialog.exec() == QDialog::Accepted) Print(printer);
}

void TapeMenu::SaveWithDialog(QWidget* parent) const {
  UseQtTranslations();
  FileDialogIcons icons;  // made first: it outlives the dialog's file model
  QStringList types;
  for (const windowdef::SaveFileType& type : windowdef::SaveFileTypes()) {
    // Each type's label is built with "*" as the wildcard of its file pattern.
    types << FromUtf8(windowdef::SaveFileTypeLabel(type, "*"));
  }
  // Qt separates a dialog's name filters with ";;".
  QFileDialog dialog(parent, FromUtf8(windowdef::kSaveTitle), DefaultSaveName(), types.join(QStringLiteral(";;")));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  icons.Cover(&dialog);
  // A cancel, or an accept with no file chosen, returns without saving.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // The chosen name is encoded into the system's bytes, the form Save expects.
  SaveOrExplain(parent, QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString());
}

}  // namespace shell
