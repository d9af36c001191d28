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
    {"BlanksRound", kCopiedText, " \t1.234,50\r\n\u00A0", "1.234,50"},
    {"BlanksAlone", kCopiedText, " \r\n", ""},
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
  EXPECT_EQ(system->Port().GetText(1000), c.read);
}

// A paste reads no more than it asks for: the text past the blanks is cut after the limit, a
// surrogate pair kept whole, and blanks within the cut part kept (they tell the text goes on).
TEST(ClipboardLimit, APasteReadsNoMoreThanItsLimit) {
  const std::unique_ptr<ClipboardSystem> system = MakeClipboardSystem();
  const std::string digits(4 << 20, '7');
  const struct {
    std::string text;
    std::size_t limit;
    std::string read;
  } rows[] = {
      {"  " + digits + "\r\n", 5, "77777"},
      {"\n12 " + std::string(1 << 20, ' ') + "3", 4, "12  "},
      {"12 " + std::string(1 << 20, ' '), 4, "12"},
      {"12\U0001F600\U0001F600", 3, "12\U0001F600"},
      {"12,50", 5, "12,50"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.read);
    ASSERT_TRUE(system->Port().SetText(row.text));
    EXPECT_EQ(system->Port().GetText(row.limit), row.read);
  }
}

}  // namespace testsupport
