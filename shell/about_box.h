#pragma once

#include <QDialog>
#include <QIcon>

namespace shell {

/// Form1, the about box: a fixed window titled "Bivor" that shows the notice picture and has
/// only a close button.
class Form1 : public QDialog {
 public:
  /// Builds the box; its Form_Load gives it the main window's icon.
  explicit Form1(const QIcon& mainIcon);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Form_Load(const QIcon& mainIcon);
  QPixmap notice_;
};

}  // namespace shell
