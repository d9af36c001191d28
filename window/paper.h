#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tape/paper.h"
#include "window/controls.h"
#include "window/geometry.h"

namespace windowdef {

/// One printed line on the paper in pixels: the tape's line of paper at 96 dots per inch.
inline constexpr int kPaperLinePixels = static_cast<int>(tape::kLineTwips / kTwipsPerPixel);
static_assert(kPaperLinePixels * kTwipsPerPixel == tape::kLineTwips);
/// The paper's face, the ink of its lines and the ink of a line whose amount is negative (the red
/// half of a printing calculator's two-colour ribbon), as 0xRRGGBB.
inline constexpr std::uint32_t kPaperColour = 0xF1F1F1;
inline constexpr std::uint32_t kPaperInk = 0x262430;
inline constexpr std::uint32_t kPaperNegativeInk = 0xC8102E;

/// Where each printed line of the tape text starts. The tape text has CR LF before every line,
/// so line 0 is the empty line it starts with. The index reads only what was appended since the
/// last look, and starts again after a cut.
class PaperLines {
 public:
  /// Takes in the lines appended to `text` since the last call; returns true when it started
  /// again (another cut count, or a text shorter than the one seen).
  bool Take(std::string_view text, std::uint64_t cuts);
  /// Returns the number of lines taken in, the empty first line included.
  std::size_t count() const { return starts_.size(); }
  /// Returns the cut count the lines belong to.
  std::uint64_t cuts() const { return cuts_; }
  /// Returns line k of `text` (the text last taken in) without its line break, or an empty text
  /// past the last line.
  std::string_view Line(std::string_view text, std::size_t k) const;

 private:
  std::vector<std::size_t> starts_{0};  // byte offset of each line's first character
  std::size_t seen_ = 0;                // bytes of the text already looked at
  std::uint64_t cuts_ = 0;
};

/// Returns the printed lines of a whole tape text, without the empty line it starts with.
std::vector<std::string_view> PrintedLines(std::string_view text);

/// A run of lines: first, and one past the last.
struct LineSpan {
  std::size_t first = 0;
  std::size_t end = 0;
  bool operator==(const LineSpan&) const = default;
};

/// Where the paper stands: its whole strip, which may reach far above the window, and the part
/// of it inside the window, which is all a front end shows.
struct PaperPlace {
  std::int64_t top = 0;     ///< the paper's top edge in window pixels
  std::int64_t bottom = 0;  ///< just below its bottom edge
  Rect strip;               ///< the part inside the client area; empty when none is

  /// Returns the row line k starts on, in the strip's pixels (negative above the strip).
  std::int64_t LineTop(std::size_t k) const { return top - strip.y + static_cast<std::int64_t>(k) * kPaperLinePixels; }
  /// Returns the lines, of the first `count`, that meet the strip's rows [from, to).
  LineSpan LinesMeeting(int from, int to, std::size_t count) const;
  bool operator==(const PaperPlace&) const = default;
};

/// Places the paper of the given geometry in the window, clipped to the client area.
PaperPlace PlacePaper(const tape::PaperGeometry& g);

/// Counts the mouse wheel's turn over the paper in whole notches. A fine-stepping wheel sends a
/// notch in parts, and a turn the other way starts a new notch.
class WheelNotches {
 public:
  /// A notch, in the units both toolkits report a turn in (eighths of a degree).
  static constexpr int kNotch = 120;

  /// What a turn does: `count` clicks of `arrow` (none when count is 0).
  struct Clicks {
    const ControlDef* arrow = nullptr;
    int count = 0;
  };
  /// Adds a turn (positive away from the user) and returns the notches it completes: away from
  /// the user the wheel rolls the paper back (cmdvolta), towards the user forward (cmdavanca),
  /// as a document scrolls.
  Clicks Turn(int turned);

 private:
  int turned_ = 0;  // towards the next notch
};

}  // namespace windowdef
