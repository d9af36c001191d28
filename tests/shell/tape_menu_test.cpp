// The paper's menu: the tape printed (into a PDF file, read back with pdftotext), saved, copied;
// negative amounts in red on the paper and in the printout.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/qt/qt_ports.h"
#include "shell/tape_menu.h"
#include "shell/tape_view.h"
#include "tape/tape.h"
#include "tests/support/tape_lines.h"
#include "window/paper_line.h"
#include "window_fixture.h"

namespace shelltest {
namespace {

using shell::TapeMenu;

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(at, start)) != std::string::npos; start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string RightTrimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Runs a poppler tool; fails the test when it is missing (scripts/deps test installs it).
QByteArray RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString() << " did not run (poppler-utils)";
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput();
}

// A pixel of the red ink or of its blend with the paper, never of the dark ink.
bool IsRed(QRgb c) { return qRed(c) - qGreen(c) > 60 && qRed(c) - qBlue(c) > 50; }

int RedPixels(const QImage& image, const QRect& area) {
  int red = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) red += IsRed(image.pixel(x, y));
  }
  return red;
}

class TapeMenuTest : public WindowTest {
 protected:
  // Prints amount lines with every kind the keys make: operands, a negative result, a plain one.
  void PrintSomeLines() { Clicks("5 - 9 = 12 + 3 ="); }

  std::vector<std::string> TapeLines() const { return testsupport::TapeLines(window->tape().Text()); }

  static void UsePdf(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A6));
  }

  // The context menu the paper opens at a right click on its middle: the press and release as
  // the mouse makes them, then the menu event a window system's right click brings (the test's
  // mouse events bring none).
  QMenu* RightClickPaper() {
    QWidget* paper = window->text1();
    const QPoint at = paper->rect().center();
    QTest::mouseClick(paper, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, paper->mapToGlobal(at));
    QApplication::sendEvent(paper, &event);
    Settle();
    return window->findChild<QMenu*>();
  }

  QTemporaryDir dir_;
};

TEST_F(TapeMenuTest, RightClickOpensTheMenuAndChangesNothingElse) {
  PrintSomeLines();
  const std::string text = window->tape().Text();
  const QString readout = Caption("Readout");
  QMenu* menu = RightClickPaper();
  ASSERT_NE(menu, nullptr);
  std::vector<QString> entries;
  for (QAction* a : menu->actions()) {
    entries.push_back(a->text());
    EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  }
  EXPECT_EQ(entries, (std::vector<QString>{QStringLiteral("Imprimir fita…"), QStringLiteral("Salvar fita como…"),
                                           QStringLiteral("Copiar fita")}));
  EXPECT_EQ(window->tape().Text(), text);
  EXPECT_EQ(Caption("Readout"), readout);
  EXPECT_NE(QApplication::focusWidget(), window->text1());
  if (const QByteArray out = qgetenv("BIVOR_TEST_OUTPUT"); !out.isEmpty()) {
    menu->grab().save(QDir(QString::fromLocal8Bit(out)).filePath(QStringLiteral("tape_menu.png")));
  }

  // "Copiar fita": the whole tape, one printed line per line, without the empty first line
  menu->actions().at(2)->trigger();
  Settle();
  ASSERT_EQ(clipboard.texts.size(), 1u);
  std::string expected;
  for (const std::string& l : TapeLines()) expected += (expected.empty() ? "" : "\n") + l;
  EXPECT_EQ(clipboard.texts.back(), expected);
  EXPECT_EQ(Split(clipboard.texts.back(), '\n').size(), ShownLines().size());
}

// The right click hands the paper's focus on to the next tab stop; once the menu is gone, left
// alone or after an entry ran, the focus is back on Operator(5) as after every key.
TEST_F(TapeMenuTest, TheFocusReturnsToOperator5AfterTheMenu) {
  PrintSomeLines();
  for (const int entry : {-1, 2}) {
    QMenu* menu = RightClickPaper();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(FocusName().toStdString(), "Operator(5)") << "the right click left the focus where it was";
    if (entry >= 0) menu->actions().at(entry)->trigger();
    menu->close();
    Settle();
    EXPECT_EQ(FocusName().toStdString(), "Operator(5)") << "entry " << entry;
    EXPECT_EQ(window->findChild<QMenu*>(), nullptr);
  }
}

TEST_F(TapeMenuTest, AnEmptyTapeGreysOutEveryEntry) {
  Clicks("CUT");
  ASSERT_TRUE(window->tape().Text().empty());
  std::unique_ptr<QMenu> menu(window->tapeMenu().Build(window.get()));
  ASSERT_EQ(menu->actions().size(), 3);
  for (QAction* a : menu->actions()) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  Clicks("7 +");
  menu.reset(window->tapeMenu().Build(window.get()));
  for (QAction* a : menu->actions()) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(TapeMenuTest, SaveWritesTheExportsBytesAndAFailureSaysWhy) {
  PrintSomeLines();
  Clicks("NOTE");
  ASSERT_EQ(files.writes.size(), 1u);
  ASSERT_EQ(window->tapeMenu().Save("/some/where/fita.txt"), platform::WriteError::kNone);
  ASSERT_EQ(files.writes.size(), 2u);
  EXPECT_EQ(files.writes[1].path, "/some/where/fita.txt");
  EXPECT_EQ(files.writes[1].bytes, files.writes[0].bytes);
  EXPECT_NE(Caption("Label1"), QStringLiteral("error"));

  // through the real file port: the file holds exactly those bytes
  platform::QtFiles real;
  TapeMenu onDisk(window->tape(), real, nullptr, nullptr);
  const QString path = dir_.filePath(QStringLiteral("fita.txt"));
  ASSERT_EQ(onDisk.Save(QFile::encodeName(path).toStdString()), platform::WriteError::kNone);
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll().toStdString(), files.writes[0].bytes);

  // a failed save says why in a message box; the display's "error" is note's, and the tape stays
  const std::string text = window->tape().Text();
  files.failWrites = true;
  QString told;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "no message box";
    told = box->windowTitle() + QLatin1Char('|') + box->text();
    box->close();
  });
  EXPECT_FALSE(window->tapeMenu().SaveOrExplain(window.get(), "/some/where/fita.txt"));
  EXPECT_EQ(told, QStringLiteral("Salvar fita como|Não foi possível salvar a fita em “/some/where/fita.txt”: "
                                 "permissão negada."));
  EXPECT_NE(Caption("Label1"), QStringLiteral("error"));
  EXPECT_EQ(window->tape().Text(), text);
  EXPECT_EQ(ShownLines(), TapeLines());
}

TEST_F(TapeMenuTest, DefaultSaveNameIsFitaInTheDocumentsFolder) {
  const QString name = TapeMenu::DefaultSaveName();
  EXPECT_TRUE(name.endsWith(QStringLiteral("/fita.txt"))) << name.toStdString();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty()) {
    EXPECT_EQ(QFileInfo(name).absolutePath(), QDir(documents).absolutePath());
  }
}

TEST_F(TapeMenuTest, NegativeAmountsAreRedOnThePaper) {
  PrintSomeLines();
  const shell::TapeView& paper = *window->text1();
  const QImage image = window->text1()->grab().toImage();
  const std::int64_t offset = paper.paperTop() - paper.geometry().top();
  int negatives = 0, positives = 0;
  for (std::size_t k = 1; k < paper.lineCount(); ++k) {
    const QRect row(0, static_cast<int>(offset + static_cast<std::int64_t>(k) * shell::TapeView::kLinePixels),
                    image.width(), shell::TapeView::kLinePixels);
    if (!image.rect().contains(row)) continue;
    const bool negative = windowdef::IsNegativeLine(paper.line(k).toStdString());
    (negative ? negatives : positives)++;
    if (negative) {
      EXPECT_GT(RedPixels(image, row), 10) << paper.line(k).toStdString();
    } else {
      EXPECT_EQ(RedPixels(image, row), 0) << paper.line(k).toStdString();
    }
  }
  EXPECT_GE(negatives, 1);
  EXPECT_GE(positives, 2);  // the operands, the "9 -" among them
}

// A printout into a PDF file that cannot be written whole (a file size limit stands for a full
// disk) leaves the older file as it was and nothing beside it, and shows "error"; with room, the
// file is replaced.
TEST_F(TapeMenuTest, APrintoutIntoAFileThatCannotBeWrittenWholeKeepsTheOlderOne) {
  PrintSomeLines();
  const QString pdf = dir_.filePath(QStringLiteral("fita.pdf"));
  const auto print = [&] {
    QPrinter printer(QPrinter::HighResolution);
    UsePdf(printer, pdf);
    return window->tapeMenu().Print(printer);
  };
  const auto read = [&] {
    QFile file(pdf);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  ASSERT_TRUE(print());
  const QByteArray older = read();
  ASSERT_GT(older.size(), 4096);
  Clicks("7 +");

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 2048;
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool printed = print();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(printed);
  EXPECT_EQ(read(), older);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("fita.pdf")});
  EXPECT_EQ(Caption("Label1"), QStringLiteral("error"));

  ASSERT_TRUE(print());
  const QByteArray newer = read();
  EXPECT_TRUE(newer.startsWith("%PDF"));
  EXPECT_NE(newer, older);
}

TEST_F(TapeMenuTest, PrintoutHoldsEveryLineInColumnsOnPagesWithTheTime) {
  // enough lines for at least two full pages and a part of another
  QPrinter probe(QPrinter::HighResolution);
  UsePdf(probe, dir_.filePath(QStringLiteral("probe.pdf")));
  const int perPage = window->tapeMenu().Layout(probe).linesPerPage;
  ASSERT_GT(perPage, 10);
  for (int i = 1; i <= 2 * perPage + 3; ++i) Clicks(std::to_string(i * 37) + (i % 5 == 0 ? " - 9999 =" : " +"));
  const std::vector<std::string> lines = TapeLines();

  const QString pdf = dir_.filePath(QStringLiteral("fita.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  UsePdf(printer, pdf);
  const QDateTime at(QDate(2026, 3, 7), QTime(9, 5));
  ASSERT_TRUE(window->tapeMenu().Print(printer, at));
  const int pageCount = static_cast<int>((lines.size() + perPage - 1) / perPage);
  ASSERT_GE(pageCount, 3);
  ASSERT_EQ(window->tapeMenu().Layout(printer).pages, pageCount);

  const std::string text =
      RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).toStdString();
  std::vector<std::string> pages = Split(text, '\f');
  if (!pages.empty() && RightTrimmed(pages.back()).empty()) pages.pop_back();
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(pageCount)) << text;
  std::vector<std::string> printed;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::string> rows;
    for (const std::string& row : Split(pages[p], '\n')) {
      if (!RightTrimmed(row).empty()) rows.push_back(RightTrimmed(row));
    }
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(QString::fromStdString(rows.front()).simplified().toStdString(),
              "07/03/2026 09:05 " + std::to_string(p + 1) + "/" + std::to_string(pageCount));
    const std::size_t onPage = rows.size() - 1;
    EXPECT_EQ(onPage, p + 1 < pages.size() ? static_cast<std::size_t>(perPage) : lines.size() - p * perPage)
        << "page " << p + 1;
    printed.insert(printed.end(), rows.begin() + 1, rows.end());
  }
  // every line in order, its 20 columns kept (the amounts right-aligned, the symbols in a column)
  ASSERT_EQ(printed.size(), lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_EQ(printed[k], RightTrimmed(lines[k])) << "line " << k + 1;

  // red under a negative amount only: the first page in a picture
  const QString png = dir_.filePath(QStringLiteral("page"));
  RunTool(QStringLiteral("pdftoppm"),
          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, png});
  const QImage page(png + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(RedPixels(page, page.rect()), 50);
  if (const QByteArray out = qgetenv("BIVOR_TEST_OUTPUT"); !out.isEmpty()) {
    QFile::copy(pdf, QDir(QString::fromLocal8Bit(out)).filePath(QStringLiteral("fita.pdf")));
  }
}

TEST_F(TapeMenuTest, APrintoutStaysTenMillimetresFromTheEdgeOfAPdfPage) {
  PrintSomeLines();
  const QString pdf = dir_.filePath(QStringLiteral("fita.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  UsePdf(printer, pdf);
  // a page that would let the printout reach its very edge
  printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  ASSERT_TRUE(window->tapeMenu().Print(printer));
  // every word's box on the page, in points from its top-left corner
  const QString boxes =
      QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
  const QRegularExpression page(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
  const QRegularExpressionMatch size = page.match(boxes);
  ASSERT_TRUE(size.hasMatch()) << boxes.toStdString();
  const double width = size.captured(1).toDouble();
  const double height = size.captured(2).toDouble();
  // 10 mm, less what rounding to the printer's pixels and pdftotext's figures may take off
  constexpr double kTenMm = 10 / 25.4 * 72 - 0.01;
  const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<)re"));
  int words = 0;
  for (const QRegularExpressionMatch& w : word.globalMatch(boxes)) {
    ++words;
    const std::string text = w.captured(5).toStdString();
    EXPECT_GE(w.captured(1).toDouble(), kTenMm) << text;
    EXPECT_GE(w.captured(2).toDouble(), kTenMm) << text;
    EXPECT_LE(w.captured(3).toDouble(), width - kTenMm) << text;
    EXPECT_LE(w.captured(4).toDouble(), height - kTenMm) << text;
  }
  EXPECT_GE(words, 10);  // the header and the lines
}

TEST_F(TapeMenuTest, PrintoutOfPositiveAmountsHasNoRed) {
  Clicks("12 + 3 =");
  const QString pdf = dir_.filePath(QStringLiteral("fita.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  UsePdf(printer, pdf);
  ASSERT_TRUE(window->tapeMenu().Print(printer));
  const QString png = dir_.filePath(QStringLiteral("page"));
  RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                       QStringLiteral("-singlefile"), pdf, png});
  const QImage page(png + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_EQ(RedPixels(page, page.rect()), 0);
  const std::string text =
      RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).toStdString();
  for (const std::string& l : TapeLines()) EXPECT_NE(text.find(RightTrimmed(l) + "\n"), std::string::npos) << l;
}

}  // namespace
}  // namespace shelltest
