#include "tests/support/tape_lines.h"

#include <stdexcept>

namespace testsupport {

std::vector<std::string> TapeLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  if (!text.starts_with("\r\n")) throw std::logic_error("tape text must begin with a line break");
  std::size_t start = 2;
  while (true) {
    const std::size_t next = text.find("\r\n", start);
    lines.push_back(text.substr(start, next == std::string::npos ? next : next - start));
    if (next == std::string::npos) break;
    start = next + 2;
  }
  return lines;
}

}  // namespace testsupport
