#pragma once

#include <string>
#include <vector>

namespace testsupport {

/// Splits a tape text into its printed lines, without the empty first line. Throws
/// std::logic_error for a non-empty text that does not begin with a line break.
std::vector<std::string> TapeLines(const std::string& text);

}  // namespace testsupport
