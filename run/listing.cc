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

// Each part goes to the report first: when the console's part fills its
// buffer, the console writes out, and the report, which writes out before
// it, must hold that part already.
void Listing::beginEncoding() {
  toReport([this] { report_.beginEncoding(); });
  console_.line(" Kódolás lépésenként: ");
}

void Listing::beginDecoding() {
  toReport([this] { report_.beginDecoding(); });
  console_.line(" Dekódolás lépésenként: ");
}

void Listing::step(int label, const CodeSequence& codes) {
  toReport([&] { report_.writeStep(label, codes); });
  console_steps_.write(label, codes);
}

void Listing::flushReport() {
  toReport([this] { report_.flush(); });
}

void Listing::closeReport() {
  toReport([this] { report_.finish(); });
}

}  // namespace trivelandoram
