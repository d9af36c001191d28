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

#include "shell/pictures.h"

namespace shell {
namespace {

// Where a tip stands from the pointer, and how long it stays at most, as Qt's own tips.
constexpr QPoint kFromPointer{2, 16};
constexpr int kShownMs = 10000;

// What the window's outline shows of the rows from y to y + height: their widest extent.
QRect ShownAcross(const QWidget& window, int y, int height) {
  const QRegion band = SkinOutline() & QRect(0, y, window.width(), height);
  return band.isEmpty() ? window.rect() : band.boundingRect();
}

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
    hide();
    hide_.setSingleShot(true);
    QObject::connect(&hide_, &QTimer::timeout, this, [this] { hide(); });
  }

  void ShowFor(QWidget* control, const QPoint& pointer) {
    control_ = control;
    setText(control->toolTip());
    // below and right of the pointer, kept inside what the outline shows of the window across
    // the rows it covers; a text wider than that is set on more lines, as the outline would cut
    // it off
    const QWidget* window = parentWidget();
    const QPoint pointerAt = window->mapFromGlobal(pointer);
    const QRect shown = ShownAcross(*window, pointerAt.y(), 3 * fontMetrics().height()).adjusted(kEdge, 0, -kEdge, 0);
    const QRect inside = window->rect().adjusted(kEdge, kEdge, -kEdge, -kEdge);
    setWordWrap(false);
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    adjustSize();
    if (width() > shown.width()) {
      setWordWrap(true);
      setFixedWidth(shown.width());
      adjustSize();
    }
    QPoint at = pointerAt + kFromPointer;
    if (at.y() + height() > inside.bottom()) at.setY(pointerAt.y() - height() - 4);
    at.setY(std::max(at.y(), inside.top()));
    const QRect across = ShownAcross(*window, at.y(), height()).adjusted(kEdge, 0, -kEdge, 0);
    at.setX(std::clamp(at.x(), across.left(), std::max(across.left(), across.right() - width())));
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
