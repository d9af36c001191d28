// What a copy and a paste must find on every platform's clipboard, as a table of cases run
// against the platform's real clipboard port. A test program runs it by compiling
// clipboard_contract.cpp, defining MakeClipboardSystem and instantiating the suite:
//   INSTANTIATE_TEST_SUITE_P(MyClipboard, ClipboardContract,
//                            testing::ValuesIn(testsupport::kClipboardCases), testsupport::ClipboardCaseName);
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ports.h"

namespace testsupport {

/// What is put on the clipboard before the port reads it.
enum class ClipboardHolds {
  kCopiedText,  ///< the case's text, put there by the port
  kNothing,     ///< nothing at all
  kNonText,     ///< data of a format that is no text
};

/// One clipboard case: what it holds, then what the port reads.
struct ClipboardCase {
  const char* name;
  ClipboardHolds holds;
  std::string text;
  std::optional<std::string> read;
};

/// Every case, for INSTANTIATE_TEST_SUITE_P.
extern const std::vector<ClipboardCase> kClipboardCases;

/// Names a case's test after the case.
std::string ClipboardCaseName(const testing::TestParamInfo<ClipboardCase>& info);
void PrintTo(const ClipboardCase& c, std::ostream* out);

/// The system clipboard, seen both through the platform's port and directly.
class ClipboardSystem {
 public:
  virtual ~ClipboardSystem() = default;
  /// The platform's real clipboard port.
  virtual platform::ClipboardPort& Port() = 0;
  /// Returns the text the clipboard holds as other programs read it, in UTF-8; nothing when it
  /// holds no text.
  virtual std::optional<std::string> Text() = 0;
  /// Empties the clipboard.
  virtual void Empty() = 0;
  /// Puts data of a format that is no text on the clipboard, alone.
  virtual void PutNonText() = 0;
};

/// The platform's clipboard; each test program that runs the contract defines it.
std::unique_ptr<ClipboardSystem> MakeClipboardSystem();

class ClipboardContract : public testing::TestWithParam<ClipboardCase> {};

}  // namespace testsupport
