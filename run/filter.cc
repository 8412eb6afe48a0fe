#include "run/filter.h"

#include <array>
#include <optional>
#include <string>

#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "cipher/typed_text.h"
#include "io/failure.h"
#include "text/code_page.h"
#include "text/quoted.h"
#include "text/utf8.h"

namespace trivelandoram {
namespace {

// The refusal of a text (`subject`) at the character `shown`, as it came in
// (UTF-8, or bytes that are none), for the reason `why`.
[[noreturn]] void refuse(const std::string& subject, TypedByte why, std::string_view shown) {
  if (why == TypedByte::kFull) {
    throw Failure(subject, std::string(kTooLong) + " (" + quoted(shown) + " is letter " +
                               std::to_string(kMaxLetters + 1) + ")");
  }
  throw Failure(subject, quoted(shown) + " " + kNotInAlphabet);
}

// Runs the pass of `mode` over `codes`, step by step as the dialogue does,
// and writes the result as one line.
void writeResult(TextSink& out, FilterMode mode, CodeSequence& codes, std::string_view line_end) {
  if (mode == FilterMode::kEncode) {
    for (int p = 1; p <= codes.length; ++p) encodeStep(codes, p);
  } else {
    for (int p = codes.length; p >= 1; --p) decodeStep(codes, p);
  }
  const auto length = static_cast<std::size_t>(codes.length);
  std::array<char, kMaxLetters> glyphs;
  for (std::size_t i = 0; i < length; ++i) glyphs[i] = static_cast<char>(ConsoleGlyphs[codes.codes[i]]);
  out.bytes(std::string_view(glyphs.data(), length));
  out.text(line_end);
}

// Each character of the text is taken by the dialogue's own rule
// (takeTypedByte), which ends a typed text where this refuses one.
void filterArgument(TextSink& out, FilterMode mode, const FilterText& given, std::string_view line_end) {
  CodeSequence codes;
  std::string_view rest = given.text;
  while (!rest.empty()) {
    const Utf8Char c = decodeUtf8(rest);
    const auto length = static_cast<std::size_t>(c.length);
    // A character 852 lacks, and a broken sequence, are no letters.
    const auto byte = c.valid ? byteOf(c.character, kCodePage852) : std::nullopt;
    const TypedByte taken = takeTypedByte(codes, byte.value_or(ConsoleChar::kForeign));
    if (taken != TypedByte::kTaken) refuse("argument " + std::to_string(given.argument), taken, rest.substr(0, length));
    rest.remove_prefix(length);
  }
  writeResult(out, mode, codes, line_end);
}

// The character as it came in, for a message: a broken UTF-8 sequence as its
// bytes (quoted() escapes them), anything else in UTF-8.
std::string shownOf(const ConsoleChar& c) {
  if (c.character == 0xFFFD && c.bytes() != "\xEF\xBF\xBD") return std::string(c.bytes());
  std::string utf8;
  appendUtf8(c.character, utf8);
  return utf8;
}

void filterInput(ConsoleInput& in, TextSink& out, FilterMode mode, std::string_view line_end) {
  for (std::size_t number = 1;; ++number) {
    ConsoleChar c = in.readChar();
    if (c.isEnd()) return;
    CodeSequence codes;
    for (; !c.isEnd() && c.byte != ConsoleInput::kLineEnd; c = in.readChar()) {
      const TypedByte taken = takeTypedByte(codes, static_cast<unsigned char>(c.byte));
      if (taken != TypedByte::kTaken) refuse("input line " + std::to_string(number), taken, shownOf(c));
    }
    writeResult(out, mode, codes, line_end);
    if (c.isEnd()) return;
  }
}

}  // namespace

void runFilter(Console& console, FilterMode mode, const std::vector<FilterText>& texts, std::string_view line_end) {
  TextSink& out = console.output();
  if (texts.empty()) {
    filterInput(console.input(), out, mode, line_end);
    return;
  }
  for (const FilterText& text : texts) filterArgument(out, mode, text, line_end);
}

}  // namespace trivelandoram
