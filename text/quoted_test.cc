#include "text/quoted.h"

#include <gtest/gtest.h>

#include <string_view>

namespace trivelandoram {
namespace {

struct QuotedCase {
  std::string_view text;
  std::string_view quoted;
};

TEST(Quoted, IsOneLineThatDrivesNoTerminal) {
  // Controls and bytes that are no UTF-8 are escaped as C and the shell
  // write them; every other character stays as typed.
  const QuotedCase cases[] = {
      {"", "\"\""},
      {"a\nb", "\"a\\nb\""},
      {"a\tb", "\"a\\tb\""},
      {"a\r", "\"a\\r\""},
      {"\x1b[31mRED", "\"\\x1b[31mRED\""},
      {"\a", "\"\\a\""},
      {"\x01\x1f", "\"\\x01\\x1f\""},
      {"x\x7f", "\"x\\x7f\""},
      {"\xff", "\"\\xff\""},
      {"ab\xc3", "\"ab\\xc3\""},             // a character cut short
      {"\xc3\xa1\xa1", "\"á\\xa1\""},         // a continuation byte alone
      {"\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},  // a surrogate is no UTF-8
      {"\xc2\x9b" "1m", "\"\\xc2\\x9b1m\""},  // a C1 control, as its bytes
      {"\xc2\xa0", "\"\xc2\xa0\""},           // the first character past the C1 controls
      {"árvíz", "\"árvíz\""},
      {"€uro😀 \\ \"", "\"€uro😀 \\ \"\""},
  };
  for (const QuotedCase& c : cases) EXPECT_EQ(quoted(c.text), c.quoted) << c.text;
}

}  // namespace
}  // namespace trivelandoram
