#include "text/quoted.h"

#include <cstddef>

#include "text/utf8.h"

namespace trivelandoram {

std::string quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(1, '"');
  const auto escape = [&out](unsigned char byte) {
    static constexpr std::string_view kNamed = "\a\b\t\n\v\f\r";
    static constexpr std::string_view kLetters = "abtnvfr";
    out.push_back('\\');
    if (const auto named = kNamed.find(static_cast<char>(byte)); named != std::string_view::npos) {
      out.push_back(kLetters[named]);
    } else {
      out.push_back('x');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    }
  };
  while (!text.empty()) {
    const Utf8Char c = decodeUtf8(text);
    const auto length = static_cast<std::size_t>(c.length);
    const bool control = c.character < 0x20 || (c.character >= 0x7F && c.character < 0xA0);
    if (!c.valid || control) {
      // U+009B, two bytes, is a terminal's escape introducer as well.
      for (std::size_t i = 0; i < length; ++i) escape(static_cast<unsigned char>(text[i]));
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  out.push_back('"');
  return out;
}

}  // namespace trivelandoram
