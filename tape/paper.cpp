#include "tape/paper.h"

namespace tape {

namespace {
constexpr double kScrollStep = 170;  // one click of the scroll buttons
constexpr double kScrollBackLimit = 115;
constexpr double kStartHeight = 350;
constexpr int kLineStepUp = 40;
constexpr int kLineLowest = 3240;
constexpr int kLineHighest = 2880;
}  // namespace

void Paper::AdvancePaper() {
  // A printer prints where it can be seen: a paper rolled back first comes up again, step by
  // step as the forward button would bring it, so the new line appears at the printer and no
  // line is left hidden inside it.
  while (g_.RolledBack > 0) {
    g_.Text1Height += kScrollStep;
    g_.Text1Top -= kScrollStep;
    --g_.RolledBack;
  }
  g_.Image2Top = 2800;
  g_.Image2Left = 1360;
  g_.Timer1Enabled = true;
  ScrollTape();
  g_.Line1Y1 -= kLineStepUp;
  g_.Line1Y2 -= kLineStepUp;
  if (g_.Line1Y2 < kLineHighest) {
    g_.Line1Y1 = kLineLowest;
    g_.Line1Y2 = kLineLowest;
  }
}

void Paper::ScrollTape() {
  g_.Text1Height += kLineTwips;
  g_.Text1Top -= kLineTwips;
  g_.TapeTop = g_.Text1Top;
}

void Paper::Timer1_Timer() {
  g_.Image2Top = 2840;
  g_.Image2Left = 1320;
  g_.Timer1Enabled = false;
}

void Paper::cmdvolta_Click() {
  if (g_.Text1Top <= kScrollBackLimit) {
    g_.Text1Height -= kScrollStep;
    g_.Text1Top += kScrollStep;
    ++g_.RolledBack;
  }
}

void Paper::cmdavanca_Click() {
  // The button compared the latest feed's top at single precision, which holds every top of a
  // tape shorter than about 93,000 lines exactly. Past that it rounds, and on a long enough tape
  // it would let the paper climb above the latest feed, so the comparison here is exact.
  if (g_.TapeTop < g_.Text1Top && g_.Text1Height > kStartHeight) {
    g_.Text1Height += kScrollStep;
    g_.Text1Top -= kScrollStep;
    if (g_.RolledBack > 0) --g_.RolledBack;
  }
}

void Paper::Cut() {
  g_.Text1Height = 170;
  g_.Text1Top = 2325;
  g_.RolledBack = 0;
}

}  // namespace tape
