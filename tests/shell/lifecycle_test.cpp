// The window's life: closing, the modal about box, moving by the skin, export and copy.
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "shell/about_box.h"
#include "window_fixture.h"

namespace shelltest {
namespace {

class Closing : public WindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(Closing, EscClosesTheWindowWhicheverControlHasTheFocus) {
  window->control(*windowdef::FindControl(GetParam(), GetParam() == std::string("Operator") ? 5 : -1))->setFocus();
  Type(Qt::Key_Escape, QStringLiteral("\x1b"));
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(files.writes.empty());
}

INSTANTIATE_TEST_SUITE_P(Window, Closing, testing::Values("Operator", "Command1", "cmdnote", "cmdoff", "Text1"));

TEST_F(WindowTest, OffClosesTheWindowAndWritesNothing) {
  Clicks("1 +");
  Click("cmdoff");
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(files.writes.empty());
}

// While the about box is open the calculator takes no input; the box has the main window's
// icon each time it opens.
TEST_F(WindowTest, TheAboutBoxIsModal) {
  QWindow* main = window->windowHandle();
  ASSERT_NE(main, nullptr);
  for (int round = 0; round < 2; ++round) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Bivor"));
      EXPECT_EQ(box->size(), QSize(414, 209));
      EXPECT_EQ(box->windowIcon().cacheKey(), window->windowIcon().cacheKey());
      // input through the window system does not reach the blocked calculator
      QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, Centre("NumKey", 7));
      QTest::keyClick(main, Qt::Key_8);
      QTest::keyClick(main, Qt::Key_Escape);
      EXPECT_TRUE(window->isVisible());
      box->close();
    });
    Click("Label5");
    EXPECT_TRUE(seen);
    EXPECT_EQ(Caption("Readout"), QStringLiteral("0,00"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  Clicks("7");  // takes input again
  EXPECT_EQ(Caption("Readout"), QStringLiteral("7,"));
}

// The notice is a picture: a screen reader reads its words as static text of the box.
TEST(AboutBox, AScreenReaderReadsTheNoticesWords) {
  shell::Form1 box{QIcon()};
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&box);
  ASSERT_NE(top, nullptr);
  QStringList texts;
  for (int k = 0; k < top->childCount(); ++k) {
    QAccessibleInterface* child = top->child(k);
    if (child->role() == QAccessible::StaticText && !child->state().invisible) texts << child->text(QAccessible::Name);
  }
  const QString words = texts.join('\n');
  for (const char* part : {"Bivor", "calculadora impressora de mesa", "máquina de somar",
                           "Esc ou Off fecham a calculadora", "sem qualquer garantia"}) {
    EXPECT_TRUE(words.contains(QString::fromUtf8(part))) << part << " not in: " << words.toStdString();
  }
}

// Esc and Enter close the about box as they close any dialog, and the Esc stays with the box:
// the calculator, where Esc means off, stays open with its entry.
class AboutBoxKey : public WindowTest, public testing::WithParamInterface<Qt::Key> {};

TEST_P(AboutBoxKey, ClosesTheBoxAndNothingElse) {
  Clicks("1 + 2");
  bool closed = false;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, GetParam());
    closed = !box->isVisible();
    if (!closed) box->close();
  });
  Click("Label5");
  EXPECT_TRUE(closed);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Caption("Readout"), QStringLiteral("2,"));
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutBoxKey, testing::Values(Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter));

// Offscreen there is no interactive move from the window system: the window follows the pointer.
TEST_F(WindowTest, APressOnTheSkinMovesTheWindowAndAPressOnAKeyDoesNot) {
  window->move(100, 60);
  const QPoint skin(300, 250);  // the body beside the display
  QWidget* image1 = window->control(windowdef::ControlId::Image1);
  ASSERT_EQ(window->childAt(skin), image1);

  const auto drag = [&](QWidget* target, QPoint at, Qt::MouseButton button, QPoint by) {
    const QPointF local = target->mapFrom(window.get(), at);
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent move(QEvent::MouseMove, local + by, global + by, Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local + by, global + by, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
  };
  drag(image1, skin, Qt::RightButton, QPoint(30, 20));
  EXPECT_EQ(window->pos(), QPoint(130, 80));

  // the skin beside the roller, inside the patch the roller is drawn on
  QWidget* roller = window->control(windowdef::ControlId::Image2);
  ASSERT_EQ(window->childAt(QPoint(88, 187)), roller);
  drag(roller, QPoint(88, 187), Qt::RightButton, QPoint(-10, -10));
  EXPECT_EQ(window->pos(), QPoint(120, 70));
  drag(image1, skin, Qt::RightButton, QPoint(10, 10));
  ASSERT_EQ(window->pos(), QPoint(130, 80));

  for (const char* name : {"Readout", "Text1", "Label5", "Image2"}) {
    QWidget* control = window->control(*windowdef::FindControl(name));
    drag(control, Centre(name), Qt::LeftButton, QPoint(40, 40));
    EXPECT_EQ(window->pos(), QPoint(130, 80)) << name;
  }
  QWidget* five = window->control(windowdef::ControlId::NumKey, 5);
  drag(five, Centre("NumKey", 5), Qt::LeftButton, QPoint(40, 40));
  EXPECT_EQ(window->pos(), QPoint(130, 80));
}

TEST_F(WindowTest, NoteWritesTheTapeToTheProgramFolderAndOpensIt) {
  Clicks("1 + 2 = NOTE NOTE");
  ASSERT_EQ(files.writes.size(), 2u);
  const std::string path = (QCoreApplication::applicationDirPath() + QStringLiteral("/bivor.txt")).toStdString();
  EXPECT_EQ(files.writes[1].path, path);
  EXPECT_EQ(files.writes[1].bytes,
            "\r\n" + L("1,00", '+') + "\r\n" + L("2,00", ' ') + "\r\n" + L("3,00", '=') + "\r\n");
  EXPECT_EQ(files.opened, (std::vector<std::string>{path, path}));
  EXPECT_EQ(Caption("Label1"), QString());
}

TEST_F(WindowTest, AFailedExportShowsErrorAndKeepsEverything) {
  Clicks("1 +");
  files.failWrites = true;
  Clicks("NOTE");
  EXPECT_EQ(Caption("Label1"), QStringLiteral("error"));
  EXPECT_TRUE(files.opened.empty());
  EXPECT_EQ(ShownLines().size(), 1u);
  Clicks("2 =");  // the calculation goes on
  EXPECT_EQ(Caption("Readout"), QStringLiteral("3,00"));
  EXPECT_TRUE(window->isVisible());

  files.failWrites = false;
  files.failOpen = true;
  Clicks("AC NOTE");
  EXPECT_EQ(Caption("Label1"), QStringLiteral("error"));
  EXPECT_EQ(files.writes.size(), 1u);
}

// The desktop's opener may start and fail only when it ends (no application for text files):
// "error" shows then, whatever keys came meanwhile; an opener that ends well shows nothing, and
// one that ends after an all clear belongs to the state that was cleared.
TEST_F(WindowTest, AnOpenerThatFailsWhenItEndsShowsError) {
  Clicks("1 + NOTE");
  files.EndOpener(0, true);
  EXPECT_EQ(Caption("Label1"), QString());

  Clicks("NOTE 2");
  EXPECT_EQ(Caption("Label1"), QString());
  files.EndOpener(1, false);
  EXPECT_EQ(Caption("Label1"), QStringLiteral("error"));
  EXPECT_EQ(Caption("Readout"), QStringLiteral("2,"));
  Clicks("=");
  EXPECT_EQ(Caption("Readout"), QStringLiteral("3,00"));
  EXPECT_EQ(Caption("Label1"), QStringLiteral("error"));

  Clicks("NOTE AC 5");
  files.EndOpener(2, false);
  EXPECT_EQ(Caption("Label1"), QString());
  EXPECT_EQ(Caption("Readout"), QStringLiteral("5,"));
  ASSERT_EQ(files.endings.size(), 3u);
}

TEST_F(WindowTest, CopyPutsTheDisplayOnTheClipboard) {
  Clicks("0 + COPY");
  EXPECT_EQ(clipboard.texts, (std::vector<std::string>{"0."}));
  clipboard.unavailable = true;
  Clicks("COPY");
  EXPECT_EQ(Caption("Label1"), QStringLiteral("error"));
  EXPECT_EQ(Caption("Readout"), QStringLiteral("0."));
  EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace shelltest
