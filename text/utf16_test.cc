#include "text/utf16.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

namespace trivelandoram {
namespace {

// UTF-16 units written out as numbers, for readable failure messages.
std::string hex(std::u16string_view units) {
  std::string out;
  for (const char16_t unit : units) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(unit));
    out += buffer;
  }
  return out;
}

// Valid UTF-8 and its UTF-16, worked out by hand: both directions must agree.
const std::pair<const char*, std::u16string> kBothWays[] = {
    {"", u""},
    {"abc", u"abc"},
    {"árvíztűrő", u"\u00E1rv\u00EDzt\u0171r\u0151"},
    {"\xE2\x82\xAC", u"\u20AC"},                        // the euro sign, which 852 lacks
    {"\xEF\xBF\xBF", u"\uFFFF"},                        // the last unit that is no surrogate
    {"\xF0\x90\x80\x80", {0xD800, 0xDC00}},             // U+10000, the first pair
    {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},             // U+1F600
    {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},             // U+10FFFF, the last pair
    {"a\xF0\x9F\x98\x80" "b", {u'a', 0xD83D, 0xDE00, u'b'}},
};

TEST(Utf16, ValidTextConvertsBothWays) {
  for (const auto& [utf8, units] : kBothWays) {
    EXPECT_EQ(hex(utf16OfUtf8(utf8)), hex(units)) << utf8;
    EXPECT_EQ(utf8OfUtf16(units), utf8) << hex(units);
  }
}

TEST(Utf16, BrokenUtf8BecomesReplacementCharacters) {
  const char16_t x = kReplacementUnit;
  const std::pair<const char*, std::u16string> cases[] = {
      {"\xC3" "a", {x, u'a'}},            // cut short by a letter
      {"a\xC3", {u'a', x}},               // cut short by the end
      {"\xED\xA0\x80", {x, x, x}},        // a surrogate written as UTF-8: each byte broken
      {"\xC0\xA1", {x, x}},               // overlong
      {"\xF4\x90\x80\x80", {x, x, x, x}},  // past U+10FFFF
  };
  for (const auto& [utf8, units] : cases) EXPECT_EQ(hex(utf16OfUtf8(utf8)), hex(units)) << utf8;
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
  const std::pair<std::u16string, const char*> cases[] = {
      {{0xD83D}, "\xEF\xBF\xBD"},                                  // a first half at the end
      {{0xD83D, u'a'}, "\xEF\xBF\xBD" "a"},                        // a first half before a letter
      {{0xDE00, u'a'}, "\xEF\xBF\xBD" "a"},                        // a second half alone
      {{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},              // halves the wrong way round
      {{0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},  // a first half, then a pair
  };
  for (const auto& [units, utf8] : cases) EXPECT_EQ(utf8OfUtf16(units), utf8) << hex(units);
}

TEST(Utf16, PairsSplitBetweenPiecesStayOneCharacter) {
  const std::u16string text = u"a\U0001F600\U0001F600b\u0151\U0010FFFF";
  const std::string whole = utf8OfUtf16(text);
  ASSERT_EQ(whole, "a\xF0\x9F\x98\x80\xF0\x9F\x98\x80" "b\xC5\x91\xF4\x8F\xBF\xBF");
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    Utf16Decoder decoder;
    std::string out;
    decoder.append(std::u16string_view(text).substr(0, cut), out);
    decoder.append(std::u16string_view(text).substr(cut), out);
    EXPECT_EQ(out, whole) << "cut after unit " << cut;  // nothing held back at the end
    decoder.finish(out);
    EXPECT_EQ(out, whole) << "cut after unit " << cut;
  }
}

TEST(Utf16, DecoderHoldsAFirstHalfUntilItsPartnerOrTheEnd) {
  Utf16Decoder decoder;
  std::string out;
  decoder.append(u"a\xD83D", out);
  EXPECT_EQ(out, "a");  // the first half waits for its partner
  decoder.finish(out);
  EXPECT_EQ(out, "a\xEF\xBF\xBD");
  decoder.finish(out);  // nothing held any more
  EXPECT_EQ(out, "a\xEF\xBF\xBD");
}

TEST(Utf16, Cp852BytesBecomeTheirCharacters) {
  std::u16string units;
  appendAsUtf16("bet\xFBk\x82szlet \xA0\x8B\x94\x81", kCodePage852, units);
  EXPECT_EQ(hex(units), hex(u"betűkészlet áőöü"));
}

TEST(Utf16, EveryCp852ByteAgreesWithItsUtf8AndComesBack) {
  std::string all;
  for (int byte = 1; byte < 0x100; ++byte) all.push_back(static_cast<char>(byte));
  std::u16string units;
  appendAsUtf16(all, kCodePage852, units);
  std::string utf8;
  appendAsUtf8(all, kCodePage852, utf8);
  EXPECT_EQ(hex(units), hex(utf16OfUtf8(utf8)));
  ASSERT_EQ(units.size(), all.size());  // 852 has no character past U+FFFF
  std::string back;
  appendEncoded(utf8OfUtf16(units), kCodePage852, back);
  EXPECT_EQ(back, all);
}

TEST(Utf16, UndefinedBytesOfACodePageBecomeReplacementCharacters) {
  std::u16string units;
  appendAsUtf16("\x80\x81" "a", kCodePage1250, units);  // 1250 leaves 0x81 undefined
  EXPECT_EQ(hex(units), hex(std::u16string{0x20AC, kReplacementUnit, u'a'}));
}

TEST(Utf16, PiecesNeverSplitAPair) {
  const char16_t high = 0xD83D;
  const char16_t low = 0xDE00;
  struct Case {
    std::u16string units;
    std::size_t max;
    std::size_t length;
  };
  const Case cases[] = {
      {u"", 4, 0},
      {u"abc", 4, 3},                      // all of it fits
      {u"abcd", 4, 4},
      {u"abcde", 4, 4},                    // as many as fit
      {{u'a', u'b', u'c', high, low}, 4, 3},  // the pair goes whole into the next piece
      {{u'a', u'b', high, low, u'c'}, 4, 4},  // the pair fits whole
      {{high, low, high, low}, 3, 2},
      {{u'a', u'b', u'c', high, u'd'}, 4, 4},  // a lone first half is cut like any unit
      {{high, low}, 2, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(pieceLength(c.units, c.max), c.length) << hex(c.units) << c.max;
}

}  // namespace
}  // namespace trivelandoram
