#include "shell/tool_tip.h"

#include <algorithm>

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace shell {
namespace {

// Where a tip stands from the pointer, and how long it stays at most, as Qt's own tips.
constexpr QPoint kFromPointer{2, 16};
constexpr int kShownMs = 10000;

// The tip: text on the style's tip panel, a child of the window laid over its controls, which the
// pointer and its presses pass through to the control below.
class TipLabel : public QLabel {
 public:
  explicit TipLabel(QWidget* window) : QLabel(window) {
    setObjectName(QStringLiteral("bivorToolTip"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    const int frame = style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this);
    setMargin(1 + frame);
    setIndent(1);
    setWordWrap(false);
    hide();
    hide_.setSingleShot(true);
    QObject::connect(&hide_, &QTimer::timeout, this, [this] { hide(); });
  }

  void ShowFor(QWidget* control, const QPoint& pointer) {
    control_ = control;
    setText(control->toolTip());
    adjustSize();
    // below and right of the pointer, kept inside the window (its outline rounds the corners)
    const QWidget* window = parentWidget();
    const QRect inside = window->rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
    QPoint at = window->mapFromGlobal(pointer) + kFromPointer;
    if (at.y() + height() > inside.bottom()) at.setY(window->mapFromGlobal(pointer).y() - height() - 4);
    at.setX(std::clamp(at.x(), inside.left(), std::max(inside.left(), inside.right() - width())));
    at.setY(std::max(at.y(), inside.top()));
    move(at);
    raise();
    show();
    hide_.start(kShownMs);
  }

  QWidget* control() const { return control_.data(); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      QStylePainter p(this);
      QStyleOptionFrame panel;
      panel.initFrom(this);
      p.drawPrimitive(QStyle::PE_PanelTipLabel, panel);
    }
    QLabel::paintEvent(event);
  }

 private:
  static constexpr int kEdge = 6;
  QPointer<QWidget> control_;
  QTimer hide_;
};

// The window's tip, made when its first tip shows.
TipLabel& TipOf(QWidget& control) {
  QWidget* window = control.window();
  auto* tip = window->findChild<TipLabel*>(QStringLiteral("bivorToolTip"), Qt::FindDirectChildrenOnly);
  return tip != nullptr ? *tip : *new TipLabel(window);
}

// Shows the tip for the control it watches at a tool tip event and hides it whenever the
// pointer goes or presses.
class TipWatcher : public QObject {
 public:
  explicit TipWatcher(QWidget& control) : QObject(&control) { control.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* control = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::ToolTip:
        if (!control->toolTip().isEmpty()) {
          TipOf(*control).ShowFor(control, static_cast<QHelpEvent*>(event)->globalPos());
          return true;  // not Qt's own tip, which takes the presses over it
        }
        return false;
      case QEvent::Leave:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::Hide:
      case QEvent::WindowDeactivate:
        if (TipLabel* tip =
                control->window()->findChild<TipLabel*>(QStringLiteral("bivorToolTip"), Qt::FindDirectChildrenOnly);
            tip != nullptr && tip->control() == control) {
          tip->hide();
        }
        return false;
      default: return false;
    }
  }
};

}  // namespace

void ShowToolTipsOf(QWidget& control) { new TipWatcher(control); }

}  // namespace shell
