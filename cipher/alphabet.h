// The 31-letter alphabet: the code of every letter, which console bytes are
// letters, and the byte that shows each code on the console and in the report.
//
// Codes are positions in the alphabet "_aábcdeéfghijklmnoöpqrstuüvwxyz", where
// "_" is the space letter. Console input and ConsoleGlyphs are code page 852
// bytes; ReportGlyphs are code page 1250 bytes. The two glyph tables differ
// only at the accented letters á, é, ö and ü. The space letter shows as "_"
// on both, so that every letter of a step line is one visible character.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace trivelandoram {

// A letter as its position in the alphabet, 0..30 (0 is the space).
using LetterCode = std::uint8_t;

inline constexpr int kAlphabetSize = 31;

// A byte per code, indexed by LetterCode.
using GlyphTable = std::array<unsigned char, kAlphabetSize>;

// Code page 852 bytes that show each code on the console.
inline constexpr GlyphTable ConsoleGlyphs = {
    0x5F, 0x61, 0xA0, 0x62, 0x63, 0x64, 0x65, 0x82, 0x66, 0x67, 0x68,
    0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x94, 0x70, 0x71, 0x72,
    0x73, 0x74, 0x75, 0x81, 0x76, 0x77, 0x78, 0x79, 0x7A,
};

// Code page 1250 bytes that show each code in the report file.
inline constexpr GlyphTable ReportGlyphs = {
    0x5F, 0x61, 0xE1, 0x62, 0x63, 0x64, 0x65, 0xE9, 0x66, 0x67, 0x68,
    0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0xF6, 0x70, 0x71, 0x72,
    0x73, 0x74, 0x75, 0xFC, 0x76, 0x77, 0x78, 0x79, 0x7A,
};

// The code of a console input byte (code page 852): a blank and "_" are the
// space letter. Gives nothing for every byte that is not a letter.
constexpr std::optional<LetterCode> codeOfByte(unsigned char byte) {
  auto code = [](int value) { return std::optional<LetterCode>(static_cast<LetterCode>(value)); };
  if (byte == 0x20 || byte == 0x5F) return code(0);
  if (byte == 0x61) return code(1);
  if (byte == 0xA0) return code(2);
  if (byte >= 0x62 && byte <= 0x65) return code(byte - 0x5F);
  if (byte == 0x82) return code(7);
  if (byte >= 0x66 && byte <= 0x6F) return code(byte - 0x5E);
  if (byte == 0x94) return code(18);
  if (byte >= 0x70 && byte <= 0x75) return code(byte - 0x5D);
  if (byte == 0x81) return code(25);
  if (byte >= 0x76 && byte <= 0x7A) return code(byte - 0x5C);
  return std::nullopt;
}

}  // namespace trivelandoram
