#include "run/step_line.h"

#include <gtest/gtest.h>

#include <random>

#include "io/memory_streams.h"

namespace trivelandoram {
namespace {

CodeSequence sequenceOf(const std::vector<int>& codes) {
  CodeSequence c;
  for (int code : codes) c.push(static_cast<LetterCode>(code));
  return c;
}

std::string render(const GlyphTable& glyphs, const CodePage& page, int label, const std::vector<int>& codes) {
  MemorySink bytes;
  TextSink sink(bytes, page);
  StepLine(sink, glyphs).write(label, sequenceOf(codes));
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

// Lines rendered again only from the step's position on must equal lines
// rendered whole, through both passes of random texts.
TEST(StepLine, RenderingOnlyTheChangedCodesGivesTheWholeLine) {
  std::mt19937 random(1830);
  for (int round = 0; round < 50; ++round) {
    CodeSequence c;
    const int n = std::uniform_int_distribution<int>(0, kMaxLetters)(random);
    for (int i = 0; i < n; ++i) c.push(static_cast<LetterCode>(std::uniform_int_distribution<int>(0, 30)(random)));
    MemorySink incremental_bytes, whole_bytes;
    TextSink incremental_sink(incremental_bytes, kCodePage852), whole_sink(whole_bytes, kCodePage852);
    StepLine incremental(incremental_sink, ConsoleGlyphs), whole(whole_sink, ConsoleGlyphs);
    for (int p = 1; p <= n; ++p) {
      encodeStep(c, p);
      incremental.write(p, c, p - 1);
      whole.write(p, c);
    }
    for (int p = n; p >= 1; --p) {
      decodeStep(c, p);
      incremental.write(p - 1, c, p - 1);
      whole.write(p - 1, c);
    }
    incremental_sink.flush();
    whole_sink.flush();
    ASSERT_EQ(incremental_bytes.data, whole_bytes.data) << "round " << round;
  }
}

}  // namespace
}  // namespace trivelandoram
