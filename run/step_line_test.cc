#include "run/step_line.h"

#include <gtest/gtest.h>

#include "io/memory_streams.h"

namespace trivelandoram {
namespace {

std::string render(const GlyphTable& glyphs, const CodePage& page, int label, std::vector<int> codes) {
  CodeSequence c;
  for (int code : codes) c.push(static_cast<LetterCode>(code));
  MemorySink bytes;
  TextSink sink(bytes, page);
  writeStepLine(sink, glyphs, label, c);
  sink.flush();
  return bytes.data;
}

TEST(StepLine, ColumnsOnBothSinks) {
  // Label right-aligned in columns 2-4, ". lépés:  " in 5-14, then blank-glyph pairs.
  EXPECT_EQ(render(ConsoleGlyphs, kCodePage852, 1, {2, 4, 5}), "   1. l\x82p\x82s:   \xA0 c d\r\n");
  EXPECT_EQ(render(ReportGlyphs, kCodePage1250, 1, {2, 4, 5}), "   1. l\xE9p\xE9s:   \xE1 c d\r\n");
  EXPECT_EQ(render(ConsoleGlyphs, kCodePage852, 200, {0, 30}), " 200. l\x82p\x82s:   _ z\r\n");
  EXPECT_EQ(render(ConsoleGlyphs, kCodePage852, 42, {25, 7, 18}), "  42. l\x82p\x82s:   \x81 \x82 \x94\r\n");
  EXPECT_EQ(render(ConsoleGlyphs, kCodePage852, 0, {}), "   0. l\x82p\x82s:  \r\n");
}

TEST(StepLine, LengthIsFourteenPlusTwoPerLetter) {
  for (int n : {0, 1, 7, 200}) {
    const std::string line = render(ReportGlyphs, kCodePage1250, n, std::vector<int>(static_cast<std::size_t>(n), 3));
    EXPECT_EQ(line.size(), 14u + 2u * static_cast<std::size_t>(n) + 2u) << n;
  }
}

}  // namespace
}  // namespace trivelandoram
