#include "shell/tape_menu.h"

#include <QAction>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <algorithm>
#include <string_view>
#include <vector>

#include "shell/file_icons.h"
#include "shell/qt_translations.h"
#include "tape/tape.h"

namespace shell {
namespace {

const QColor kPrintInk(0x00, 0x00, 0x00);
constexpr qreal kPrintPoints = 9;  // 20 columns of it are about 38 mm wide

/// The printed lines of the tape text (CR LF before each), without the empty first line.
std::vector<std::string_view> PrintedLines(const std::string& text) {
  std::vector<std::string_view> lines;
  const std::string_view all(text);
  for (std::size_t at = all.find("\r\n"); at != std::string_view::npos;) {
    const std::size_t begin = at + 2;
    const std::size_t next = all.find("\r\n", begin);
    lines.push_back(all.substr(begin, (next == std::string_view::npos ? all.size() : next) - begin));
    at = next;
  }
  return lines;
}

QFont PrintFont() {
  QFont font(QStringLiteral("Liberation Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSizeF(kPrintPoints);
  return font;
}

/// The rows a page holds: the header, a blank row, then the tape lines.
constexpr int kHeaderRows = 2;

int LinesPerPage(QPrinter& printer, const QFont& font) {
  const QFontMetricsF metrics(font, &printer);
  const qreal height = printer.pageLayout().paintRectPixels(printer.resolution()).height();
  return std::max(1, static_cast<int>(height / metrics.lineSpacing()) - kHeaderRows);
}

}  // namespace

bool IsNegativeLine(QStringView line) {
  // amount, blank, one-character symbol; a line without a symbol is all amount
  const QStringView amount =
      line.size() >= 2 && line.at(line.size() - 2) == QLatin1Char(' ') ? line.left(line.size() - 2) : line;
  const QStringView trimmed = amount.trimmed();
  return !trimmed.isEmpty() && trimmed.front() == QLatin1Char('-');
}

std::string TapePlainText(const tape::Tape& tape) {
  std::string plain;
  const std::vector<std::string_view> lines = PrintedLines(tape.Text());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) plain.push_back('\n');
    plain.append(lines[k]);
  }
  return plain;
}

TapeMenu::TapeMenu(const tape::Tape& tape, platform::FilePort& files, platform::ClipboardPort& clipboard,
                   std::function<void(bool)> done)
    : tape_(tape), files_(files), clipboard_(clipboard), done_(std::move(done)) {}

QMenu* TapeMenu::Build(QWidget* parent) {
  auto* menu = new QMenu(parent);
  const bool any = !tape_.Text().empty();
  // Each entry runs once the menu has closed, from the window's own event loop, so that a
  // dialog it opens does not run inside the menu's click.
  const auto add = [&](const QString& text, std::function<void()> run) {
    QAction* action = menu->addAction(text);
    action->setEnabled(any);
    QObject::connect(
        action, &QAction::triggered, parent,
        [run = std::move(run)] { run(); },
        Qt::QueuedConnection);
  };
  add(QStringLiteral("Imprimir fita…"), [this, parent] { PrintWithDialog(parent); });
  add(QStringLiteral("Salvar fita como…"), [this, parent] { SaveWithDialog(parent); });
  add(QStringLiteral("Copiar fita"), [this] { Copy(); });
  return menu;
}

TapePrintLayout TapeMenu::Layout(QPrinter& printer) const {
  const int lines = static_cast<int>(PrintedLines(tape_.Text()).size());
  const int perPage = LinesPerPage(printer, PrintFont());
  return {perPage, std::max(1, (lines + perPage - 1) / perPage)};
}

bool TapeMenu::Print(QPrinter& printer, const QDateTime& printedAt) const {
  return Report(PrintPages(printer, printedAt));
}

bool TapeMenu::Report(bool ok) const {
  if (done_) done_(ok);
  return ok;
}

bool TapeMenu::PrintPages(QPrinter& printer, const QDateTime& printedAt) const {
  const std::vector<std::string_view> lines = PrintedLines(tape_.Text());
  const QFont font = PrintFont();
  const TapePrintLayout layout = Layout(printer);
  QPainter p;
  if (!p.begin(&printer)) return false;
  p.setFont(font);
  const QFontMetricsF metrics(font, &printer);
  const qreal row = metrics.lineSpacing();
  // the paper's column: 20 monospaced columns at the left of the page, amounts set against its
  // right edge, as on the paper
  const qreal column = metrics.horizontalAdvance(QString(tape::Tape::kLineWidth, QLatin1Char('0')));
  const QString stamp = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(printedAt, QStringLiteral("dd/MM/yyyy HH:mm"));
  std::size_t next = 0;
  for (int page = 1; page <= layout.pages; ++page) {
    if (page > 1 && !printer.newPage()) return false;
    p.setPen(kPrintInk);
    p.drawText(QPointF(0, metrics.ascent()),
               QStringLiteral("%1  %2/%3").arg(stamp).arg(page).arg(layout.pages));
    for (int k = 0; k < layout.linesPerPage && next < lines.size(); ++k, ++next) {
      const QString line = QString::fromUtf8(lines[next].data(), static_cast<qsizetype>(lines[next].size()));
      // the blanks before the amount only: a blank symbol still takes its column
      qsizetype lead = 0;
      while (lead < line.size() && line.at(lead) == QLatin1Char(' ')) ++lead;
      const QString ink = line.mid(lead);
      p.setPen(IsNegativeLine(line) ? QColor::fromRgba(kNegativeInk) : kPrintInk);
      const qreal y = (kHeaderRows + k) * row + metrics.ascent();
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
  const std::string_view why = platform::WriteErrorText(error);
  UseQtTranslations();
  QMessageBox::warning(parent, QStringLiteral("Salvar fita como"),
                       QStringLiteral("Não foi possível salvar a fita em “%1”: %2.")
                           .arg(QFile::decodeName(QByteArray::fromStdString(path)),
                                QString::fromUtf8(why.data(), static_cast<qsizetype>(why.size()))));
  return false;
}

bool TapeMenu::Copy() const { return Report(clipboard_.SetText(TapePlainText(tape_))); }

QString TapeMenu::DefaultSaveName() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  return QDir(folder).filePath(QStringLiteral("fita.txt"));
}

void TapeMenu::PrintWithDialog(QWidget* parent) const {
  UseQtTranslations();
  FileDialogIcons icons;  // made first: it outlives the dialog's file models
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("fita"));
  QPrintDialog dialog(&printer, parent);
  icons.Cover(&dialog);
  dialog.setWindowTitle(QStringLiteral("Imprimir fita"));
  if (dialog.exec() == QDialog::Accepted) Print(printer);
}

void TapeMenu::SaveWithDialog(QWidget* parent) const {
  UseQtTranslations();
  FileDialogIcons icons;  // made first: it outlives the dialog's file model
  QFileDialog dialog(parent, QStringLiteral("Salvar fita como"), DefaultSaveName(),
                     QStringLiteral("Texto (*.txt);;Todos os arquivos (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  icons.Cover(&dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveOrExplain(parent, QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString());
}

}  // namespace shell
