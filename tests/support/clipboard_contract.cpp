#include "tests/support/clipboard_contract.h"

namespace testsupport {

using enum ClipboardHolds;

// name, what the clipboard holds, the text copied; what a paste reads
const std::vector<ClipboardCase> kClipboardCases = {
    {"Display", kCopiedText, "0.", "0."},
    {"GroupedAmount", kCopiedText, "1.234,50", "1.234,50"},
    {"NarrowNoBreakSpace", kCopiedText, "1\u202F234,50", "1\u202F234,50"},
    {"RightSingleQuotationMark", kCopiedText, "1\u2019234.50", "1\u2019234.50"},
    {"ArabicMarks", kCopiedText, "1\u066C234\u066B50", "1\u066C234\u066B50"},
    {"Error", kCopiedText, "error", "error"},
    {"EmptyClipboard", kNothing, "", ""},
    {"NoText", kNonText, "", std::nullopt},
};

std::string ClipboardCaseName(const testing::TestParamInfo<ClipboardCase>& info) { return info.param.name; }

void PrintTo(const ClipboardCase& c, std::ostream* out) { *out << c.name; }

TEST_P(ClipboardContract, APasteReadsWhatACopyPutThere) {
  const ClipboardCase& c = GetParam();
  const std::unique_ptr<ClipboardSystem> system = MakeClipboardSystem();
  switch (c.holds) {
    case kCopiedText:
      ASSERT_TRUE(system->Port().SetText(c.text));
      EXPECT_EQ(system->Text(), c.text) << "other programs read another text";
      break;
    case kNothing:
      ASSERT_TRUE(system->Port().SetText("old"));
      system->Empty();
      break;
    case kNonText:
      ASSERT_TRUE(system->Port().SetText("old"));
      system->PutNonText();
      break;
  }
  EXPECT_EQ(system->Port().GetText(), c.read);
}

}  // namespace testsupport
