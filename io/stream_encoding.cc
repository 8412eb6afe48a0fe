#include "io/stream_encoding.h"

#include "text/code_page.h"

namespace trivelandoram {

StreamEncoding streamEncoding(EncodingChoice choice, const StreamFacts& facts) {
  using Kind = StreamFacts::Kind;
  if (choice == EncodingChoice::kCp852) return StreamEncoding::kCp852;
  if (facts.kind == Kind::kWideConsole) return StreamEncoding::kWide;
  if (choice == EncodingChoice::kUtf8) return StreamEncoding::kUtf8;
  // Only a terminal has a character set worth asking for; pipes and files
  // carry 852 bytes as they are. A terminal whose locale names no character
  // set (none set, C, POSIX) is taken to be UTF-8, as today's terminals are;
  // only a locale that names another one keeps it at 852.
  const bool utf8_terminal = facts.kind == Kind::kTerminal && facts.locale != StreamFacts::Locale::kOther;
  return utf8_terminal ? StreamEncoding::kUtf8 : StreamEncoding::kCp852;
}

std::string encodedText(std::string_view utf8, ByteEncoding encoding) {
  if (encoding == ByteEncoding::kUtf8) return std::string(utf8);
  std::string out;
  appendEncoded(utf8, kCodePage852, out);
  return out;
}

}  // namespace trivelandoram
