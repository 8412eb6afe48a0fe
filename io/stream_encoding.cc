#include "io/stream_encoding.h"

#include "text/code_page.h"

namespace trivelandoram {

StreamEncoding streamEncoding(EncodingChoice choice, const StreamFacts& facts, Audience audience) {
  using Kind = StreamFacts::Kind;
  if (choice == EncodingChoice::kCp852) return StreamEncoding::kCp852;
  if (facts.kind == Kind::kWideConsole) return StreamEncoding::kWide;
  if (choice == EncodingChoice::kUtf8) return StreamEncoding::kUtf8;
  // The dialogue on pipes and files carries 852 bytes as they are, for the
  // scripts that drive it. A terminal, and a text only a person reads (help
  // through a pager), follow the locale: one that names no character set
  // (none set, C, POSIX) is taken to be UTF-8, as today's systems are; only
  // one that names another keeps 852.
  const bool by_locale = facts.kind == Kind::kTerminal || audience == Audience::kPerson;
  return by_locale && facts.locale != StreamFacts::Locale::kOther ? StreamEncoding::kUtf8 : StreamEncoding::kCp852;
}

std::string encodedText(std::string_view utf8, ByteEncoding encoding) {
  if (encoding == ByteEncoding::kUtf8) return std::string(utf8);
  std::string out;
  appendEncoded(utf8, kCodePage852, out);
  return out;
}

}  // namespace trivelandoram
