#include "run/step_line.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace trivelandoram {

StepLine::StepLine(TextSink& sink, const GlyphTable& glyphs) : sink_(sink), line_{} {
  for (int code = 0; code < kAlphabetSize; ++code) pairs_[code] = {' ', static_cast<char>(glyphs[code])};
  std::string marker;
  appendEncoded(". lépés:  ", sink.page(), marker);  // 10 bytes in either code page
  line_[0] = ' ';
  marker.copy(line_.data() + 4, 10);
}

void StepLine::write(int label, const CodeSequence& codes, int unchanged) {
  line_[1] = label >= 100 ? static_cast<char>('0' + label / 100) : ' ';
  line_[2] = label >= 10 ? static_cast<char>('0' + label / 10 % 10) : ' ';
  line_[3] = static_cast<char>('0' + label % 10);
  const int n = codes.length;
  char* const out = line_.data() + kGlyphsAt;
  const LetterCode* const in = codes.codes.data();
#pragma GCC unroll 8
  for (int i = std::min({unchanged, rendered_, n}); i < n; ++i) {
    std::memcpy(out + 2 * i, pairs_[in[i]].data(), 2);
  }
  const std::size_t end = kGlyphsAt + 2 * static_cast<std::size_t>(n);
  line_[end] = '\r';
  line_[end + 1] = '\n';
  rendered_ = n;
  sink_.bytes(std::string_view(line_.data(), end + 2));
}

}  // namespace trivelandoram
