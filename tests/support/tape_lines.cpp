/*
 * Splits tape text into its printed lines for tests and refuses a non-empty text that lacks the
 * leading line break every printed line begins with.
 */
#include "tests/support/tape_lines.h"

#include <stdexcept>

#include "window/paper.h"

namespace testsupport {

std::vector<std::string> TapeLines(const std::string& text) {
  if (!text.empty() && !text.starts_with("\r\n")) throw std::logic_error("tape text must begin with a line break");
  std::vector<std::string> lines;
  for (std::string_view line : windowdef::PrintedLines(text)) lines.emplace_back(line);
  return lines;
}

}  // namespace testsupport
