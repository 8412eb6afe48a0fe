#include "text/quoted.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "text/utf8.h"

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
      {"\xc2\xa1", "\"\xc2\xa1\""},           // the first character past the C1 controls and the no-break space
      {"árvíz", "\"árvíz\""},
      {"€uro😀 \\ \"", "\"€uro😀 \\ \"\""},
  };
  for (const QuotedCase& c : cases) EXPECT_EQ(quoted(c.text), c.quoted) << c.text;
}

TEST(Quoted, EscapesEveryControlOfC0AndC1AndDel) {
  // The whole table, as C writes each: the seven with a letter of their
  // own, the rest in hex; a C1 control (U+0080 to U+009F) as its two UTF-8
  // bytes, for a terminal may take either byte as a control.
  struct ControlCase {
    char32_t character;
    std::string_view escaped;
  };
  const ControlCase cases[] = {
      {0x00, "\\x00"}, {0x01, "\\x01"}, {0x02, "\\x02"}, {0x03, "\\x03"}, {0x04, "\\x04"}, {0x05, "\\x05"},
      {0x06, "\\x06"}, {0x07, "\\a"},   {0x08, "\\b"},   {0x09, "\\t"},   {0x0A, "\\n"},   {0x0B, "\\v"},
      {0x0C, "\\f"},   {0x0D, "\\r"},   {0x0E, "\\x0e"}, {0x0F, "\\x0f"}, {0x10, "\\x10"}, {0x11, "\\x11"},
      {0x12, "\\x12"}, {0x13, "\\x13"}, {0x14, "\\x14"}, {0x15, "\\x15"}, {0x16, "\\x16"}, {0x17, "\\x17"},
      {0x18, "\\x18"}, {0x19, "\\x19"}, {0x1A, "\\x1a"}, {0x1B, "\\x1b"}, {0x1C, "\\x1c"}, {0x1D, "\\x1d"},
      {0x1E, "\\x1e"}, {0x1F, "\\x1f"}, {0x7F, "\\x7f"},
      {0x80, "\\xc2\\x80"}, {0x81, "\\xc2\\x81"}, {0x82, "\\xc2\\x82"}, {0x83, "\\xc2\\x83"},
      {0x84, "\\xc2\\x84"}, {0x85, "\\xc2\\x85"}, {0x86, "\\xc2\\x86"}, {0x87, "\\xc2\\x87"},
      {0x88, "\\xc2\\x88"}, {0x89, "\\xc2\\x89"}, {0x8A, "\\xc2\\x8a"}, {0x8B, "\\xc2\\x8b"},
      {0x8C, "\\xc2\\x8c"}, {0x8D, "\\xc2\\x8d"}, {0x8E, "\\xc2\\x8e"}, {0x8F, "\\xc2\\x8f"},
      {0x90, "\\xc2\\x90"}, {0x91, "\\xc2\\x91"}, {0x92, "\\xc2\\x92"}, {0x93, "\\xc2\\x93"},
      {0x94, "\\xc2\\x94"}, {0x95, "\\xc2\\x95"}, {0x96, "\\xc2\\x96"}, {0x97, "\\xc2\\x97"},
      {0x98, "\\xc2\\x98"}, {0x99, "\\xc2\\x99"}, {0x9A, "\\xc2\\x9a"}, {0x9B, "\\xc2\\x9b"},
      {0x9C, "\\xc2\\x9c"}, {0x9D, "\\xc2\\x9d"}, {0x9E, "\\xc2\\x9e"}, {0x9F, "\\xc2\\x9f"},
  };
  // Every control once, in order, and nothing else.
  static_assert(std::size(cases) == 0x20 + 1 + 0x20);
  for (std::size_t i = 1; i < std::size(cases); ++i) EXPECT_LT(cases[i - 1].character, cases[i].character);
  for (const ControlCase& c : cases) {
    std::string text = "<";
    appendUtf8(c.character, text);
    text += ">";
    // Qualified: for a std::string, lookup would find std::quoted as well.
    EXPECT_EQ(trivelandoram::quoted(text), "\"<" + std::string(c.escaped) + ">\"")
        << "U+" << std::hex << std::uint32_t{c.character};
  }
  // The characters at each edge of the table stay as typed.
  for (const char32_t kept : {char32_t{0x20}, char32_t{0x7E}, char32_t{0xA1}}) {
    std::string text;
    appendUtf8(kept, text);
    EXPECT_EQ(trivelandoram::quoted(text), "\"" + text + "\"") << "U+" << std::hex << std::uint32_t{kept};
  }
}

TEST(Quoted, NamesTheCodePointOfEveryCharacterThatWouldHide) {
  // A character that shows no mark, sits on the quote mark or turns the
  // rest of the line around is named by its code point; its neighbours in
  // the table of characters stay as typed.
  struct HiddenCase {
    char32_t character;
    std::string_view shown;  // empty: as typed
  };
  const HiddenCase cases[] = {
      // Spaces: only U+0020 is itself.
      {0x0020, ""},
      {0x00A0, "\\u{00A0}"},  // no-break space
      {0x1680, "\\u{1680}"},  // ogham space mark
      {0x2000, "\\u{2000}"},
      {0x200A, "\\u{200A}"},  // hair space
      {0x202F, "\\u{202F}"},  // narrow no-break space
      {0x205F, "\\u{205F}"},
      {0x3000, "\\u{3000}"},  // ideographic space
      {0x2028, "\\u{2028}"},  // line separator
      {0x2029, "\\u{2029}"},  // paragraph separator
      // Format characters: zero-width ones, the byte order mark, a soft hyphen.
      {0x00AD, "\\u{00AD}"},
      {0x200B, "\\u{200B}"},
      {0x200D, "\\u{200D}"},
      {0x2060, "\\u{2060}"},
      {0xFEFF, "\\u{FEFF}"},
      {0x110BD, "\\u{110BD}"},
      // Direction controls.
      {0x061C, "\\u{061C}"},
      {0x200E, "\\u{200E}"},
      {0x200F, "\\u{200F}"},
      {0x202A, "\\u{202A}"},
      {0x202E, "\\u{202E}"},
      {0x2066, "\\u{2066}"},
      {0x2069, "\\u{2069}"},
      // Marks, which would sit on the quote mark.
      {0x02FF, ""},
      {0x0300, "\\u{0300}"},  // combining grave accent
      {0x0301, "\\u{0301}"},
      {0x036F, "\\u{036F}"},
      {0x0370, ""},
      {0x0489, "\\u{0489}"},  // an enclosing mark
      {0x0903, "\\u{0903}"},  // a spacing mark
      {0x20DD, "\\u{20DD}"},  // combining enclosing circle
      {0xFE20, "\\u{FE20}"},
      {0x1D165, "\\u{1D165}"},
      // Other default-ignorables: variation selectors, fillers, tags.
      {0x034F, "\\u{034F}"},
      {0x180B, "\\u{180B}"},
      {0x3164, "\\u{3164}"},
      {0xFE00, "\\u{FE00}"},
      {0xFE0F, "\\u{FE0F}"},
      {0xFFA0, "\\u{FFA0}"},
      {0xE0001, "\\u{E0001}"},
      {0xE0100, "\\u{E0100}"},
      {0xE0FFF, "\\u{E0FFF}"},
      // Letters and signs with a mark of their own stay.
      {0x00E1, ""},
      {0x0151, ""},
      {0x2011, ""},  // non-breaking hyphen: it shows
      {0x20AC, ""},
      {0xFFFD, ""},
      {0x1F600, ""},
      {0x10FFFF, ""},
  };
  for (const HiddenCase& c : cases) {
    std::string character;
    appendUtf8(c.character, character);
    const std::string shown = c.shown.empty() ? character : std::string(c.shown);
    EXPECT_EQ(trivelandoram::quoted("a" + character + "b"), "\"a" + shown + "b\"")
        << "U+" << std::hex << std::uint32_t{c.character};
  }
  // A mark after the text's last letter is named, and so no closing quote
  // mark carries it; a hidden one beside a control is named beside its escape.
  EXPECT_EQ(trivelandoram::quoted("e\xcc\x81"), "\"e\\u{0301}\"");
  EXPECT_EQ(trivelandoram::quoted("\n\xe2\x80\xae!"), "\"\\n\\u{202E}!\"");
}

}  // namespace
}  // namespace trivelandoram
