#include "run/step_line.h"

#include <array>
#include <cstring>
#include <string>

namespace trivelandoram {
namespace {

constexpr std::string_view kMarker = ". lépés:  ";

// The marker in the sink's code page, encoded once per code page.
std::string_view markerIn(const CodePage& page) {
  static const std::string console = [] {
    std::string out;
    appendEncoded(kMarker, kCodePage852, out);
    return out;
  }();
  static const std::string report = [] {
    std::string out;
    appendEncoded(kMarker, kCodePage1250, out);
    return out;
  }();
  if (&page == &kCodePage852) return console;
  if (&page == &kCodePage1250) return report;
  return {};
}

}  // namespace

void writeStepLine(TextSink& sink, const GlyphTable& glyphs, int label, const CodeSequence& codes) {
  // The line is built whole and handed over at once: it is the bulk of all
  // output, 800 lines of up to 416 bytes in a run of 200 letters.
  std::array<char, 4 + 16 + 2 * kMaxLetters + 2> line;
  std::size_t n = 0;
  line[n++] = ' ';
  line[n++] = label >= 100 ? static_cast<char>('0' + label / 100) : ' ';
  line[n++] = label >= 10 ? static_cast<char>('0' + label / 10 % 10) : ' ';
  line[n++] = static_cast<char>('0' + label % 10);
  std::string_view marker = markerIn(sink.page());
  if (marker.empty()) {  // a code page of its own: encode as any text
    sink.bytes(std::string_view(line.data(), n));
    n = 0;
    sink.text(kMarker);
  } else {
    marker.copy(line.data() + n, marker.size());
    n += marker.size();
  }
  // Each code becomes the pair blank-glyph, looked up whole.
  std::array<std::array<char, 2>, kAlphabetSize> pairs;
  for (int code = 0; code < kAlphabetSize; ++code) pairs[code] = {' ', static_cast<char>(glyphs[code])};
  for (int i = 0; i < codes.length; ++i, n += 2) {
    std::memcpy(line.data() + n, pairs[codes.codes[static_cast<std::size_t>(i)]].data(), 2);
  }
  line[n++] = '\r';
  line[n++] = '\n';
  sink.bytes(std::string_view(line.data(), n));
}

}  // namespace trivelandoram
