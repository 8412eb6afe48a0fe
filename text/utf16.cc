#include "text/utf16.h"

#include <cassert>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace trivelandoram {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

char32_t combine(char16_t high, char16_t low) {
  return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
}

}  // namespace

void appendUtf16(char32_t character, std::u16string& out) {
  assert(character <= 0x10FFFF && !(character >= 0xD800 && character <= 0xDFFF));
  if (character < 0x10000) {
    out.push_back(static_cast<char16_t>(character));
    return;
  }
  const char32_t offset = character - 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
}

void appendUtf8AsUtf16(std::string_view utf8, std::u16string& out) {
  while (!utf8.empty()) {
    const Utf8Char c = decodeUtf8(utf8);
    appendUtf16(c.valid ? c.character : kReplacement, out);
    utf8.remove_prefix(static_cast<std::size_t>(c.length));
  }
}

std::u16string utf16OfUtf8(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  appendUtf8AsUtf16(utf8, out);
  return out;
}

void appendAsUtf16(std::string_view bytes, const CodePage& page, std::u16string& out) {
  out.reserve(out.size() + bytes.size());
  for (const char b : bytes) appendUtf16(characterOf(static_cast<unsigned char>(b), page), out);
}

void Utf16Decoder::append(std::u16string_view units, std::string& out) {
  for (const char16_t unit : units) {
    if (held_ != 0) {
      const char16_t high = held_;
      held_ = 0;
      if (isLowSurrogate(unit)) {
        appendUtf8(combine(high, unit), out);
        continue;
      }
      appendUtf8(kReplacement, out);  // the high surrogate had no partner
    }
    if (isHighSurrogate(unit)) {
      held_ = unit;  // its partner is the next unit, perhaps of the next piece
    } else if (isLowSurrogate(unit)) {
      appendUtf8(kReplacement, out);
    } else {
      appendUtf8(unit, out);
    }
  }
}

void Utf16Decoder::finish(std::string& out) {
  if (held_ == 0) return;
  held_ = 0;
  appendUtf8(kReplacement, out);
}

std::string utf8OfUtf16(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  Utf16Decoder decoder;
  decoder.append(units, out);
  decoder.finish(out);
  return out;
}

std::size_t pieceLength(std::u16string_view units, std::size_t max) {
  assert(max >= 2);
  if (units.size() <= max) return units.size();
  // Units past `max` stay for the next piece; a pair's first half goes with them.
  return isHighSurrogate(units[max - 1]) && isLowSurrogate(units[max]) ? max - 1 : max;
}

}  // namespace trivelandoram
