#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tape {
class Tape;
}

namespace shell {

/// Text1, the paper: a read-only, borderless strip of #F1F1F1 on which the tape text is
/// printed one line per feed, 12 pixels (180 twips) a line, from the paper's top edge down.
/// Lines are right-aligned with the symbol in a column of its own, so the amounts stand in
/// columns as a printer sets them. It learns only the lines it has not shown yet, and paints
/// only the lines inside the area to repaint, so a long tape costs nothing.
class TapeView : public QWidget {
 public:
  static constexpr int kLinePixels = 12;

  explicit TapeView(QWidget* parent);

  /// Takes in the lines printed since the last call (starting again after a cut) and places
  /// the strip where the paper geometry puts it, clipped to the parent's rectangle.
  void Sync(const tape::Tape& tape);
  /// Sets what happens when the paper receives the keyboard focus.
  void setOnGotFocus(std::function<void()> onGotFocus) { onGotFocus_ = std::move(onGotFocus); }

  /// Returns the lines shown so far; the first is the empty line the tape text starts with.
  const std::vector<QString>& lines() const { return lines_; }
  /// Returns the paper's whole rectangle in window pixels (it may reach far above the window).
  QRect paperRect() const { return paper_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void TakeNewText(const std::string& text, std::uint64_t cuts);
  void DrawLine(class QPainter& p, const QString& line, int y) const;

  std::vector<QString> lines_{QString()};
  std::size_t seen_ = 0;       // bytes of the tape text already split into lines_
  std::uint64_t cuts_ = 0;     // cut count the lines belong to
  QRect paper_;                // the whole strip in window pixels
  QFont font_;
  std::function<void()> onGotFocus_;
};

}  // namespace shell
