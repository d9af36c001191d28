#include "window/paper.h"

#include <algorithm>

#include "window/moving_parts.h"

namespace windowdef {
namespace {

constexpr std::string_view kBreak = "\r\n";

// Rounds a quotient down, as a row above the strip needs.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

}  // namespace

bool PaperLines::Take(std::string_view text, std::uint64_t cuts) {
  bool restarted = false;
  if (cuts != cuts_ || text.size() < seen_) {
    // a cut gives the memory of a long tape's index back
    std::vector<std::size_t>{0}.swap(starts_);
    seen_ = 0;
    cuts_ = cuts;
    restarted = true;
  }
  // one byte back, in case the last look ended between a CR and its LF
  for (std::size_t at = text.find(kBreak, seen_ > 0 ? seen_ - 1 : 0); at != std::string_view::npos;
       at = text.find(kBreak, at + kBreak.size())) {
    starts_.push_back(at + kBreak.size());
  }
  seen_ = text.size();
  return restarted;
}

std::string_view PaperLines::Line(std::string_view text, std::size_t k) const {
  if (k >= starts_.size()) return {};
  const std::size_t begin = std::min(starts_[k], text.size());
  const std::size_t end = k + 1 < starts_.size() ? starts_[k + 1] - kBreak.size() : text.size();
  return text.substr(begin, std::max(end, begin) - begin);
}

std::vector<std::string_view> PrintedLines(std::string_view text) {
  PaperLines index;
  index.Take(text, 0);
  std::vector<std::string_view> lines;
  lines.reserve(index.count() - 1);
  for (std::size_t k = 1; k < index.count(); ++k) lines.push_back(index.Line(text, k));
  return lines;
}

LineSpan PaperPlace::LinesMeeting(int from, int to, std::size_t count) const {
  if (to <= from || count == 0) return {};
  const std::int64_t offset = LineTop(0);
  const std::int64_t first = std::max<std::int64_t>(0, FloorDiv(from - offset, kPaperLinePixels));
  const std::int64_t end =
      std::min<std::int64_t>(static_cast<std::int64_t>(count), FloorDiv(to - 1 - offset, kPaperLinePixels) + 1);
  if (end <= first) return {};
  return {static_cast<std::size_t>(first), static_cast<std::size_t>(end)};
}

PaperPlace PlacePaper(const tape::PaperGeometry& g) {
  const PaperEdges edges = PaperEdgesAt(g);
  const Rect column = PaperColumn();
  // The strip is clipped to the client area, the window the paper lies in. (The paper's bottom
  // edge stays above the keys, so the clip at the bottom never acts.)
  const std::int64_t top = std::clamp<std::int64_t>(edges.top, 0, kClientHeight);
  const std::int64_t bottom = std::clamp<std::int64_t>(edges.bottom, top, kClientHeight);
  return {edges.top, edges.bottom, Rect{column.x, static_cast<int>(top), column.width, static_cast<int>(bottom - top)}};
}

WheelNotches::Clicks WheelNotches::Turn(int turned) {
  if (turned == 0) return {};
  if ((turned > 0) != (turned_ > 0)) turned_ = 0;
  turned_ += turned;
  const int notches = turned_ / kNotch;
  turned_ -= notches * kNotch;
  if (notches == 0) return {};
  static const ControlDef* const back = &Row(ControlId::cmdvolta);
  static const ControlDef* const forward = &Row(ControlId::cmdavanca);
  return {notches > 0 ? back : forward, notches > 0 ? notches : -notches};
}

}  // namespace windowdef
