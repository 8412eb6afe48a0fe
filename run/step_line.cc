#include "run/step_line.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>

namespace trivelandoram {
namespace {

// The index of the first code where `a` and `b` differ, or `n`. Step lines
// compare up to 200 codes 800 times a run: eight at a time.
int firstDifference(const LetterCode* a, const LetterCode* b, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) {
      const std::uint64_t diff = x ^ y;
      const int bits = std::endian::native == std::endian::little ? std::countr_zero(diff) : std::countl_zero(diff);
      return i + bits / 8;
    }
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

}  // namespace

StepLine::StepLine(TextSink& sink, const GlyphTable& glyphs, bool then_empty_line)
    : sink_(sink), line_{}, then_empty_line_(then_empty_line) {
  for (int code = 0; code < kAlphabetSize; ++code) pairs_[code] = {' ', static_cast<char>(glyphs[code])};
  std::string marker;
  appendEncoded(kMarker, sink.page(), marker);
  assert(marker.size() == kMarkerSize);
  line_[0] = ' ';
  marker.copy(line_.data() + 1 + kLabelWidth, kMarkerSize);
}

void StepLine::write(int label, const CodeSequence& codes) {
  assert(label >= 0 && label <= 999);
  line_[1] = label >= 100 ? static_cast<char>('0' + label / 100) : ' ';
  line_[2] = label >= 10 ? static_cast<char>('0' + label / 10 % 10) : ' ';
  line_[3] = static_cast<char>('0' + label % 10);

  const int n = codes.length;
  const LetterCode* const in = codes.codes.data();
  const int kept = firstDifference(in, drawn_.data(), std::min(n, drawn_length_));
  char* const out = line_.data() + kGlyphsAt;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC unroll 8  // the bulk of a run's work: worth unrolling where the compiler takes the hint
#endif
  for (int i = kept; i < n; ++i) std::memcpy(out + 2 * i, pairs_[in[i]].data(), 2);
  std::copy(in + kept, in + n, drawn_.data() + kept);
  drawn_length_ = n;

  std::size_t end = kGlyphsAt + 2 * static_cast<std::size_t>(n);
  for (int line_ends = then_empty_line_ ? 2 : 1; line_ends > 0; --line_ends) {
    line_[end++] = '\r';
    line_[end++] = '\n';
  }
  sink_.bytes(std::string_view(line_.data(), end));
}

}  // namespace trivelandoram
