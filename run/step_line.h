// The line that shows the codes after one cipher step, behind its label:
// a blank, the label right-aligned in 3 columns, the marker ". lépés:  ",
// then a blank and the glyph of each code. The console and the report differ
// only in the glyph table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "io/text_sink.h"

namespace trivelandoram {

// Writes the step lines of one run to one sink. Step lines are the bulk of
// all output (800 lines of up to 416 bytes for 200 letters): each is built in
// one buffer and handed to the sink in one piece. No copying allowed; `sink`
// and `glyphs` must outlive it.
class StepLine {
 public:
  // `then_empty_line`: each line is followed by an empty line, written with
  // it in one piece (the report's step blocks).
  StepLine(TextSink& sink, const GlyphTable& glyphs, bool then_empty_line = false);
  StepLine(const StepLine&) = delete;
  StepLine& operator=(const StepLine&) = delete;

  // Writes the line of `label` (0..999) for `codes`, with its line end.
  void write(int label, const CodeSequence& codes);

 private:
  static constexpr int kLabelWidth = 3;
  static constexpr std::string_view kMarker = ". lépés:  ";
  // The marker's characters, each one byte in the sink's code page.
  static constexpr std::size_t kMarkerSize = [] {
    std::size_t characters = 0;
    for (const char c : kMarker) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters;
  }();
  static constexpr std::size_t kGlyphsAt = 1 + kLabelWidth + kMarkerSize;  // the first code's blank

  TextSink& sink_;
  std::array<std::array<char, 2>, kAlphabetSize> pairs_;  // blank and glyph, per code
  std::array<char, kGlyphsAt + 2 * kMaxLetters + 4> line_;
  bool then_empty_line_;
};

}  // namespace trivelandoram
