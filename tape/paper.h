#pragma once

namespace tape {

/// The paper one printed line takes, in twips.
inline constexpr double kLineTwips = 180;

/// Where the paper, the roller and the roller's line stand, in twips from the window's top-left
/// corner; the window places its widgets from these numbers.
struct PaperGeometry {
  double Text1Top = 2155;    ///< top edge of the paper (may lie above the window)
  double Text1Height = 350;  ///< the paper's bottom edge is Top + Height
  int Image2Left = 1320;     ///< the roller picture
  int Image2Top = 2835;
  int Line1Y1 = 3240;  ///< the dark line across the roller
  int Line1Y2 = 3240;
  bool Timer1Enabled = false;  ///< the 100 ms one-shot timer that drops the roller
  double TapeTop = 0;          ///< Text1Top right after the latest feed
  int RolledBack = 0;          ///< roll-back steps not yet brought up again
  bool operator==(const PaperGeometry&) const = default;
};

/// The paper strip's movements: feed, roll back, bring forward, cut, and the roller timer.
class Paper {
 public:
  const PaperGeometry& geometry() const { return g_; }

  /// One paper feed with its animation: brings a rolled-back paper up again, raises the
  /// roller, enables the timer, grows the paper by one line and steps the roller line.
  void AdvancePaper();
  /// Grows the paper by one line (180 twips) at its top and records TapeTop.
  void ScrollTape();
  /// The timer's tick: lowers the roller and disables the timer.
  void Timer1_Timer();
  /// Rolls the paper back by 170 twips while its top edge is at 115 or above the window top.
  void cmdvolta_Click();
  /// Brings the paper up by 170 twips, never above the latest feed's position.
  void cmdavanca_Click();
  /// Makes the paper the short empty strip of a cut (Top 2325, Height 170) and forgets any
  /// roll-back.
  void Cut();

 private:
  PaperGeometry g_;
};

}  // namespace tape
