#include "run/step_line.h"

#include <cassert>
#include <cstring>
#include <string>

namespace trivelandoram {

StepLine::StepLine(TextSink& sink, const GlyphTable& glyphs, bool then_empty_line)
    : sink_(sink), line_{}, then_empty_line_(then_empty_line) {
  for (std::size_t code = 0; code < pairs_.size(); ++code) pairs_[code] = {' ', static_cast<char>(glyphs[code])};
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
  char* const out = line_.data() + kGlyphsAt;
  // Every code is drawn again. Drawing only those that differ from the line
  // before (a step leaves the codes on one side of it as they were) saved
  // 5 us of the 24 us the 400 step lines of two 200-letter passes take, less
  // than a whole run in memory (about 290 us) varies from one measurement to
  // the next (bench/run_bench.cc: stepLinesOfTwoPasses, wholeRunMode3; g++ 12).
#if defined(__GNUC__) && !defined(__clang__)
  // Unrolled, those 400 lines take 24 us instead of 37 us.
#pragma GCC unroll 8
#endif
  for (int i = 0; i < n; ++i) std::memcpy(out + 2 * i, pairs_[static_cast<std::size_t>(in[i])].data(), 2);

  std::size_t end = kGlyphsAt + 2 * static_cast<std::size_t>(n);
  for (int line_ends = then_empty_line_ ? 2 : 1; line_ends > 0; --line_ends) {
    line_[end++] = '\r';
    line_[end++] = '\n';
  }
  sink_.bytes(std::string_view(line_.data(), end));
}

}  // namespace trivelandoram
