#include "cipher/alphabet.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <utility>

namespace trivelandoram {
namespace {

// The bytes (code page 852) the text entry accepts, and their codes.
const std::map<int, int> kLetters = {
    {0x20, 0},  {0x5F, 0},  {0x61, 1},  {0xA0, 2},  {0x62, 3},  {0x63, 4},  {0x64, 5},
    {0x65, 6},  {0x82, 7},  {0x66, 8},  {0x67, 9},  {0x68, 10}, {0x69, 11}, {0x6A, 12},
    {0x6B, 13}, {0x6C, 14}, {0x6D, 15}, {0x6E, 16}, {0x6F, 17}, {0x94, 18}, {0x70, 19},
    {0x71, 20}, {0x72, 21}, {0x73, 22}, {0x74, 23}, {0x75, 24}, {0x81, 25}, {0x76, 26},
    {0x77, 27}, {0x78, 28}, {0x79, 29}, {0x7A, 30},
};

TEST(CodeOfByte, AcceptsExactlyTheAlphabetOverAllBytes) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto code = codeOfByte(static_cast<unsigned char>(byte));
    const auto expected = kLetters.find(byte);
    if (expected == kLetters.end()) {
      EXPECT_FALSE(code.has_value()) << "byte 0x" << std::hex << byte;
    } else {
      ASSERT_TRUE(code.has_value()) << "byte 0x" << std::hex << byte;
      EXPECT_EQ(*code, expected->second) << "byte 0x" << std::hex << byte;
    }
  }
}

TEST(CodeOfByte, RejectsLookalikes) {
  // Capitals, digits, the accented vowels outside the alphabet (í ó ő ú ű in
  // 852) and á é ö ü as 1250 bytes arriving on the console.
  for (int byte : {0x41, 0x5A, 0x30, 0x39, 0xA1, 0xA2, 0x8B, 0xA3, 0xFB, 0xE1, 0xE9, 0xF6, 0xFC,
                   0x0D, 0x0A, 0x00, 0x7F}) {
    EXPECT_FALSE(codeOfByte(static_cast<unsigned char>(byte)).has_value()) << std::hex << byte;
  }
}

TEST(Glyphs, ConsoleGlyphReadsBackAsItsCode) {
  for (int code = 0; code < kAlphabetSize; ++code) {
    EXPECT_EQ(codeOfByte(ConsoleGlyphs[static_cast<std::size_t>(code)]), code) << code;
  }
}

TEST(Glyphs, TablesDifferOnlyAtTheAccentedLetters) {
  const std::map<int, std::pair<int, int>> accented = {
      {2, {0xA0, 0xE1}}, {7, {0x82, 0xE9}}, {18, {0x94, 0xF6}}, {25, {0x81, 0xFC}}};
  for (int code = 0; code < kAlphabetSize; ++code) {
    const auto at = static_cast<std::size_t>(code);
    const auto found = accented.find(code);
    if (found == accented.end()) {
      EXPECT_EQ(ConsoleGlyphs[at], ReportGlyphs[at]) << code;
    } else {
      EXPECT_EQ(ConsoleGlyphs[at], found->second.first) << code;
      EXPECT_EQ(ReportGlyphs[at], found->second.second) << code;
    }
  }
  EXPECT_EQ(ConsoleGlyphs[0], '_');  // the space letter is never shown as a blank
  EXPECT_EQ(ReportGlyphs[0], '_');
}

}  // namespace
}  // namespace trivelandoram
