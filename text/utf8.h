// UTF-8, the encoding of every fixed text in the source, of messages, and of
// a UTF-8 terminal's stream.
#pragma once

#include <string>
#include <string_view>

namespace trivelandoram {

// Appends the UTF-8 form of `character` (a Unicode scalar value).
void appendUtf8(char32_t character, std::string& out);

// A UTF-8 character as read from a byte stream: its code point and length.
struct Utf8Char {
  char32_t character = 0;  // U+FFFD when the sequence is broken
  int length = 1;          // bytes taken; a broken sequence takes its first byte
  bool valid = false;
};

// Decodes the character at the start of `bytes` (not empty; asserted).
// Overlong forms, surrogates, values past U+10FFFF and missing continuation
// bytes are broken, never an error.
Utf8Char decodeUtf8(std::string_view bytes);

// How many bytes a UTF-8 sequence with this lead byte claims (1 for ASCII and
// for bytes that cannot lead).
int utf8Length(unsigned char lead);

}  // namespace trivelandoram
