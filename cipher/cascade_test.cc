#include "cipher/cascade.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "testing/code_sequences.h"

namespace trivelandoram {
namespace {

TEST(HalfMod31, HalvesEveryCode) {
  for (int v = 0; v < kAlphabetSize; ++v) {
    const int h = halfMod31(v);
    EXPECT_GE(h, 0);
    EXPECT_LE(h, 30);
    EXPECT_EQ(2 * h % 31, v) << v;
  }
  EXPECT_EQ(halfMod31(0), 0);
  EXPECT_EQ(halfMod31(1), 16);
  EXPECT_EQ(halfMod31(2), 1);
  EXPECT_EQ(halfMod31(29), 30);
  EXPECT_EQ(halfMod31(30), 15);
}

struct Example {
  const char* name;
  std::vector<int> text;
  std::vector<std::vector<int>> encoding;  // after each step, labels 1..n; none: decoding only
  std::vector<std::vector<int>> decoding;  // after each step, labels n-1..0
};

TEST(Cascade, WorkedExamplesShowEveryState) {
  const Example examples[] = {
      {"abc", {1, 3, 4}, {{2, 4, 5}, {2, 8, 9}, {2, 8, 18}}, {{2, 8, 9}, {2, 4, 5}, {1, 3, 4}}},
      {"zz wraps around", {30, 30}, {{29, 29}, {29, 27}}, {{29, 29}, {30, 30}}},
      {"ab decoded only", {1, 3}, {}, {{1, 17}, {16, 1}}},
      {"a single letter", {16}, {{1}}, {{16}}},
      {"a space changes nothing", {0, 5}, {{0, 5}, {0, 10}}, {{0, 5}, {0, 5}}},
  };
  for (const Example& example : examples) {
    SCOPED_TRACE(example.name);
    CodeSequence c = sequenceOf(example.text);
    if (!example.encoding.empty()) {
      for (int p = 1; p <= c.length; ++p) {
        encodeStep(c, p);
        EXPECT_EQ(codesOf(c), example.encoding[static_cast<std::size_t>(p - 1)]) << "step " << p;
      }
    }
    for (int p = c.length; p >= 1; --p) {
      decodeStep(c, p);
      EXPECT_EQ(codesOf(c), example.decoding[static_cast<std::size_t>(c.length - p)]) << "step " << p;
    }
  }
}

TEST(Cascade, DecodeStepUndoesEncodeStepOnRandomTexts) {
  std::mt19937 random(20180623);
  std::uniform_int_distribution<int> code(0, 30);
  std::uniform_int_distribution<int> length(1, kMaxLetters);
  for (int round = 0; round < 500; ++round) {
    CodeSequence c;
    const int n = length(random);
    for (int i = 0; i < n; ++i) c.push(static_cast<LetterCode>(code(random)));
    const CodeSequence original = c;
    std::vector<std::vector<int>> before;
    for (int p = 1; p <= n; ++p) {
      before.push_back(codesOf(c));
      encodeStep(c, p);
      for (int j = 1; j <= n; ++j) ASSERT_LE(c.at(j), 30);
    }
    for (int p = n; p >= 1; --p) {
      decodeStep(c, p);
      ASSERT_EQ(codesOf(c), before[static_cast<std::size_t>(p - 1)]) << "round " << round << " step " << p;
    }
    EXPECT_EQ(codesOf(c), codesOf(original));
  }
}

}  // namespace
}  // namespace trivelandoram
