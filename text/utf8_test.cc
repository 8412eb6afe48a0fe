#include "text/utf8.h"

#include <gtest/gtest.h>

namespace trivelandoram {
namespace {

struct Utf8Case {
  const char* bytes;
  char32_t character;
  int length;
  bool valid;
};

TEST(DecodeUtf8, ValidAndBrokenSequences) {
  const Utf8Case cases[] = {
      {"a", U'a', 1, true},
      {"\xC3\xA1", U'á', 2, true},
      {"\xC5\xB1", U'ű', 2, true},
      {"\xE2\x94\x80", 0x2500, 3, true},
      {"\xF0\x9F\x98\x80", 0x1F600, 4, true},
      {"\xC3", 0xFFFD, 1, false},              // cut short
      {"\xC3" "a", 0xFFFD, 1, false},          // no continuation
      {"\xA1", 0xFFFD, 1, false},              // a continuation byte alone
      {"\xC0\x80", 0xFFFD, 1, false},          // overlong NUL
      {"\xE0\x80\xAF", 0xFFFD, 1, false},      // overlong "/"
      {"\xE0\x83\xA1", 0xFFFD, 1, false},      // overlong á
      {"\xE0\x9F\xBF", 0xFFFD, 1, false},      // overlong, just below U+0800
      {"\xE0\xA0\x80", 0x0800, 3, true},       // the smallest of three bytes
      {"\xF0\x8F\xBF\xBF", 0xFFFD, 1, false},  // overlong, just below U+10000
      {"\xF0\x90\x80\x80", 0x10000, 4, true},  // the smallest of four bytes
      {"\xED\xA0\x80", 0xFFFD, 1, false},      // a surrogate
      {"\xF4\x90\x80\x80", 0xFFFD, 1, false},  // past U+10FFFF
      {"\xFF", 0xFFFD, 1, false},
  };
  for (const Utf8Case& c : cases) {
    const Utf8Char decoded = decodeUtf8(c.bytes);
    EXPECT_EQ(decoded.character, c.character) << c.bytes;
    EXPECT_EQ(decoded.length, c.length) << c.bytes;
    EXPECT_EQ(decoded.valid, c.valid) << c.bytes;
  }
}

}  // namespace
}  // namespace trivelandoram
