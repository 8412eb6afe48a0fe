#include "app/web_cascade.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "cipher/typed_text.h"
#include "io/byte_stream.h"
#include "io/character_reader.h"
#include "io/line_ends.h"
#include "io/stream_encoding.h"
#include "run/mode.h"
#include "text/code_page.h"

namespace trivelandoram {
namespace {

// Why the text ended, as trivelandoram_read_text() reports it.
constexpr int kLineRanOut = 0;
constexpr int kLineEnded = 1;
constexpr int kNotALetter = 2;
constexpr int kTextFull = 3;

// One typed line, given in one read, then the end.
class LineSource : public ByteSource {
 public:
  explicit LineSource(std::string_view line) : line_(line) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t n = std::min(capacity, line_.size());
    line_.copy(buffer, n);
    line_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view line_;
};

constexpr int kRecordHead = 4;  // pass, label, position, amount

void writeRecord(unsigned char*& out, int pass, int label, int position, int amount, const CodeSequence& codes) {
  *out++ = static_cast<unsigned char>(pass);
  *out++ = static_cast<unsigned char>(label);
  *out++ = static_cast<unsigned char>(position);
  *out++ = static_cast<unsigned char>(amount);
  out = std::copy(codes.codes.begin(), codes.codes.begin() + codes.length, out);
}

}  // namespace
}  // namespace trivelandoram

using namespace trivelandoram;

extern "C" {

int trivelandoram_read_text(const char* line, int size, unsigned char* codes, int* end) {
  LineSource source(std::string_view(line, static_cast<std::size_t>(std::max(size, 0))));
  CharacterReader reader(source, kPipeOrFileInput, ByteEncoding::kUtf8, nullptr, 4096);
  LineEnds folded(reader);
  CodeSequence text;
  end[0] = -1;
  end[1] = kLineRanOut;
  end[2] = 0;
  for (int index = 0;; ++index) {
    const ConsoleChar c = folded.get();
    if (c.isEnd()) break;
    const TypedByte taken = takeTypedByte(text, static_cast<unsigned char>(c.byte));
    if (taken == TypedByte::kTaken) continue;
    end[0] = index;
    const bool line_end = c.byte == LineEnds::kLineEnd;
    end[1] = line_end ? kLineEnded : taken == TypedByte::kFull ? kTextFull : kNotALetter;
    end[2] = line_end ? LineEnds::kLineEnd : static_cast<int>(c.character);
    break;
  }
  std::copy(text.codes.begin(), text.codes.begin() + text.length, codes);
  return text.length;
}

int trivelandoram_cascade(const unsigned char* codes, int n, int mode, unsigned char* steps) {
  const auto chosen = modeOfNumber(mode);
  if (!chosen || n < 0 || n > kMaxLetters) return -1;
  CodeSequence c;
  for (int i = 0; i < n; ++i) {
    if (codes[i] >= kAlphabetSize) return -1;
    c.push(codes[i]);
  }
  unsigned char* out = steps;
  // As runFlow() takes them: encoding labels each step with its position,
  // decoding with the position before it, down to 0.
  if (encodes(*chosen)) {
    for (int p = 1; p <= n; ++p) {
      const int before = c.at(p);
      encodeStep(c, p);
      writeRecord(out, 1, p, p, (c.at(p) - before + kAlphabetSize) % kAlphabetSize, c);
    }
  }
  if (decodes(*chosen)) {
    for (int p = n; p >= 1; --p) {
      const int before = c.at(p);
      decodeStep(c, p);
      writeRecord(out, 2, p - 1, p, (before - c.at(p) + kAlphabetSize) % kAlphabetSize, c);
    }
  }
  return static_cast<int>((out - steps) / (n + kRecordHead));
}

int trivelandoram_glyph(int code, char* glyph) {
  if (code < 0 || code >= kAlphabetSize) return 0;
  std::string utf8;
  appendAsUtf8(std::string_view(reinterpret_cast<const char*>(&ConsoleGlyphs[static_cast<std::size_t>(code)]), 1),
               kCodePage852, utf8);
  utf8.copy(glyph, 4);
  return static_cast<int>(std::min<std::size_t>(utf8.size(), 4));
}

}  // extern "C"
