// UTF-16, the encoding of the Windows console's wide calls and of Windows
// file names, against the program's own encodings: 852 bytes and UTF-8.
// Portable: only the Windows binding talks to a console in it.
//
// A character past U+FFFF takes two units, a surrogate pair. A surrogate
// without its partner (a lone surrogate) is no character: it becomes U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/code_page.h"

namespace trivelandoram {

inline constexpr char16_t kReplacementUnit = 0xFFFD;

constexpr bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Appends the UTF-16 form of `character`. `character` is a Unicode scalar
// value (at most U+10FFFF, no surrogate); asserted.
void appendUtf16(char32_t character, std::u16string& out);

// Appends the UTF-16 form of `utf8`; each broken sequence (as decodeUtf8()
// finds them) becomes U+FFFD. Cannot fail.
void appendUtf8AsUtf16(std::string_view utf8, std::u16string& out);

// The UTF-16 form of `utf8`, as appendUtf8AsUtf16() makes it.
std::u16string utf16OfUtf8(std::string_view utf8);

// Appends `bytes` of `page` as UTF-16; an undefined byte becomes U+FFFD.
// Cannot fail.
void appendAsUtf16(std::string_view bytes, const CodePage& page, std::u16string& out);

// UTF-16 that arrives in pieces, turned into UTF-8: a surrogate pair split
// between two pieces is still one character. Cannot fail; lone surrogates
// become U+FFFD.
class Utf16Decoder {
 public:
  // Appends the UTF-8 form of `units`. A high surrogate at the end of
  // `units` is held back for the next piece.
  void append(std::u16string_view units, std::string& out);
  // Appends U+FFFD for a held-back high surrogate, if there is one: nothing
  // more will follow it.
  void finish(std::string& out);

 private:
  char16_t held_ = 0;  // a high surrogate waiting for its partner
};

// The UTF-8 form of `units`, lone surrogates as U+FFFD.
std::string utf8OfUtf16(std::u16string_view units);

// How many units of `units` go into the next piece of at most `max` units:
// as many as fit, but never the first half of a surrogate pair without its
// second. `max` is at least 2 (asserted), so a piece always makes progress.
std::size_t pieceLength(std::u16string_view units, std::size_t max);

}  // namespace trivelandoram
