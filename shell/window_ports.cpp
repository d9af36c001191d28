/*
 * Keeps each control's widget at its row of the control table, moves focus to those widgets, and
 * turns the units the engine queues into key events posted to the window. Register and both Widget
 * lookups share one fixed array indexed by row. MoveFocus remembers the last control and its
 * widget so that repeated moves to a control that still has focus do nothing. Post maps a unit to
 * a Qt key through KeyOf and always passes the unit as the event text.
 */
#include "shell/window_ports.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace shell {
namespace {

Qt::Key KeyOf(char32_t c) {
  switch (c) {
    case U'=': return Qt::Key_Equal;
    case U'+': return Qt::Key_Plus;
    case U'-': return Qt::Key_Minus;
    case U'*': return Qt::Key_Asterisk;
    case U'/': return Qt::Key_Slash;
    case U'%': return Qt::Key_Percent;
    case U'.': return Qt::Key_Period;
    case U',': return Qt::Key_Comma;
    default:
      // Qt::Key_0 to Qt::Key_9 are consecutive, so a digit's offset from '0' picks its key: '7'
      // gives Key_0 + 7, which is Key_7.
      if (c >= U'0' && c <= U'9') return static_cast<Qt::Key>(Qt::Key_0 + static_cast<int>(c - U'0'));
      // Other characters, letters included, become Key_unknown; the posted event still carries the
      // character as its text.
      return Qt::Key_unknown;
  }
}

}  // namespace

void WindowPorts::Register(const windowdef::ControlDef& def, QWidget* widget) {
  widgets_[windowdef::RowNumber(def)] = widget;
}

QWidget* WindowPorts::Widget(const windowdef::ControlDef& def) const {
  // QPointer::data() gives nullptr for a row that was never registered or whose widget has been
  // destroyed.
  return widgets_[windowdef::RowNumber(def)].data();
}

QWidget* WindowPorts::Widget(platform::ControlRef control) const {
  const int row = windowdef::RowNumber(control);
  // A negative row means the control has no row in the table, so nullptr is returned instead of
  // indexing.
  return row < 0 ? nullptr : widgets_[static_cast<std::size_t>(row)].data();
}

void WindowPorts::MoveFocus(platform::ControlRef control) {
  // focusedWidget_ turns null once its widget is destroyed, which forces a fresh lookup even for
  // the same control.
  if (focusedWidget_ != nullptr && focusedWidget_->hasFocus() && control == focused_) return;
  QWidget* w = Widget(control);
  if (w == nullptr) return;
  w->setFocus(Qt::OtherFocusReason);
  focused_ = control;
  focusedWidget_ = w;
}

void WindowPorts::Post(char16_t unit) {
  if (unit == u'\t') {
    // the queued Tab comes as a typed Tab character, which the controller tells from the Tab key
    QCoreApplication::postEvent(window_,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\t")));
    return;
  }
  const QString one{QChar(unit)};
  QCoreApplication::postEvent(window_, new QKeyEvent(QEvent::KeyPress, KeyOf(unit), Qt::NoModifier, one));
}

}  // namespace shell
