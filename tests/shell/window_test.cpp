// The main window: its controls at their places, the start-up, clicks and typed keys.
#include <QAbstractButton>
#include <QImage>
#include <QBitmap>
#include <QTest>
#include <QWindow>

#include <map>

#include "shell/tape_view.h"
#include "window/controls.h"
#include "window/moving_parts.h"
#include "window/pointer.h"
#include "window_fixture.h"

namespace shelltest {
namespace {

using windowdef::ControlKind;

TEST_F(WindowTest, IsTheFramelessTopmostShapedCalculadora) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Calculadora"));
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window->size(), QSize(windowdef::kClientWidth, windowdef::kClientHeight));
  EXPECT_FALSE(window->windowIcon().isNull());
  // the magenta of the skin is cut out: its corners are, its keys are not
  const QRegion mask = window->windowHandle()->mask();
  EXPECT_FALSE(mask.contains(QPoint(0, 0)));
  EXPECT_FALSE(mask.contains(QPoint(windowdef::kClientWidth - 1, windowdef::kClientHeight - 1)));
  EXPECT_TRUE(mask.contains(Centre("NumKey", 5)));
  EXPECT_TRUE(mask.contains(Centre("Readout")));
  EXPECT_FALSE(mask.contains(Centre("Label4", 3)));
  EXPECT_EQ(window->control(windowdef::ControlId::CopyButton)->toolTip(),
            QString::fromUtf8("Copiar para área de transferência"));
  EXPECT_EQ(window->control(windowdef::ControlId::Label5)->cursor().shape(), Qt::BitmapCursor);
}

// Every key and click zone takes the press at its centre: places, sizes and stacking.
TEST_F(WindowTest, EveryVisibleControlTakesThePressAtItsCentre) {
  const QRect client(0, 0, windowdef::kClientWidth, windowdef::kClientHeight);
  int checked = 0;
  for (const windowdef::ControlDef& def : windowdef::MainWindowControls()) {
    const bool target = def.kind == ControlKind::FlatButton || def.name == "Label4" || def.name == "Label5";
    if (!target || !client.contains(Centre(def.name, def.index))) continue;
    if (def.name == "Label4" && def.index == 3) continue;  // lies on the cut-out magenta
    EXPECT_EQ(window->childAt(Centre(def.name, def.index)), window->control(def))
        << def.name << "(" << def.index << ")";
    ++checked;
  }
  EXPECT_EQ(checked, 42);  // 36 keys, 5 switch zones and the name plate
  // the name plate's small label lies below the about box's click area
  EXPECT_EQ(window->childAt(Centre("Label7")), window->control(windowdef::ControlId::Label5));
  // where the two printer zones overlap, the "off" zone is on top
  EXPECT_EQ(window->childAt(QPoint(72, 325)), window->control(windowdef::ControlId::Label4, 5));
}

// A press on a drawn control reaches the widget of the control the window table's press order
// names (its stacking, the knobs where they stand).
TEST_F(WindowTest, APressOnTheSkinGoesWhereThePressOrderSays) {
  const tape::Tape& t = window->tape();
  const windowdef::PartPlaces parts{windowdef::RollerAt(t.paper().geometry()), windowdef::LineAt(t.paper().geometry()),
                                    windowdef::PrinterKnobAt(t), windowdef::DecimalKnobAt(t)};
  const QRegion mask = window->windowHandle()->mask();
  int checked = 0;
  for (const windowdef::ControlDef* def : windowdef::StackingOrder()) {
    if (windowdef::HasOwnWindow(*def) || !windowdef::TakesPress(*def)) continue;
    const windowdef::Rect place = windowdef::PlaceNow(*def, parts);
    const QPoint centre(place.x + place.width / 2, place.y + place.height / 2);
    if (!mask.contains(centre)) continue;
    const windowdef::ControlDef* target = windowdef::PressTarget({centre.x(), centre.y()}, parts);
    ASSERT_NE(target, nullptr) << def->name;
    EXPECT_EQ(window->childAt(centre), window->control(*target))
        << def->name << "(" << def->index << ") -> " << target->name << "(" << target->index << ")";
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

TEST_F(WindowTest, ControlsOutsideTheClientAreaExistAndHoldTheFocus) {
  const QWidget* op5 = window->control(windowdef::ControlId::Operator, 5);
  ASSERT_NE(op5, nullptr);
  EXPECT_EQ(op5->geometry().left(), 368);
  EXPECT_NE(window->control(windowdef::ControlId::Command1), nullptr);
  EXPECT_NE(window->control(windowdef::ControlId::Option1, 2), nullptr);
  // the start-up "=" leaves the focus on the second "=" key, outside the window
  EXPECT_EQ(FocusName(), QStringLiteral("Operator(5)"));
}

TEST_F(WindowTest, StartUpShowsTheRestStateWithoutUserAction) {
  EXPECT_EQ(Caption("Readout"), QStringLiteral("0,00"));
  EXPECT_EQ(Caption("Label1"), QString());
  EXPECT_EQ(window->calculator().state().LastKeyKind, engine::KeyKind::OPS);
  EXPECT_EQ(window->calculator().state().PendingOperator, engine::PendingOp::Equals);
  EXPECT_TRUE(ShownLines().empty());
}

struct Worked {
  const char* name;
  const char* clicks;
  const char* display;
  std::vector<std::string> tape;
  const char* error;
  const char* memory;
};

class ClickedKeys : public WindowTest, public testing::WithParamInterface<Worked> {};

TEST_P(ClickedKeys, ShowWhatTheCalculatorHolds) {
  const Worked& w = GetParam();
  Clicks(w.clicks);
  EXPECT_EQ(Caption("Readout").toStdString(), w.display);
  EXPECT_EQ(Caption("Label1").toStdString(), w.error);
  EXPECT_EQ(Caption("lblmemoflag").toStdString(), w.memory);
  EXPECT_EQ(ShownLines(), w.tape);
}

INSTANTIATE_TEST_SUITE_P(
    Window, ClickedKeys,
    testing::Values(Worked{"sum", "12 + 3 =", "15,00", {L("12,00", '+'), L("3,00", ' '), L("15,00", '=')}, "", ""},
                    Worked{"functionQueuesEquals", "4 SQ C", "16,00", {L("16,00", '='), L("0,00", '=')}, "", ""},
                    Worked{"inverseOfZero", "INV", "0,00", {}, "error", ""},
                    Worked{"memory", "5 M+", "5,", {}, "", "M"},
                    Worked{"fourPlaces", "D4 AC", "0,0000", {L("0,0000", 'c')}, "", ""},
                    Worked{"printerOffCuts", "1 + POFF 2 =", "3,00", {}, "", ""},
                    Worked{"cut", "1 + CUT 2 =", "3,00", {L("2,00", ' '), L("3,00", '=')}, "", ""}),
    [](const testing::TestParamInfo<Worked>& p) { return std::string(p.param.name); });

TEST_F(WindowTest, TypedKeysWorkLikeTheirButtonsWhateverHasTheFocus) {
  window->control(windowdef::ControlId::cmdnote)->setFocus();
  TypeText("12+3");
  Type(Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(Caption("Readout"), QStringLiteral("15,00"));
  EXPECT_EQ(ShownLines(), (std::vector<std::string>{L("12,00", '+'), L("3,00", ' '), L("15,00", '=')}));
  EXPECT_TRUE(files.writes.empty()) << "a typed key clicked the focused note button";

  // the numeric keypad types the same characters
  Type(Qt::Key_7, QStringLiteral("7"), Qt::KeypadModifier);
  Type(Qt::Key_Comma, QStringLiteral(","), Qt::KeypadModifier);
  Type(Qt::Key_5, QStringLiteral("5"), Qt::KeypadModifier);
  Type(Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
  EXPECT_EQ(Caption("Readout"), QStringLiteral("7,50"));

  // backspace is all clear
  Type(Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(ShownLines().back(), L("0,00", 'c'));
}

TEST_F(WindowTest, SpaceAndLettersNeverClickTheFocusedKey) {
  Clicks("53");
  for (const char* name : {"NumKey", "cmdnote", "cmdcut"}) {
    QWidget* key = window->control(*windowdef::FindControl(name, name == std::string("NumKey") ? 7 : -1));
    key->setFocus();
    Type(Qt::Key_Space, QStringLiteral(" "));
    Type(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(Caption("Readout"), QStringLiteral("53,")) << name;
  }
  EXPECT_TRUE(files.writes.empty());
  // the letter replaced the snapshot: C gives back the display as it was then
  Clicks("C");
  EXPECT_EQ(Caption("Readout"), QStringLiteral("53,"));
}

TEST_F(WindowTest, ThePaperPassesTheFocusOnAndNeverTakesTypedKeys) {
  ClickAt(QPoint(130, 155));  // on the paper strip
  EXPECT_NE(window->focusWidget(), window->text1());
  EXPECT_EQ(FocusName(), QStringLiteral("cmdoff"));  // the next tab stop after the paper

  window->text1()->setFocus();
  Settle();
  EXPECT_NE(window->focusWidget(), window->text1());
  TypeText("9");
  EXPECT_EQ(Caption("Readout"), QStringLiteral("9,"));
}

TEST_F(WindowTest, BothTabKeysWalkEveryStopTheWindowShowsEachShowingItsFocus) {
  // how each stop looks without the focus
  const std::vector<QString> stops = {"cmdoff", "cmdcut", "cmdavanca", "cmdvolta", "cmdnote"};
  std::map<QString, QImage> plain;
  for (const QString& name : stops) plain[name] = window->findChild<QWidget*>(name)->grab().toImage();

  window->control(windowdef::ControlId::cmdoff)->setFocus(Qt::TabFocusReason);
  std::vector<QString> forward, backward;
  const auto note = [&](std::vector<QString>& seen) {
    const QString name = FocusName();
    seen.push_back(name);
    QWidget* focused = window->findChild<QWidget*>(name);
    if (plain.count(name) != 0 && focused != nullptr) {
      EXPECT_NE(focused->grab().toImage(), plain[name]) << name.toStdString() << " shows no focus mark";
    }
  };
  for (int i = 0; i < 6; ++i) {
    Type(Qt::Key_Tab, QStringLiteral("\t"));
    note(forward);
  }
  for (int i = 0; i < 6; ++i) {
    Type(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    note(backward);
  }
  // the paper (15) passes the focus on the way it came; the keypad keys and the controls outside
  // the window (Command1, the option buttons) are no tab stops
  EXPECT_EQ(forward, (std::vector<QString>{"cmdcut", "cmdavanca", "cmdvolta", "cmdnote", "cmdoff", "cmdcut"}));
  EXPECT_EQ(backward, (std::vector<QString>{"cmdoff", "cmdnote", "cmdvolta", "cmdavanca", "cmdcut", "cmdoff"}));
}

}  // namespace
}  // namespace shelltest
