// What a screen reader finds in the window through Qt's accessibility interfaces: every control
// that acts named in Portuguese with the role of what it is, the display and its indicators as
// text with their values, the paper as read-only text holding the tape, and the announcements
// of what changed or why a paste entered nothing.
#include <QAbstractButton>
#include <QAccessible>
#include <QStringList>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/calculator.h"
#include "shell/tape_view.h"
#include "tape/tape.h"
#include "window/click.h"
#include "window/controls.h"
#include "tests/support/recording_ports.h"
#include "window/paste.h"
#include "window_fixture.h"

// gtest shows a QString as its text
static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace shelltest {
namespace {

using windowdef::ControlDef;
using windowdef::ControlId;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QAccessibleInterface* Interface(QWidget* w) {
  EXPECT_NE(w, nullptr);
  return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

QString AllText(QAccessibleInterface* iface) {
  QAccessibleTextInterface* text = iface->textInterface();
  return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text interface)");
}

// Presses a control through its accessible interface, as a screen reader does, and waits until
// the press has gone through the window.
void Press(QWidget* w) {
  QAccessibleInterface* iface = Interface(w);
  ASSERT_NE(iface, nullptr);
  ASSERT_NE(iface->actionInterface(), nullptr);
  ASSERT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // a key is let go after a short animation, a label's press comes after the call has returned
  if (auto* button = dynamic_cast<QAbstractButton*>(w)) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !button->isDown(); }));
  }
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// Whether a click on a control runs a handler, tried on a calculator of its own, or is one the
// window's controller answers itself (note, copy, off, the about box).
bool Acts(const ControlDef& def) {
  tape::Tape tape(numbers::Separators{",", "."});
  testsupport::RecordingEnginePorts ports;
  engine::Calculator calc(tape, ports);
  if (windowdef::RunClick(def, calc)) return true;
  const std::set<ControlId> answered = {ControlId::cmdnote, ControlId::CopyButton, ControlId::cmdoff,
                                        ControlId::Command1, ControlId::Label5};
  return answered.contains(def.id);
}

TEST_F(WindowTest, EveryControlThatActsOrTakesTheFocusIsANamedButtonOrChoice) {
  int checked = 0;
  for (const ControlDef& def : windowdef::MainWindowControls()) {
    QWidget* w = window->control(def);
    const bool acts = Acts(def);
    if (w == nullptr || !(acts || windowdef::FocusOf(def) != windowdef::Focus::None)) continue;
    if (def.id == windowdef::ControlId::Label4 && def.index == 3) continue;  // its handler does nothing
    const std::string what = std::string(def.name) + "(" + std::to_string(def.index) + ")";
    QAccessibleInterface* iface = Interface(w);
    ASSERT_NE(iface, nullptr) << what;
    EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << what;
    const QAccessible::Role role = iface->role();
    const bool paper = def.id == windowdef::ControlId::Text1;
    EXPECT_TRUE(paper ? role == QAccessible::EditableText
                      : role == QAccessible::Button || role == QAccessible::RadioButton)
        << what << " role " << role;
    if (acts) {
      ASSERT_NE(iface->actionInterface(), nullptr) << what;
      EXPECT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction())) << what;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 48);  // 37 keys, Command1, 5 switch zones, the name plate, 3 option buttons, the paper
}

TEST_F(WindowTest, TheControlsSayWhatTheyDoInPortuguese) {
  struct Named {
    const char* control;
    std::int16_t index;
    QAccessible::Role role;
    const char* name;
  };
  for (const Named& n : {
           Named{"NumKey", 7, QAccessible::Button, "sete"},
           Named{"Operator", 0, QAccessible::Button, "mais"},
           Named{"sqroot", -1, QAccessible::Button, "raiz quadrada"},
           Named{"MemoKey", 0, QAccessible::Button, "memória: somar"},
           Named{"cmdcut", -1, QAccessible::Button, "cortar papel"},
           Named{"cmdvolta", -1, QAccessible::Button, "rolar papel para trás"},
           Named{"cmdnote", -1, QAccessible::Button, "exportar fita para o editor"},
           Named{"CopyButton", -1, QAccessible::Button, "copiar visor"},
           Named{"cmdoff", -1, QAccessible::Button, "desligar"},
           Named{"Command1", -1, QAccessible::Button, "desligar"},
           Named{"Label5", -1, QAccessible::Button, "sobre a calculadora"},
           Named{"Label4", 1, QAccessible::RadioButton, "duas casas decimais"},
           Named{"Label4", 5, QAccessible::RadioButton, "impressora desligada"},
           Named{"Option1", 2, QAccessible::RadioButton, "nenhuma casa decimal"},
           Named{"Text1", -1, QAccessible::EditableText, "fita de papel"},
       }) {
    QAccessibleInterface* iface = Interface(window->control(*windowdef::FindControl(n.control, n.index)));
    ASSERT_NE(iface, nullptr) << n.control;
    EXPECT_EQ(iface->role(), n.role) << n.control << "(" << n.index << ")";
    EXPECT_EQ(iface->text(QAccessible::Name), U(n.name)) << n.control << "(" << n.index << ")";
  }
}

// What a screen reader finds walking the window: what a sighted user sees, once each, every part
// named, nothing in English; the controls placed outside the window (the focus holder, the
// option buttons, the cancel button) and the pictures are not there.
TEST_F(WindowTest, TheWindowShowsWhatASightedUserSeesAndNothingElse) {
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window.get());
  ASSERT_NE(top, nullptr);
  QStringList names;
  std::set<const QObject*> found;
  const QRect inside(window->mapToGlobal(QPoint(0, 0)), window->size());
  for (int k = 0; k < top->childCount(); ++k) {
    QAccessibleInterface* child = top->child(k);
    ASSERT_NE(child, nullptr) << k;
    EXPECT_EQ(top->indexOfChild(child), k);
    const QString name = child->text(QAccessible::Name);
    const QString all = name + ' ' + child->text(QAccessible::Value) + ' ' + child->text(QAccessible::Description);
    EXPECT_FALSE(name.trimmed().isEmpty())
        << "an unnamed " << child->role() << " " << child->object()->objectName().toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Printer")) || all.contains(QStringLiteral("digit")) ||
                 all.contains(QStringLiteral("Calc")))
        << all.toStdString();
    EXPECT_TRUE(inside.contains(child->rect())) << name.toStdString();
    EXPECT_FALSE(child->state().invisible) << name.toStdString();
    found.insert(child->object());
    names << name;
  }
  for (const char* once :
       {"igual", "desligar", "nenhuma casa decimal", "duas casas decimais", "quatro casas decimais"}) {
    EXPECT_EQ(names.count(U(once)), 1) << once << " in " << names.join('|').toStdString();
  }
  for (const char* shown : {"desfazer a última tecla", "fita de papel", "impressora", "calculadora de dez dígitos",
                            "sobre a calculadora"}) {
    EXPECT_TRUE(names.contains(U(shown))) << shown << " in " << names.join('|').toStdString();
  }
  // the indicators are not lit at the start
  for (const char* unlit : {"erro", "memória"}) {
    EXPECT_FALSE(names.contains(U(unlit))) << unlit << " in " << names.join('|').toStdString();
  }
  for (const auto& [name, index] :
       {std::pair{"Operator", 5}, {"Option1", 0}, {"Command1", -1}, {"Label2", 0}, {"Image1", -1}, {"Label4", 3}}) {
    QWidget* hidden = window->control(*windowdef::FindControl(name, static_cast<std::int16_t>(index)));
    ASSERT_NE(hidden, nullptr) << name;
    EXPECT_EQ(found.count(hidden), 0u) << name << "(" << index << ")";
  }
  // the legends are their names: no lettering read out
  EXPECT_EQ(Interface(window->control(windowdef::ControlId::Label6))->text(QAccessible::Value), QString());
  EXPECT_EQ(Interface(window->control(windowdef::ControlId::Label6))->textInterface(), nullptr);
}

TEST_F(WindowTest, KeysPressedThroughTheirInterfacesCalculate) {
  for (const char* key : {"sete", "mais", "dois", "igual"}) {
    QWidget* found = nullptr;
    for (const ControlDef& def : windowdef::MainWindowControls()) {
      QWidget* w = window->control(def);
      if (w != nullptr && def.kind == windowdef::ControlKind::FlatButton &&
          QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name) == U(key)) {
        found = w;
        break;
      }
    }
    ASSERT_NE(found, nullptr) << key;
    Press(found);
  }
  EXPECT_EQ(Caption("Readout"), QStringLiteral("9,00"));
  EXPECT_EQ(ShownLines(), (std::vector<std::string>{L("7,00", '+'), L("2,00", ' '), L("9,00", '=')}));
}

// The zones of the two switches that read as selected.
std::set<int> SelectedZones(const shell::frmCalculator& window) {
  std::set<int> selected;
  for (std::int16_t k : {std::int16_t{0}, std::int16_t{1}, std::int16_t{2}, std::int16_t{4}, std::int16_t{5}}) {
    const QAccessible::State s =
        QAccessible::queryAccessibleInterface(window.control(windowdef::ControlId::Label4, k))->state();
    EXPECT_TRUE(s.checkable) << k;
    if (s.checked) selected.insert(k);
  }
  return selected;
}

TEST_F(WindowTest, TheSwitchesAreChoicesThatSayWhichPositionIsSet) {
  EXPECT_EQ(SelectedZones(*window), (std::set<int>{1, 4}));  // two places, printer on
  Clicks("D4");
  EXPECT_EQ(SelectedZones(*window), (std::set<int>{2, 4}));
  Clicks("POFF");
  EXPECT_EQ(SelectedZones(*window), (std::set<int>{2, 5}));
  // a screen reader's press selects as a click does
  Press(window->control(windowdef::ControlId::Label4, 0));
  EXPECT_EQ(window->tape().setting().places(), tape::Places::Whole);
  EXPECT_EQ(SelectedZones(*window), (std::set<int>{0, 5}));
  Press(window->control(windowdef::ControlId::Label4, 4));
  EXPECT_EQ(SelectedZones(*window), (std::set<int>{0, 4}));
  // the hidden option buttons say the same, and a press on one selects its places
  EXPECT_TRUE(
      QAccessible::queryAccessibleInterface(window->control(windowdef::ControlId::Option1, 2))->state().checked);
  EXPECT_FALSE(
      QAccessible::queryAccessibleInterface(window->control(windowdef::ControlId::Option1, 0))->state().checked);
  Press(window->control(windowdef::ControlId::Option1, 1));
  EXPECT_EQ(window->tape().setting().places(), tape::Places::Four);
  EXPECT_EQ(SelectedZones(*window), (std::set<int>{2, 4}));
  EXPECT_TRUE(
      QAccessible::queryAccessibleInterface(window->control(windowdef::ControlId::Option1, 1))->state().checked);
  EXPECT_FALSE(
      QAccessible::queryAccessibleInterface(window->control(windowdef::ControlId::Option1, 2))->state().checked);
}

// The names of the window's children a screen reader finds.
QStringList ChildNames(QWidget& window) {
  QStringList names;
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window);
  for (int k = 0; k < top->childCount(); ++k) names << top->child(k)->text(QAccessible::Name);
  return names;
}

TEST_F(WindowTest, TheIndicatorsAreThereForReadersOnlyWhileLit) {
  const struct {
    const char* name;
    const char* light;
    const char* dark;
  } indicators[] = {{"lblmemoflag", "5 M+", "MC"}, {"Label1", "AC INV", "AC"}};  // the error of 1/0
  for (const auto& i : indicators) {
    QAccessibleInterface* indicator = Interface(window->control(*windowdef::FindControl(i.name)));
    const QString name = indicator->text(QAccessible::Name);
    EXPECT_TRUE(indicator->state().invisible) << i.name;
    EXPECT_FALSE(ChildNames(*window).contains(name)) << i.name;
    Clicks(i.light);
    EXPECT_FALSE(indicator->state().invisible) << i.name;
    EXPECT_TRUE(ChildNames(*window).contains(name)) << i.name;
    Clicks(i.dark);
    EXPECT_TRUE(indicator->state().invisible) << i.name;
    EXPECT_FALSE(ChildNames(*window).contains(name)) << i.name;
  }
}

TEST_F(WindowTest, TheDisplayAndItsIndicatorsAreTextWithTheirValues) {
  TypeText("5+3=");
  QAccessibleInterface* display = Interface(window->control(windowdef::ControlId::Readout));
  EXPECT_EQ(display->role(), QAccessible::StaticText);
  EXPECT_EQ(display->text(QAccessible::Name), QStringLiteral("8,00"));
  EXPECT_EQ(display->text(QAccessible::Value), QStringLiteral("8,00"));
  EXPECT_EQ(display->text(QAccessible::Description), QStringLiteral("visor"));
  EXPECT_EQ(AllText(display), QStringLiteral("8,00"));

  // the indicators are named by what they indicate, and hold what they show
  QAccessibleInterface* memory = Interface(window->control(windowdef::ControlId::lblmemoflag));
  EXPECT_EQ(memory->text(QAccessible::Name), U("memória"));
  EXPECT_EQ(memory->text(QAccessible::Description), U("indicador de memória"));
  EXPECT_EQ(AllText(memory), QString());
  Clicks("M+");
  EXPECT_EQ(memory->text(QAccessible::Name), U("memória"));
  EXPECT_EQ(memory->text(QAccessible::Value), QStringLiteral("M"));
  EXPECT_EQ(AllText(memory), QStringLiteral("M"));

  QAccessibleInterface* error = Interface(window->control(windowdef::ControlId::Label1));
  EXPECT_EQ(error->text(QAccessible::Name), QStringLiteral("erro"));
  EXPECT_EQ(error->text(QAccessible::Description), QStringLiteral("indicador de erro"));
  Clicks("AC INV");  // 1/0
  EXPECT_EQ(error->text(QAccessible::Name), QStringLiteral("erro"));
  EXPECT_EQ(AllText(error), QStringLiteral("error"));
}

TEST_F(WindowTest, ThePaperIsReadOnlyMultiLineTextHoldingTheTape) {
  QAccessibleInterface* paper = Interface(window->text1());
  EXPECT_EQ(AllText(paper), QString());  // the tape's empty first line is no text
  TypeText("5+3=");
  EXPECT_TRUE(paper->state().readOnly);
  EXPECT_TRUE(paper->state().multiLine);
  const QString lines[] = {QString::fromStdString(L("5,00", '+')), QString::fromStdString(L("3,00", ' ')),
                           QString::fromStdString(L("8,00", '='))};
  EXPECT_EQ(AllText(paper), lines[0] + '\n' + lines[1] + '\n' + lines[2]);
  EXPECT_EQ(paper->text(QAccessible::Value), AllText(paper));

  QAccessibleTextInterface* text = paper->textInterface();
  const int second = static_cast<int>(lines[0].size()) + 1;
  int start = -1;
  int end = -1;
  EXPECT_EQ(text->textAtOffset(second + 4, QAccessible::LineBoundary, &start, &end), lines[1] + '\n');
  EXPECT_EQ(start, second);
  // the places of the lines on the screen: the second printed line is 12 pixels above the third
  const QRect row2 = text->characterRect(second);
  const QRect row3 = text->characterRect(2 * second);
  EXPECT_EQ(row3.top() - row2.top(), shell::TapeView::kLinePixels);
  EXPECT_EQ(text->offsetAtPoint(row3.center()), 2 * second);
  EXPECT_EQ(text->offsetAtPoint(row2.center()), second);

  // a cut starts the text again
  Clicks("CUT");
  EXPECT_EQ(AllText(paper), QString());
  TypeText("7+");
  QStringList shown;
  for (const std::string& line : ShownLines()) shown << QString::fromStdString(line);
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_EQ(AllText(paper), shown.join('\n'));
}

// What the window told a screen reader.
struct Heard {
  const QObject* object;
  QAccessible::Event type;
  QString text;
  QAccessible::Role role = QAccessible::NoRole;
};

std::vector<Heard>& Log() {
  static std::vector<Heard> log;
  return log;
}

void Record(QAccessibleEvent* event) {
  Heard heard{event->object(), event->type(), {}, QAccessible::NoRole};
  switch (event->type()) {
    case QAccessible::TextUpdated: heard.text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted(); break;
    case QAccessible::TextInserted: heard.text = static_cast<QAccessibleTextInsertEvent*>(event)->textInserted(); break;
    case QAccessible::TextRemoved: heard.text = static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved(); break;
    case QAccessible::NameChanged: heard.text = event->accessibleInterface()->text(QAccessible::Name); break;
    case QAccessible::ObjectShow:
      // what a screen reader reads of an object as it shows: its role and name
      if (QAccessibleInterface* shown = event->accessibleInterface()) {
        heard.role = shown->role();
        heard.text = shown->text(QAccessible::Name);
      }
      break;
    case QAccessible::StateChanged:
      heard.text = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked ? "checked" : "";
      break;
    default: break;
  }
  Log().push_back(heard);
}

// A window with a screen reader listening: Qt's accessibility made active, as the bridge to a
// screen reader makes it, and every announcement recorded.
class ScreenReaderTest : public WindowTest {
 protected:
  void SetUp() override {
    Platform()->setActive(true);
    ASSERT_TRUE(QAccessible::isActive());
    previous_ = QAccessible::installUpdateHandler(&Record);
    WindowTest::SetUp();
    Log().clear();
  }
  void TearDown() override {
    WindowTest::TearDown();
    QAccessible::installUpdateHandler(previous_);
    Platform()->setActive(false);
  }
  static QPlatformAccessibility* Platform() { return QGuiApplicationPrivate::platformIntegration()->accessibility(); }

  /// The texts announced for a control by events of a type, in order.
  std::vector<QString> HeardFrom(const QObject* control, QAccessible::Event type) {
    std::vector<QString> texts;
    for (const Heard& h : Log()) {
      if (h.object == control && h.type == type) texts.push_back(h.text);
    }
    return texts;
  }

 private:
  QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_F(ScreenReaderTest, TheDisplayAnnouncesWhatEachKeyShows) {
  TypeText("5");
  const QWidget* display = window->control(windowdef::ControlId::Readout);
  EXPECT_EQ(HeardFrom(display, QAccessible::TextUpdated), std::vector<QString>{Caption("Readout")});
  EXPECT_EQ(HeardFrom(display, QAccessible::NameChanged), std::vector<QString>{Caption("Readout")});
  TypeText("+3=");
  ASSERT_FALSE(HeardFrom(display, QAccessible::TextUpdated).empty());
  EXPECT_EQ(HeardFrom(display, QAccessible::TextUpdated).back(), QStringLiteral("8,00"));
}

TEST_F(ScreenReaderTest, TheMemoryAndErrorIndicatorsAnnounceThemselves) {
  TypeText("5");
  Clicks("M+");
  EXPECT_EQ(HeardFrom(window->control(windowdef::ControlId::lblmemoflag), QAccessible::TextUpdated),
            std::vector<QString>{"M"});
  Clicks("AC INV");  // 1/0
  EXPECT_EQ(HeardFrom(window->control(windowdef::ControlId::Label1), QAccessible::TextUpdated),
            std::vector<QString>{"error"});
}

TEST_F(ScreenReaderTest, AnIndicatorShowsAsItLightsAndHidesSilentlyAsItGoesOut) {
  const QWidget* memory = window->control(windowdef::ControlId::lblmemoflag);
  Clicks("MC");  // nothing in memory: nothing to hear
  EXPECT_TRUE(HeardFrom(memory, QAccessible::TextUpdated).empty());
  EXPECT_TRUE(HeardFrom(memory, QAccessible::ObjectShow).empty());
  Clicks("5 M+");
  EXPECT_EQ(HeardFrom(memory, QAccessible::ObjectShow), std::vector<QString>{U("memória")});
  Log().clear();
  Clicks("MC");
  EXPECT_EQ(HeardFrom(memory, QAccessible::ObjectHide).size(), 1u);
  EXPECT_TRUE(HeardFrom(memory, QAccessible::TextUpdated).empty()) << "a reader heard the unlit indicator";
}

TEST_F(ScreenReaderTest, KeysClickedOrTypedMoveNoFocusAReaderHearsOnlyWhatTheyChanged) {
  Clicks("1 2 + 3 =");
  TypeText("4*2=");
  std::vector<QString> focused;
  for (const Heard& h : Log()) {
    if (h.type == QAccessible::Focus) focused.push_back(h.object ? h.object->objectName() : QStringLiteral("?"));
  }
  EXPECT_EQ(focused, std::vector<QString>{}) << "the focus parked on the hidden equals key was announced";
  EXPECT_EQ(HeardFrom(window->control(windowdef::ControlId::Readout), QAccessible::TextUpdated).back(),
            QStringLiteral("8,00"));
  // the hidden key the focus is parked on is no focus a reader follows
  QAccessibleInterface* parked = Interface(window->control(windowdef::ControlId::Operator, 5));
  EXPECT_TRUE(window->control(windowdef::ControlId::Operator, 5)->hasFocus());
  EXPECT_FALSE(parked->state().focused);
  EXPECT_FALSE(parked->state().focusable);
  EXPECT_TRUE(parked->state().invisible);
}

TEST_F(ScreenReaderTest, ThePaperAnnouncesEachPrintedLineAndACut) {
  TypeText("1+");
  QAccessibleInterface* paper = Interface(window->text1());
  const QString before = AllText(paper);  // what the screen reader has read
  ASSERT_EQ(before, QString::fromStdString(L("1,00", '+')));
  Log().clear();
  TypeText("5=");
  ASSERT_EQ(ShownLines().size(), 3u);
  const QString lines = '\n' + QString::fromStdString(ShownLines()[1]) + '\n' + QString::fromStdString(ShownLines()[2]);
  // the two lines the "=" printed, added at the end of the text
  EXPECT_EQ(HeardFrom(window->text1(), QAccessible::TextInserted), std::vector<QString>{lines});
  EXPECT_EQ(AllText(paper), before + lines);
  Clicks("CUT");
  EXPECT_EQ(HeardFrom(window->text1(), QAccessible::TextRemoved), std::vector<QString>{before + lines});
}

TEST_F(ScreenReaderTest, TheSwitchesAnnounceTheirNewPosition) {
  // a screen reader reads the switches' zones, then the user clicks them
  SelectedZones(*window);
  Log().clear();
  Clicks("POFF");
  for (std::int16_t k : {std::int16_t{4}, std::int16_t{5}}) {
    EXPECT_EQ(HeardFrom(window->control(windowdef::ControlId::Label4, k), QAccessible::StateChanged),
              std::vector<QString>{"checked"})
        << k;
  }
  EXPECT_TRUE(HeardFrom(window->control(windowdef::ControlId::Label4, 1), QAccessible::StateChanged).empty());
  Clicks("POFF");  // off again: the switch stays where it is and says nothing
  EXPECT_TRUE(HeardFrom(window->control(windowdef::ControlId::Label4, 5), QAccessible::StateChanged).size() == 1);
  Clicks("D0");
  for (std::int16_t k : {std::int16_t{0}, std::int16_t{1}, std::int16_t{2}}) {
    EXPECT_EQ(HeardFrom(window->control(windowdef::ControlId::Label4, k), QAccessible::StateChanged),
              std::vector<QString>{"checked"})
        << k;
  }
}

TEST_F(ScreenReaderTest, ARefusedPasteShowsANotificationNamedByTheReason) {
  // The desktop's accessibility bus drops an alert event but carries a notification being
  // shown (state "showing"), which screen readers read: each refusal shows one anew.
  const std::pair<std::string, windowdef::PasteRefusal> refused[] = {
      {"12 34", windowdef::PasteRefusal::SeveralNumbers},
      {"1E+20", windowdef::PasteRefusal::Exponent},
      {"1E+20", windowdef::PasteRefusal::Exponent},  // the same reason twice is heard twice
  };
  std::vector<QString> expected;
  for (const auto& [text, refusal] : refused) {
    clipboard.texts = {text};
    Type(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    expected.push_back(QString::fromStdString(std::string(windowdef::RefusalText(refusal))));
  }
  std::vector<QString> shown;
  for (const Heard& h : Log()) {
    if (h.type != QAccessible::ObjectShow || h.role != QAccessible::Notification) continue;
    shown.push_back(h.text);
  }
  EXPECT_EQ(shown, expected);

  clipboard.texts = {"42"};
  Log().clear();
  Type(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
  EXPECT_EQ(Caption("Readout"), QStringLiteral("42,"));
  for (const Heard& h : Log()) EXPECT_NE(h.role, QAccessible::Notification) << "a paste taken tells no reason";
}

}  // namespace
}  // namespace shelltest
