// The window repaints only what changed (the paper scrolled by a feed, the display's figures,
// the roller's jump); what it shows afterwards must equal a fresh paint of the whole window.
#include <QBackingStore>
#include <QImage>
#include <QTest>
#include <functional>

#include "window_fixture.h"

namespace shelltest {
namespace {

// Counts the device pixels where what the window shows (its buffer, as the screen gets it)
// differs from a fresh paint of the whole window.
int PixelsUnlikeAFreshPaint(QWidget& window) {
  QCoreApplication::processEvents();
  // the buffer itself, in device pixels at any ratio (a grab of the screen gives window pixels)
  const auto* buffer = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
  if (buffer == nullptr) return -1;
  const QImage shown = buffer->convertToFormat(QImage::Format_RGB32);
  const QImage fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.size() != fresh.size()) return -1;
  int differ = 0;
  for (int y = 0; y < fresh.height(); ++y) {
    for (int x = 0; x < fresh.width(); ++x) differ += shown.pixel(x, y) != fresh.pixel(x, y);
  }
  return differ;
}

TEST_F(WindowTest, WhatPartialRepaintsShowEqualsAFreshPaint) {
  const struct {
    const char* what;
    std::function<void()> act;
  } steps[] = {
      {"first lines, the paper still growing", [&] { TypeText("12+34="); }},
      {"the paper past the window's top",
       [&] {
         for (int i = 0; i < 5; ++i) TypeText("56*78=");
       }},
      {"rolled back",
       [&] {
         for (int i = 0; i < 5; ++i) Click("cmdvolta");
       }},
      {"brought forward",
       [&] {
         for (int i = 0; i < 2; ++i) Click("cmdavanca");
       }},
      {"a feed after rolling back", [&] { TypeText("9/3="); }},
      {"wide amounts scrolled up by narrow ones", [&] { TypeText("123456789*9=1+2="); }},
      {"the display's figures growing and shrinking",
       [&] {
         TypeText("1234567,8");
         Type(Qt::Key_Backspace, "\b");
       }},
      {"the roller dropped by its timer", [&] { QTest::qWait(150); }},
      {"the cut", [&] { Click("cmdcut"); }},
      {"a line after the cut", [&] { TypeText("7+"); }},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(PixelsUnlikeAFreshPaint(*window), 0) << step.what;
  }
}

}  // namespace
}  // namespace shelltest
