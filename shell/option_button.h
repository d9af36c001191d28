#pragma once

#include <QColor>
#include <QRadioButton>
#include <QString>

namespace shell {

/// An option button on a face of its own colour. The face is filled by the button's own paint,
/// not as a filled background: a filled background makes Qt count the button as opaque, and the
/// option buttons stand outside the window's client area, where each opaque child splits the
/// window's opaque region into pieces that every repaint after a moved control works through.
class OptionButton : public QRadioButton {
 public:
  OptionButton(const QString& caption, const QColor& face, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor face_;
};

}  // namespace shell
