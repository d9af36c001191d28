#pragma once

#include <stdexcept>
#include <string>

namespace numbers {

/// The one failure the calculator raises: an unreadable number, an arithmetic overflow, a tape
/// line longer than the paper, a 16-bit count past its range. Every key handler catches it at
/// its edge and shows "error"; nothing else uses exceptions for control flow.
class CalcFailure : public std::runtime_error {
 public:
  explicit CalcFailure(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace numbers
