// The line that shows the codes after one cipher step, behind its label:
// a blank, the label right-aligned in 3 columns, ". lépés:  ", then a blank
// and the glyph of each code. The console and the report differ only in the
// glyph table.
#pragma once

#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "io/text_sink.h"

namespace trivelandoram {

// Writes the step line of `label` (0..200) for `codes`, with its line end.
void writeStepLine(TextSink& sink, const GlyphTable& glyphs, int label, const CodeSequence& codes);

}  // namespace trivelandoram
