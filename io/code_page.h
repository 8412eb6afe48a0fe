// The two single-byte code pages of the program: 852, the Central European
// console code page, and 1250, the Central European Windows code page of the
// report file.
//
// Both agree with ASCII on 0x00..0x7F. Each table lists the Unicode character
// of the bytes 0x80..0xFF in order; 0 marks a byte that 1250 leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98). 852 fills its upper half with the accented
// letters of the region and box-drawing characters; 1250 follows Latin-2 with
// typographic punctuation in 0x80..0x9F.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace trivelandoram {

struct CodePage {
  std::array<char32_t, 128> upper;  // the character of byte 0x80 + i
};

extern const CodePage kCodePage852;
extern const CodePage kCodePage1250;

// The character of `byte` in `page`; U+FFFD for a byte the page leaves
// undefined.
constexpr char32_t characterOf(unsigned char byte, const CodePage& page) {
  if (byte < 0x80) return byte;
  const char32_t c = page.upper[byte - 0x80];
  return c == 0 ? 0xFFFD : c;
}

// The byte of `character` in `page`, if the page has it.
std::optional<unsigned char> byteOf(char32_t character, const CodePage& page);

// Appends the UTF-8 form of `character`.
void appendUtf8(char32_t character, std::string& out);

// Appends `utf8` (valid UTF-8 whose every character the page has) encoded in
// `page`; a character the page lacks becomes "?".
void appendEncoded(std::string_view utf8, const CodePage& page, std::string& out);

// `utf8` as a console stream takes it: as it is where the stream is UTF-8,
// else in 852 ("?" for what 852 lacks).
std::string consoleText(std::string_view utf8, bool utf8_stream);

// Appends `bytes` of `page` as UTF-8; an undefined byte becomes U+FFFD.
void appendAsUtf8(std::string_view bytes, const CodePage& page, std::string& out);

// A UTF-8 character as read from a byte stream: its code point and length.
struct Utf8Char {
  char32_t character = 0;  // U+FFFD when the sequence is broken
  int length = 1;          // bytes taken; a broken sequence takes its first byte
  bool valid = false;
};

// Decodes the character at the start of `bytes` (not empty). Overlong forms,
// surrogates, values past U+10FFFF and missing continuation bytes are broken.
Utf8Char decodeUtf8(std::string_view bytes);

// How many bytes a UTF-8 sequence with this lead byte claims (1 for ASCII and
// for bytes that cannot lead).
int utf8Length(unsigned char lead);

}  // namespace trivelandoram
