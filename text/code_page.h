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
#include <cstddef>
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
  const char32_t c = page.upper[static_cast<std::size_t>(byte - 0x80)];
  return c == 0 ? 0xFFFD : c;
}

// The byte of `character` in `page`, if the page has it.
std::optional<unsigned char> byteOf(char32_t character, const CodePage& page);

// Appends `utf8` (valid UTF-8 whose every character the page has) encoded in
// `page`; a character the page lacks becomes "?".
void appendEncoded(std::string_view utf8, const CodePage& page, std::string& out);

// Appends `bytes` of `page` as UTF-8; an undefined byte becomes U+FFFD.
void appendAsUtf8(std::string_view bytes, const CodePage& page, std::string& out);

}  // namespace trivelandoram
