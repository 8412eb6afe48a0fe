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

// The amount a step names is what it adds (encoding) or takes away
// (decoding), modulo 31, at its position and every later one, leaving the
// positions before it alone; a decoding step's is half the code it finds.
TEST(Cascade, EachStepChangesItsPositionAndTheRestByItsAmount) {
  std::mt19937 random(20270103);
  std::uniform_int_distribution<int> code(0, 30);
  std::uniform_int_distribution<int> length(1, 40);
  for (int round = 0; round < 200; ++round) {
    CodeSequence c;
    const int n = length(random);
    for (int i = 0; i < n; ++i) c.push(static_cast<LetterCode>(code(random)));
    for (const bool encoding : {true, false}) {
      for (int p = 1; p <= n; ++p) {
        const CodeSequence before = c;
        const int amount = encoding ? encodingAmount(c, p) : decodingAmount(c, p);
        ASSERT_LT(amount, kAlphabetSize);
        if (encoding) {
          ASSERT_EQ(amount, before.at(p));
          encodeStep(c, p);
        } else {
          ASSERT_EQ(2 * amount % kAlphabetSize, before.at(p));
          decodeStep(c, p);
        }
        for (int j = 1; j <= n; ++j) {
          const int change = j < p ? 0 : encoding ? amount : kAlphabetSize - amount;
          ASSERT_EQ(c.at(j), (before.at(j) + change) % kAlphabetSize)
              << "round " << round << (encoding ? " encoding" : " decoding") << " step " << p << " position " << j;
        }
      }
    }
  }
}

// The step-by-step passes, which the whole passes must match.
CodeSequence encodedByStep(CodeSequence c) {
  for (int p = 1; p <= c.length; ++p) encodeStep(c, p);
  return c;
}
CodeSequence decodedByStep(CodeSequence c) {
  for (int p = c.length; p >= 1; --p) decodeStep(c, p);
  return c;
}
CodeSequence encodedWhole(CodeSequence c) {
  encodePass(c);
  return c;
}
CodeSequence decodedWhole(CodeSequence c) {
  decodePass(c);
  return c;
}

// Compares both whole passes with the step passes on `c`; false at the first
// difference, which it reports.
bool wholePassesMatchSteps(const CodeSequence& c) {
  const std::vector<int> encoded = codesOf(encodedWhole(c));
  const std::vector<int> decoded = codesOf(decodedWhole(c));
  const std::vector<int> encoded_by_step = codesOf(encodedByStep(c));
  const std::vector<int> decoded_by_step = codesOf(decodedByStep(c));
  EXPECT_EQ(encoded, encoded_by_step) << "encoding " << ::testing::PrintToString(codesOf(c));
  EXPECT_EQ(decoded, decoded_by_step) << "decoding " << ::testing::PrintToString(codesOf(c));
  return encoded == encoded_by_step && decoded == decoded_by_step;
}

TEST(WholePass, WorkedExamples) {
  struct Case {
    const char* name;
    std::vector<int> text;
    std::vector<int> encoded;  // none: decoding only
    std::vector<int> decoded;
  };
  const Case cases[] = {
      {"abc encodes as á f ö", {1, 3, 4}, {2, 8, 18}, {16, 1, 0}},
      {"zz wraps around to y w", {30, 30}, {29, 27}, {15, 0}},
      {"ab decodes as n a", {1, 3}, {}, {16, 1}},
      {"á f ö decodes as abc", {2, 8, 18}, {}, {1, 3, 4}},
      {"the empty text", {}, {}, {}},
      {"a space changes nothing", {0, 5}, {0, 10}, {0, 18}},
  };
  for (const Case& example : cases) {
    SCOPED_TRACE(example.name);
    if (!example.encoded.empty()) {
      EXPECT_EQ(codesOf(encodedWhole(sequenceOf(example.text))), example.encoded);
    }
    EXPECT_EQ(codesOf(decodedWhole(sequenceOf(example.text))), example.decoded);
    wholePassesMatchSteps(sequenceOf(example.text));
  }
}

TEST(WholePass, MatchesTheStepsOnEveryTextUpToThreeLetters) {
  std::vector<int> text;
  // Every text of length 0..3 over the 31 codes, in order: 30,784 texts.
  for (int length = 0; length <= 3; ++length) {
    text.assign(static_cast<std::size_t>(length), 0);
    for (;;) {
      ASSERT_TRUE(wholePassesMatchSteps(sequenceOf(text)));
      std::size_t i = 0;
      while (i < text.size() && text[i] == kAlphabetSize - 1) text[i++] = 0;
      if (i == text.size()) break;
      ++text[i];
    }
  }
}

TEST(WholePass, MatchesTheStepsOnRandomTextsOfEveryLength) {
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> code(0, kAlphabetSize - 1);
  for (int length = 0; length <= kMaxLetters; ++length) {
    for (int round = 0; round < 20; ++round) {
      CodeSequence c;
      for (int i = 0; i < length; ++i) c.push(static_cast<LetterCode>(code(random)));
      ASSERT_TRUE(wholePassesMatchSteps(c)) << "length " << length << " round " << round;
      EXPECT_EQ(codesOf(decodedWhole(encodedWhole(c))), codesOf(c)) << "length " << length;
    }
  }
  // The largest codes, where every sum needs its correction.
  CodeSequence all_z;
  for (int i = 0; i < kMaxLetters; ++i) all_z.push(kAlphabetSize - 1);
  EXPECT_TRUE(wholePassesMatchSteps(all_z));
}

}  // namespace
}  // namespace trivelandoram
