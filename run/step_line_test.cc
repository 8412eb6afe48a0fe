#include "run/step_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testing/code_sequences.h"
#include "testing/memory_streams.h"

namespace trivelandoram {
namespace {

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

// A step line drawn over the one before must equal a line drawn afresh,
// through both passes of random texts, a space letter (whose encoding step
// changes nothing) included.
TEST(StepLine, RedrawingOverThePreviousLineGivesTheWholeLine) {
  std::mt19937 random(1830);
  MemorySink reused_bytes;
  TextSink reused_sink(reused_bytes, kCodePage852);
  StepLine reused(reused_sink, ConsoleGlyphs);
  std::string fresh;
  auto both = [&](int label, const CodeSequence& c) {
    reused.write(label, c);
    fresh += render(ConsoleGlyphs, kCodePage852, label, codesOf(c));
  };
  for (int round = 0; round < 50; ++round) {
    CodeSequence c;
    const int n = std::uniform_int_distribution<int>(0, kMaxLetters)(random);
    for (int i = 0; i < n; ++i) c.push(static_cast<LetterCode>(std::uniform_int_distribution<int>(0, 30)(random)));
    for (int p = 1; p <= n; ++p) {
      encodeStep(c, p);
      both(p, c);
    }
    for (int p = n; p >= 1; --p) {
      decodeStep(c, p);
      both(p - 1, c);
    }
  }
  reused_sink.flush();
  EXPECT_EQ(reused_bytes.data, fresh);
}

}  // namespace
}  // namespace trivelandoram
