#include "shell/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "shell/flat_button.h"
#include "shell/option_button.h"
#include "shell/skin_label.h"
#include "shell/tape_view.h"
#include "shell/window_ports.h"
#include "tape/tape.h"
#include "window/controller.h"
#include "window/controls.h"
#include "window/screen_reader.h"
#include "window/shortcuts.h"
#include "window/switches.h"

namespace shell {

class ScreenReaderView : public QObject {
 public:
  ScreenReaderView(QWidget& window, const tape::Tape& shown, const WindowPorts& controls)
      : QObject(&window), tape(shown), controls_(controls) {}
  QWidget* Control(windowdef::ControlId id, std::int16_t index = -1) const { return controls_.Widget({id, index}); }
  const tape::Tape& tape;

 private:
  const WindowPorts& controls_;
};

namespace {

using windowdef::ControlDef;
using windowdef::ControlId;
using windowdef::ReaderRole;

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

constexpr char kRowProperty[] = "bivorControlRow";
constexpr char kViewProperty[] = "bivorScreenReaderView";
constexpr char kViewName[] = "bivorScreenReaderView";

// The row of the control table a widget of the main window was built from (RememberRow), or
// nullptr for a widget of another window.
const ControlDef* RowOf(const QObject* w) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the property keeps the row's address as an integer
  return reinterpret_cast<const ControlDef*>(w->property(kRowProperty).value<quintptr>());
}

// The view of the window a widget was built for (RememberRow), or nullptr.
const ScreenReaderView* ViewOf(const QObject* w) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the property keeps the view's address as an integer
  return reinterpret_cast<const ScreenReaderView*>(w->property(kViewProperty).value<quintptr>());
}

// Whether a widget is one a sighted user sees: the window's own, or one of its controls that
// windowdef::ShownToScreenReaders lets through.
bool Shown(const QObject* w) {
  const ControlDef* row = RowOf(w);
  return row == nullptr || windowdef::ShownToScreenReaders(*row);
}

// Whether a widget is one a sighted user sees now: as Shown, but an indicator only while lit.
bool ShownNow(const QObject* w) {
  const ControlDef* row = RowOf(w);
  if (row == nullptr) return true;
  if (const auto* label = dynamic_cast<const SkinLabel*>(w)) {
    return windowdef::ShownToScreenReadersNow(*row, label->caption().toStdString());
  }
  return windowdef::ShownToScreenReaders(*row);
}

// A widget's row and what the table says of it for screen readers.
class RowLookup {
 public:
  static const ControlDef* Row(QWidget* w) { return RowOf(w); }

  /// The control's name for screen readers (windowdef::ReaderName): the table's, or what it
  /// shows where the table names it not.
  static QString Name(QWidget* w, const QString& shown) {
    const ControlDef* def = Row(w);
    if (def == nullptr) return shown;
    const std::string caption = shown.toStdString();
    return Utf8(windowdef::ReaderName(*def, caption));
  }
  static QString Description(QWidget* w) {
    const ControlDef* def = Row(w);
    return def != nullptr ? Utf8(windowdef::AccessibleDescriptionOf(*def)) : QString();
  }
};

// Clicks a label once the screen reader's call has returned: the name plate's box waits in a loop
// of its own.
void ClickLater(SkinLabel* label) {
  QMetaObject::invokeMethod(
      label, [label] { label->click(); }, Qt::QueuedConnection);
}

// Text a screen reader reads but nobody edits or selects: no selection, no caret to move.
class ReadOnlyText : public QAccessibleTextInterface {
 public:
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }
};

// The flat keys and the hidden option buttons, named from the table: a push button, or a radio
// button that says whether it is checked. Pressing a key clicks it as the mouse would; pressing
// an option button selects its number of places through the decimal switch's zone, since the
// option buttons only show the setting and no click of theirs changes it.
class ButtonAccessible : public QAccessibleWidget {
 public:
  ButtonAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: return lookup_.Name(widget(), button()->text());
      case QAccessible::Description: return lookup_.Description(widget());
      default: return QAccessibleWidget::text(t);
    }
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (!Shown(widget())) {
      // the hidden key the focus is parked on after each key is no focus a reader follows
      s.invisible = s.offscreen = true;
      s.focusable = s.focused = false;
    }
    s.pressed = button()->isDown();
    if (button()->isCheckable()) {
      s.checkable = true;
      s.checked = button()->isChecked();
    }
    return s;
  }
  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& action) override {
    if (action != pressAction()) {
      QAccessibleWidget::doAction(action);
      return;
    }
    if (SkinLabel* zone = ZoneSelecting()) {
      ClickLater(zone);
      return;
    }
    // after the screen reader's call has returned, as Qt's own buttons do
    button()->animateClick();
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
  SkinLabel* ZoneSelecting() const {
    const ControlDef* def = lookup_.Row(widget());
    const ScreenReaderView* view = ViewOf(widget());
    if (def == nullptr || view == nullptr || def->id != ControlId::Option1) return nullptr;
    // Option1(k) holds the setting tape::Places(k)
    return dynamic_cast<SkinLabel*>(
        view->Control(ControlId::Label4, windowdef::ZoneSelecting(static_cast<tape::Places>(def->index)).index));
  }
  RowLookup lookup_;
};

// A label: plain text named by what it shows (the display, its indicators, the legends), one
// position of a switch (a radio button that says whether it is selected) or the name plate's
// zone (a button). A label that acts is pressed as the mouse clicks it.
class LabelAccessible : public QAccessibleWidget, public ReadOnlyText {
 public:
  explicit LabelAccessible(SkinLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface && Role() == ReaderRole::Text) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
  }

  QAccessible::Role role() const override {
    switch (Role()) {
      case ReaderRole::Button: return QAccessible::Button;
      case ReaderRole::Choice: return QAccessible::RadioButton;
      default: return QAccessible::StaticText;
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const ControlDef* def = lookup_.Row(widget());
    const ScreenReaderView* view = ViewOf(widget());
    if (def != nullptr && view != nullptr && Role() == ReaderRole::Choice) {
      s.checkable = true;
      s.checked = windowdef::ZoneSelected(*def, view->tape);
    }
    if (!Acts()) s.readOnly = true;
    // an indicator that is not lit is not there for a reader
    if (!ShownNow(widget())) s.invisible = s.offscreen = true;
    return s;
  }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      // a label without a name of its own is named by its caption, as Qt's labels are
      case QAccessible::Name: return lookup_.Name(widget(), label()->caption());
      case QAccessible::Description: return lookup_.Description(widget());
      case QAccessible::Value: return Role() == ReaderRole::Text ? label()->caption() : QString();
      default: return QAccessibleWidget::text(t);
    }
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (Acts()) names.prepend(pressAction());
    return names;
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && Acts()) {
      ClickLater(label());
      return;
    }
    QAccessibleWidget::doAction(action);
  }

  // the caption as text
  QString text(int startOffset, int endOffset) const override {
    return label()->caption().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(label()->caption().size()); }
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint& point) const override { return rect().contains(point) ? 0 : -1; }

 private:
  // What the label is to a screen reader; a label of another window is text.
  ReaderRole Role() const {
    const ControlDef* def = lookup_.Row(widget());
    return def != nullptr ? windowdef::ReaderRoleOf(*def) : ReaderRole::Text;
  }
  // Whether it is pressed as the mouse clicks it: the name plate's zone and the switches' zones.
  bool Acts() const {
    const ReaderRole role = Role();
    return role == ReaderRole::Button || role == ReaderRole::Choice;
  }
  SkinLabel* label() const { return static_cast<SkinLabel*>(widget()); }
  RowLookup lookup_;
};

// The paper: read-only multi-line text, one line of text per printed line (the tape text's empty
// first line left out). The text is gathered from the view only when a screen reader asks for it
// and then grows with the tape, a line at a time.
class PaperAccessible : public QAccessibleWidget, public ReadOnlyText {
 public:
  explicit PaperAccessible(TapeView* paper) : QAccessibleWidget(paper, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    return s;
  }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: return lookup_.Name(widget(), QString());
      case QAccessible::Value: Refresh(); return text_;
      default: return QAccessibleWidget::text(t);
    }
  }

  QString text(int startOffset, int endOffset) const override {
    Refresh();
    return text_.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override {
    Refresh();
    return static_cast<int>(text_.size());
  }
  // the row of the printed line the character stands in
  QRect characterRect(int offset) const override {
    Refresh();
    if (offset < 0 || offset > text_.size() || starts_.empty()) return {};
    const auto line =
        static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin());
    const QRect row = RowOfLine(line);  // line k of the text is line k of the tape (0 is the empty one)
    return QRect(paper()->mapToGlobal(row.topLeft()), row.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    Refresh();
    const QPoint at = paper()->mapFromGlobal(point);
    if (!paper()->rect().contains(at)) return -1;
    const std::int64_t fromTop = at.y() + paper()->geometry().top() - paper()->paperTop();
    const std::int64_t line = fromTop / TapeView::kLinePixels;  // the tape's line; 0 is the empty one
    if (line < 1 || line > static_cast<std::int64_t>(starts_.size())) return -1;
    return starts_[static_cast<std::size_t>(line - 1)];
  }

  /// What changed since the text was last gathered: what a cut removed, where the new lines
  /// were added and their text.
  struct Change {
    QString removed;
    int at = 0;
    QString inserted;
  };
  Change Refresh() const {
    Change change;
    const TapeView& view = *paper();
    const std::size_t lines = view.lineCount() - 1;
    if (view.cutCount() != cuts_ || lines < starts_.size()) {
      change.removed.swap(text_);
      starts_.clear();
      cuts_ = view.cutCount();
    }
    change.at = static_cast<int>(text_.size());
    for (std::size_t k = starts_.size(); k < lines; ++k) {
      if (k > 0) text_ += QLatin1Char('\n');
      starts_.push_back(static_cast<int>(text_.size()));
      text_ += view.line(k + 1);
    }
    change.inserted = text_.mid(change.at);
    return change;
  }

 private:
  TapeView* paper() const { return static_cast<TapeView*>(widget()); }
  QRect RowOfLine(std::size_t line) const {
    const std::int64_t y =
        paper()->paperTop() - paper()->geometry().top() + static_cast<std::int64_t>(line) * TapeView::kLinePixels;
    // a line far above the window stands where a QRect can still hold it
    return QRect(0, static_cast<int>(std::clamp<std::int64_t>(y, INT32_MIN / 2, INT32_MAX / 2)), paper()->width(),
                 TapeView::kLinePixels);
  }

  RowLookup lookup_;
  mutable QString text_;
  mutable std::vector<int> starts_;  // where each line starts in the text
  mutable std::uint64_t cuts_ = 0;   // the view's cut count the text belongs to
};

// The main window: its children as a sighted user finds them, without the controls placed
// outside it or the pictures (Shown).
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> children = Children();
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr ? static_cast<int>(Children().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QList<QWidget*> children = Children();
    // the one on top first: children made later lie above
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(*it);
      if (iface != nullptr && iface->rect().contains(x, y)) return iface;
    }
    return nullptr;
  }

 private:
  QList<QWidget*> Children() const {
    QList<QWidget*> shown;
    for (QObject* o : widget()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w != nullptr && !w->isWindow() && !w->isHidden() && RowOf(w) != nullptr && ShownNow(w)) shown.append(w);
    }
    return shown;
  }
};

// The window's widgets declare no meta-object of their own, so they reach the factory under the
// class name of their Qt base.
QAccessibleInterface* WindowWidgetFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("QWidget")) {
    auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow() && object->findChild<QObject*>(QLatin1String(kViewName), Qt::FindDirectChildrenOnly)) {
      return new WindowAccessible(widget);
    }
    if (auto* label = dynamic_cast<SkinLabel*>(object)) return new LabelAccessible(label);
    if (auto* paper = dynamic_cast<TapeView*>(object)) return new PaperAccessible(paper);
  } else if (className == QLatin1String("QAbstractButton")) {
    if (auto* key = dynamic_cast<FlatButton*>(object)) return new ButtonAccessible(key, QAccessible::Button);
  } else if (className == QLatin1String("QRadioButton")) {
    if (auto* option = dynamic_cast<OptionButton*>(object))
      return new ButtonAccessible(option, QAccessible::RadioButton);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(WindowWidgetFactory); }

const ScreenReaderView& MakeScreenReaderView(QWidget& window, const tape::Tape& tape, const WindowPorts& controls) {
  auto* view = new ScreenReaderView(window, tape, controls);
  view->setObjectName(QLatin1String(kViewName));
  return *view;
}

void RememberRow(QWidget& widget, const windowdef::ControlDef& row, const ScreenReaderView& view) {
  widget.setProperty(kRowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&row)));
  widget.setProperty(kViewProperty, QVariant::fromValue(reinterpret_cast<quintptr>(&view)));
}

namespace {

// Tells a screen reader that a label's caption changed from `before`.
void AnnounceCaption(SkinLabel& label, const QString& before) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&label);
  if (iface == nullptr) return;
  // an indicator comes and goes as it lights and goes out, and is read only while lit
  if (const ControlDef* row = RowOf(&label)) {
    const bool was = windowdef::ShownToScreenReadersNow(*row, before.toStdString());
    const bool is = ShownNow(&label);
    if (was != is) {
      QAccessibleEvent shown(&label, is ? QAccessible::ObjectShow : QAccessible::ObjectHide);
      QAccessible::updateAccessibility(&shown);
    }
    if (!is) return;
  }
  // a label named by its caption has a new name
  if (iface->text(QAccessible::Name) == label.caption()) {
    QAccessibleEvent renamed(&label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }
  QAccessibleTextUpdateEvent text(&label, 0, before, label.caption());
  QAccessible::updateAccessibility(&text);
}

// Tells a screen reader which lines the paper took in, or that a cut emptied it.
void AnnouncePaper(TapeView& paper) {
  auto* iface = dynamic_cast<PaperAccessible*>(QAccessible::queryAccessibleInterface(&paper));
  if (iface == nullptr) return;
  const PaperAccessible::Change change = iface->Refresh();
  if (!change.removed.isEmpty()) {
    QAccessibleTextRemoveEvent cut(&paper, 0, change.removed);
    QAccessible::updateAccessibility(&cut);
  }
  if (!change.inserted.isEmpty()) {
    QAccessibleTextInsertEvent printed(&paper, change.at, change.inserted);
    QAccessible::updateAccessibility(&printed);
  }
}

// A switch's knob moves exactly when the switch takes another position: its zones changed their
// checked state.
void AnnounceSwitch(windowdef::Switch which, const WindowPorts& controls) {
  QAccessible::State changed;
  changed.checked = true;
  for (const windowdef::SwitchZone& z : windowdef::SwitchZones()) {
    if (z.which != which) continue;
    if (QWidget* zone = controls.Widget({ControlId::Label4, z.index})) {
      QAccessibleStateChangeEvent change(zone, changed);
      QAccessible::updateAccessibility(&change);
    }
  }
}

}  // namespace

void AnnounceSync(const windowdef::ViewChanges& changes, std::span<const CaptionBefore> captions, TapeView& paper,
                  const WindowPorts& controls) {
  for (const CaptionBefore& caption : captions) AnnounceCaption(*caption.label, caption.text);
  AnnouncePaper(paper);
  if (changes.printerKnob) AnnounceSwitch(windowdef::Switch::Printer, controls);
  if (changes.decimalKnob) AnnounceSwitch(windowdef::Switch::Decimal, controls);
}

}  // namespace shell
