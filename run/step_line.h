// The line that shows the codes after one cipher step, behind its label:
// a blank, the label right-aligned in 3 columns, ". lépés:  ", then a blank
// and the glyph of each code. The console and the report differ only in the
// glyph table.
#pragma once

#include <array>

#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "io/text_sink.h"

namespace trivelandoram {

// Writes the step lines of one pass or run to one sink. A step at position p
// leaves the codes before p as they were, so the caller may say how many
// codes at the front are unchanged since the previous line; only the rest is
// rendered again. Step lines are the bulk of all output: 800 lines of up to
// 416 bytes in a run of 200 letters.
class StepLine {
 public:
  StepLine(TextSink& sink, const GlyphTable& glyphs);

  // Writes the line of `label` (0..200) for `codes`, with its line end.
  // `unchanged`: how many codes at the front equal those of the previous
  // write (0 when unknown).
  void write(int label, const CodeSequence& codes, int unchanged = 0);

 private:
  static constexpr std::size_t kGlyphsAt = 14;  // columns before the first code

  TextSink& sink_;
  std::array<std::array<char, 2>, kAlphabetSize> pairs_;  // blank and glyph, per code
  std::array<char, kGlyphsAt + 2 * kMaxLetters + 2> line_;
  int rendered_ = 0;  // codes whose pairs in line_ are current
};

}  // namespace trivelandoram
