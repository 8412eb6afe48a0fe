#include "run/step_line.h"

namespace trivelandoram {

void writeStepLine(TextSink& sink, const GlyphTable& glyphs, int label, const CodeSequence& codes) {
  sink.byte(' ');
  sink.number(label, 3);
  sink.text(". lépés:  ");
  for (int p = 1; p <= codes.length; ++p) {
    sink.byte(' ');
    sink.byte(glyphs[codes.at(p)]);
  }
  sink.line();
}

}  // namespace trivelandoram
