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
#include <QTemporaryDir>
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/qt/qt_ports.h"
#include "shell/file_icons.h"
#include "shell/qt_translations.h"
#include "tape/tape.h"
#include "window/paper.h"
#include "window/paper_line.h"
#include "window/printout.h"
#include "window/tape_menu.h"

namespace shell {
namespace {

const QColor kPrintInk(0x00, 0x00, 0x00);
constexpr qreal kPrintPoints = 9;  // 20 columns of it are about 38 mm wide
constexpr qreal kPointsPerInch = 72;
constexpr qreal kMmPerInch = 25.4;

QFont PrintFont() {
  QFont font(QStringLiteral("Liberation Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSizeF(kPrintPoints);
  return font;
}

/// Lays out the printer's pages in its device pixels: the sheet, and the part of it the printer
/// reaches (the sheet less the printer's least margins).
windowdef::PrintLayout PageLayout(QPrinter& printer, const QFont& font) {
  QPageLayout points = printer.pageLayout();
  points.setUnits(QPageLayout::Point);
  const qreal pixelsPerPoint = printer.resolution() / kPointsPerInch;
  const auto pixels = [&](const QRectF& r) {
    return windowdef::PageArea{r.left() * pixelsPerPoint, r.top() * pixelsPerPoint, r.width() * pixelsPerPoint,
                               r.height() * pixelsPerPoint};
  };
  const QRectF sheet(QPointF(0, 0), points.fullRect().size());
  const QRectF reached = sheet.marginsRemoved(points.minimumMargins());
  const qreal pixelsPerMm = printer.resolution() / kMmPerInch;
  return windowdef::LayOutPrintPage(pixels(sheet), pixels(reached), pixelsPerMm,
                                    QFontMetricsF(font, &printer).lineSpacing());
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TapeMenu::TapeMenu(const tape::Tape& tape, platform::FilePort& files, std::function<void(bool)> done,
                   std::function<void(const windowdef::TapeMenuEntry&)> choose)
    : tape_(tape), files_(files), done_(std::move(done)), choose_(std::move(choose)) {}

QMenu* TapeMenu::Build(QWidget* parent) {
  auto* menu = new QMenu(parent);
  for (const windowdef::TapeMenuEntry& entry : windowdef::TapeMenuEntries()) {
    QAction* action = menu->addAction(FromUtf8(entry.text));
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
  const int perPage = PageLayout(printer, PrintFont()).linesPerPage;
  return {perPage, windowdef::PrintPages(windowdef::PrintedLines(tape_.Text()).size(), perPage)};
}

bool TapeMenu::Print(QPrinter& printer, const QDateTime& printedAt) const {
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
  printer.setOutputFileName(file);
  if (!printed) return false;
  QFile written(draft);
  if (!written.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = written.readAll();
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
  const std::vector<std::string_view> lines = windowdef::PrintedLines(tape_.Text());
  const QFont font = PrintFont();
  const windowdef::PrintLayout layout = PageLayout(printer, font);
  const int pages = windowdef::PrintPages(lines.size(), layout.linesPerPage);
  // where the painter's origin stands on the sheet: the corner of the printer's own margins
  const QPointF origin = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
  const QDate date = printedAt.date();
  const QTime time = printedAt.time();
  const windowdef::PrintStamp stamp{date.year(), date.month(), date.day(), time.hour(), time.minute()};
  QPainter p;
  if (!p.begin(&printer)) return false;
  p.translate(QPointF(layout.content.left, layout.content.top) - origin);
  p.setFont(font);
  const QFontMetricsF metrics(font, &printer);
  const qreal row = metrics.lineSpacing();
  // the paper's column: 20 monospaced columns at the left of the page, amounts set against its
  // right edge, as on the paper
  const qreal column = metrics.horizontalAdvance(QString(tape::Tape::kLineWidth, QLatin1Char('0')));
  std::size_t next = 0;
  for (int page = 1; page <= pages; ++page) {
    if (page > 1 && !printer.newPage()) return false;
    p.setPen(kPrintInk);
    p.drawText(QPointF(0, metrics.ascent()), FromUtf8(windowdef::PrintHeader(stamp, page, pages)));
    for (int k = 0; k < layout.linesPerPage && next < lines.size(); ++k, ++next) {
      const QString ink = FromUtf8(windowdef::PrintedInk(lines[next]));
      p.setPen(windowdef::IsNegativeLine(lines[next]) ? QColor::fromRgb(0xFF000000u | windowdef::kPaperNegativeInk)
                                                      : kPrintInk);
      const qreal y = (windowdef::kPrintHeaderRows + k) * row + metrics.ascent();
      p.drawText(QPointF(column - metrics.horizontalAdvance(ink), y), ink);
    }
  }
  return p.end();
}

platform::WriteError TapeMenu::Save(const std::string& path) const {
  return files_.SaveFileAtomically(path, tape_.ExportBytes());
}

bool TapeMenu::SaveOrExplain(QWidget* parent, const std::string& path) const {
  const platform::WriteError error = Save(path);
  if (error == platform::WriteError::kNone) return true;
  UseQtTranslations();
  const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
  QMessageBox::warning(parent, FromUtf8(windowdef::kSaveTitle),
                       FromUtf8(windowdef::SaveFailureText(shown.toStdString(), error)));
  return false;
}

QString TapeMenu::DefaultSaveName() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return QDir(folder).filePath(FromUtf8(windowdef::kSaveFileName));
}

void TapeMenu::PrintWithDialog(QWidget* parent) const {
  UseQtTranslations();
  FileDialogIcons icons;  // made first: it outlives the dialog's file models
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(FromUtf8(windowdef::kPrintDocument));
  QPrintDialog dialog(&printer, parent);
  icons.Cover(&dialog);
  dialog.setWindowTitle(FromUtf8(windowdef::kPrintTitle));
  if (dialog.exec() == QDialog::Accepted) Print(printer);
}

void TapeMenu::SaveWithDialog(QWidget* parent) const {
  UseQtTranslations();
  FileDialogIcons icons;  // made first: it outlives the dialog's file model
  QFileDialog dialog(parent, FromUtf8(windowdef::kSaveTitle), DefaultSaveName(),
                     QStringLiteral("Texto (*.txt);;Todos os arquivos (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  icons.Cover(&dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveOrExplain(parent, QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString());
}

}  // namespace shell
