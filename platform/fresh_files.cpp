/*
 * Reads a folder entry as a fresh file name of `name` and returns the first of its three digit
 * runs, the writer's process id.
 */
#include <limits>

#include "platform/ports.h"

namespace platform {

std::optional<std::uint32_t> FreshFileWriter(std::string_view entry, std::string_view name) {
  constexpr std::string_view kSuffix = ".part";
  if (!entry.starts_with('.') || !entry.ends_with(kSuffix)) return std::nullopt;
  entry.remove_prefix(1);
  entry.remove_suffix(kSuffix.size());
  if (!entry.starts_with(name) || entry.size() <= name.size() || entry[name.size()] != '.') return std::nullopt;
  entry.remove_prefix(name.size() + 1);
  // three runs of digits, "-" between them: the writer's id, a time, a count
  std::optional<std::uint32_t> writer;
  int runs = 0;
  std::size_t start = 0;
  // Goes up to size() so that the last run is closed at the end of the text.
  for (std::size_t i = 0; i <= entry.size(); ++i) {
    if (i < entry.size() && entry[i] >= '0' && entry[i] <= '9') continue;
    if (i == start || i - start > 19) return std::nullopt;
    if (runs == 0) {
      std::uint64_t value = 0;
      // Stops once the value passes the 32-bit maximum, so at most one extra digit is added and
      // the 64-bit value cannot overflow.
      for (std::size_t k = start; k < i && value <= std::numeric_limits<std::uint32_t>::max(); ++k) {
        value = value * 10 + static_cast<std::uint64_t>(entry[k] - '0');
      }
      if (value == 0 || value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
      writer = static_cast<std::uint32_t>(value);
    }
    ++runs;
    if (i < entry.size() && entry[i] != '-') return std::nullopt;
    start = i + 1;
  }
  return runs == 3 ? writer : std::nullopt;
}

}  // namespace platform
