#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace shell {

/// A flat-colour push button: its face filled with one colour, a raised edge that sinks while
/// the button is held down, and its caption centred in black in its font, or its picture.
/// Keys never press it; only the mouse does.
class FlatButton : public QAbstractButton {
 public:
  FlatButton(const QColor& face, const QPixmap& picture, QWidget* parent);

  /// Returns the face colour.
  QColor face() const { return face_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QColor face_;
  QPixmap picture_;
  bool keyboardFocus_ = false;  // the focus came with the Tab key: show where it is
};

}  // namespace shell
