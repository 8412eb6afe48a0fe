#include "run/filter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "cipher/typed_text.h"
#include "io/failure.h"
#include "text/code_page.h"
#include "text/quoted.h"
#include "text/utf8.h"

namespace trivelandoram {
namespace {

// The code of each 852 byte, or kNoCode: codeOfByte() looked up once per
// byte value instead of run per byte read. It pays: 100,000 lines of 200
// letters took 0.6 s so, 0.9 s through takeTypedByte() (bench/
// filter_throughput.py, a loaded machine).
constexpr LetterCode kNoCode = 0xFF;
constexpr auto kCodeOfByte = [] {
  std::array<LetterCode, 256> codes{};
  for (std::size_t b = 0; b < codes.size(); ++b) {
    codes[b] = codeOfByte(static_cast<unsigned char>(b)).value_or(kNoCode);
  }
  return codes;
}();

// Takes `byte` into `codes` as takeTypedByte() does, the dialogue's rule of
// a typed text: a letter while there is room; otherwise says why not.
TypedByte take(CodeSequence& codes, unsigned char byte) {
  const LetterCode code = kCodeOfByte[byte];
  if (code == kNoCode) return TypedByte::kNotALetter;
  if (codes.length == kMaxLetters) return TypedByte::kFull;
  codes.codes[static_cast<std::size_t>(codes.length++)] = code;
  return TypedByte::kTaken;
}

// Takes every byte of `plain` (852, at most the room left) into `codes`,
// all at once; false where one is no letter, leaving `codes` as it was.
// It pays: a line's letters go in one sweep with one test at its end; the
// filter's 100,000 lines took 0.13 s so, 0.17 s byte by byte through take()
// (bench/filter_throughput.py's input, the filter alone).
bool takeAll(CodeSequence& codes, std::string_view plain) {
  LetterCode* const to = codes.codes.data() + codes.length;
  unsigned seen = 0;  // every code ORed: kNoCode's top bit shows through, no letter's code has it
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const LetterCode code = kCodeOfByte[static_cast<unsigned char>(plain[i])];
    to[i] = code;
    seen |= code;
  }
  if ((seen & 0x80) != 0) return false;
  codes.length += static_cast<int>(plain.size());
  return true;
}

// The first byte of `plain` that take() would refuse into a text with
// `room` letters left, and why: the first that is no letter, or the first
// beyond the room.
std::pair<std::size_t, TypedByte> firstRefused(std::string_view plain, std::size_t room) {
  for (std::size_t at = 0; at < plain.size(); ++at) {
    if (kCodeOfByte[static_cast<unsigned char>(plain[at])] == kNoCode) return {at, TypedByte::kNotALetter};
    if (at == room) return {at, TypedByte::kFull};
  }
  return {plain.size(), TypedByte::kTaken};  // none: takeAll() took it all
}

// The refusal of a text (`subject`) at the character `shown`, as it came in
// (UTF-8, or bytes that are none), for the reason `why`.
[[noreturn]] void refuse(const std::string& subject, TypedByte why, std::string_view shown) {
  if (why == TypedByte::kFull) {
    throw Failure(subject, std::string(kTooLong) + " (" + quoted(shown) + " is letter " +
                               std::to_string(kMaxLetters + 1) + ")");
  }
  throw Failure(subject, quoted(shown) + " " + kNotInAlphabet);
}

// Runs `pass` over `codes` whole, which ends where the
// dialogue's steps end, and writes the result as one line. It pays: the
// steps cost a sweep over the rest of the text each, n(n + 1)/2 updates for
// n letters, where the whole pass takes n (figures in cipher/cascade.cc).
void writeResult(TextSink& out, Pass pass, CodeSequence& codes, std::string_view line_end) {
  if (pass == Pass::kEncoding) {
    encodePass(codes);
  } else {
    decodePass(codes);
  }
  // The line end is ASCII ("\n", "\r\n"), the same bytes in 852: the line
  // goes to the sink in one piece.
  const auto length = static_cast<std::size_t>(codes.length);
  std::array<char, kMaxLetters + 2> line;
  for (std::size_t i = 0; i < length; ++i) line[i] = static_cast<char>(ConsoleGlyphs[codes.codes[i]]);
  const std::size_t end = std::min(line_end.size(), line.size() - length);
  line_end.copy(line.data() + length, end);
  out.bytes(std::string_view(line.data(), length + end));
}

// Each character of the text is taken by the dialogue's own rule, which
// ends a typed text where this refuses one.
void filterArgument(TextSink& out, Pass pass, const FilterText& given, std::string_view line_end) {
  CodeSequence codes;
  std::string_view rest = given.text;
  while (!rest.empty()) {
    const Utf8Char c = decodeUtf8(rest);
    const auto length = static_cast<std::size_t>(c.length);
    // A character 852 lacks, and a broken sequence, are no letters.
    const auto byte = c.valid ? byteOf(c.character, kCodePage852) : std::nullopt;
    const TypedByte taken = take(codes, byte.value_or(ConsoleChar::kForeign));
    if (taken != TypedByte::kTaken) refuse("argument " + std::to_string(given.argument), taken, rest.substr(0, length));
    rest.remove_prefix(length);
  }
  writeResult(out, pass, codes, line_end);
}

// The character an 852 byte taken in bulk came in as, in UTF-8, for a
// message: the bulk takes only characters that are their 852 byte.
std::string shownOf(char byte) {
  std::string utf8;
  appendUtf8(characterOf(static_cast<unsigned char>(byte), kCodePage852), utf8);
  return utf8;
}

// The character as it came in, for a message: a broken UTF-8 sequence as its
// bytes (quoted() escapes them), anything else in UTF-8.
std::string shownOf(const ConsoleChar& c) {
  if (c.character == 0xFFFD && c.bytes() != "\xEF\xBF\xBD") return std::string(c.bytes());
  std::string utf8;
  appendUtf8(c.character, utf8);
  return utf8;
}

void filterInput(ConsoleInput& in, TextSink& out, Pass pass, std::string_view line_end) {
  for (std::size_t number = 1;; ++number) {
    CodeSequence codes;
    bool empty = true;  // nothing read of this line yet
    for (;;) {
      // 852 bytes in bulk, straight from what is read ahead, one letter
      // more than fits at most, which is refused. It pays: the 100,000
      // lines took 0.45 s so, 0.6 s a character at a time.
      const auto room = static_cast<std::size_t>(kMaxLetters - codes.length);
      const std::string_view plain = in.readPlain(room + 1);
      if (!takeAll(codes, plain.substr(0, room)) || plain.size() > room) {
        const auto [at, why] = firstRefused(plain, room);
        refuse("input line " + std::to_string(number), why, shownOf(plain[at]));
      }
      if (!plain.empty()) {
        empty = false;
        continue;
      }
      const ConsoleChar c = in.readChar();
      if (c.isEnd()) {
        if (!empty) writeResult(out, pass, codes, line_end);
        return;
      }
      if (c.byte == ConsoleInput::kLineEnd) break;
      empty = false;
      const TypedByte taken = take(codes, static_cast<unsigned char>(c.byte));
      if (taken != TypedByte::kTaken) refuse("input line " + std::to_string(number), taken, shownOf(c));
    }
    writeResult(out, pass, codes, line_end);
  }
}

}  // namespace

void runFilter(Console& console, Pass pass, const std::vector<FilterText>& texts, std::string_view line_end) {
  TextSink& out = console.output();
  if (texts.empty()) {
    filterInput(console.input(), out, pass, line_end);
    return;
  }
  for (const FilterText& text : texts) filterArgument(out, pass, text, line_end);
}

}  // namespace trivelandoram
