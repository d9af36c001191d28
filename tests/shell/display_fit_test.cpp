// The display shows its whole text: one wider than the label is condensed, never clipped.
#include <QImage>

#include "shell/skin_label.h"
#include "tests/support/display_fit.h"
#include "window_fixture.h"

namespace shelltest {
namespace {

using testsupport::Ink;

// Where the caption inks the label: the columns that differ from the label without a caption.
Ink InkOf(shell::SkinLabel& label, const QString& caption) {
  label.setCaption(QString());
  const QImage bare = label.grab().toImage();
  label.setCaption(caption);
  const QImage shown = label.grab().toImage();
  return testsupport::InkColumns(shown.width(), shown.height(),
                                 [&](int x, int y) { return shown.pixel(x, y) != bare.pixel(x, y); });
}

TEST_F(WindowTest, TheDisplayDrawsLongTextsWholeAndShortOnesAsBefore) {
  auto* label = static_cast<shell::SkinLabel*>(window->control(windowdef::ControlId::Readout));
  ASSERT_NE(label, nullptr);
  const int width = label->width();
  for (const char* text : testsupport::kLongDisplayTexts) {
    SCOPED_TRACE(text);
    const QString caption = QString::fromUtf8(text);
    const Ink ink = InkOf(*label, caption);
    EXPECT_EQ(label->caption(), caption);  // the text itself is unchanged
    ASSERT_GE(ink.left, 0);
    // nothing touches the label's left edge (a clipped text runs into it) ...
    EXPECT_GT(ink.left, 0);
    EXPECT_LT(ink.right, width);
    // ... and the text keeps its first character: the same text without it inks less of the left
    if (caption.size() > 1) {
      const Ink rest = InkOf(*label, caption.mid(1));
      if (label->fontMetrics().horizontalAdvance(caption) > width) {
        // condensed over the label's width: the leading character stands at its left
        EXPECT_LT(ink.left, width / 10);
      } else {
        EXPECT_LT(ink.left, rest.left);
      }
    }
  }
  // a text that fits is drawn at its size, ending at the right as before
  const Ink shortText = InkOf(*label, QStringLiteral("0,00"));
  EXPECT_GT(shortText.left, width / 2);
}

}  // namespace
}  // namespace shelltest
