#include "run/listing.h"

#include "cipher/alphabet.h"

namespace trivelandoram {

Listing::Listing(TextSink& console, Report& report)
    : console_(console), report_(report), console_steps_(console, ConsoleGlyphs) {
  console_.setBeforeWrite([&report] { report.flush(); });
}

Listing::~Listing() { console_.setBeforeWrite(nullptr); }

template <typename Write>
void Listing::toReport(const Write& write) {
  try {
    write();
  } catch (...) {
    // The console holds lines the report did not take: they must not show.
    console_.discard();
    throw;
  }
}

void Listing::beginEncoding() {
  console_.line(" Kódolás lépésenként: ");
  toReport([this] { report_.beginEncoding(); });
}

void Listing::beginDecoding() {
  toReport([this] { report_.beginDecoding(); });
  console_.line(" Dekódolás lépésenként: ");
}

void Listing::step(int label, const CodeSequence& codes) {
  console_steps_.write(label, codes);
  toReport([&] { report_.writeStep(label, codes); });
}

void Listing::flushReport() {
  toReport([this] { report_.flush(); });
}

void Listing::closeReport() {
  toReport([this] { report_.finish(); });
}

}  // namespace trivelandoram
