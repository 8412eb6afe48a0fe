#include "cipher/pass_matrix.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "testing/code_sequences.h"

namespace trivelandoram {
namespace {

using Table = std::vector<std::vector<int>>;

Table tableOf(const PassMatrix& matrix) {
  Table table;
  for (int i = 1; i <= matrix.size; ++i) {
    table.emplace_back();
    for (int j = 1; j <= matrix.size; ++j) table.back().push_back(matrix.at(i, j));
  }
  return table;
}

// The codes a matrix gives for `codes`, row by row.
std::vector<int> applied(const PassMatrix& matrix, const CodeSequence& codes) {
  std::vector<int> out;
  for (int i = 1; i <= matrix.size; ++i) out.push_back(applyRow(matrix, i, codes).code);
  return out;
}

// The tables of six positions, as the page shows them (tests/web/
// about_sentences_test.mjs holds the page's sentences to these): encoding
// doubles a position's own code and adds 2^(i-j) of each earlier one (2^5 =
// 32 = 1 modulo 31); decoding takes 16 of its own (the half) and 15 (= -16)
// of each earlier one.
const Table kEncodingSix = {
    {2, 0, 0, 0, 0, 0},  {2, 2, 0, 0, 0, 0}, {4, 2, 2, 0, 0, 0},
    {8, 4, 2, 2, 0, 0},  {16, 8, 4, 2, 2, 0}, {1, 16, 8, 4, 2, 2},
};
const Table kDecodingSix = {
    {16, 0, 0, 0, 0, 0},    {15, 16, 0, 0, 0, 0},   {15, 15, 16, 0, 0, 0},
    {15, 15, 15, 16, 0, 0}, {15, 15, 15, 15, 16, 0}, {15, 15, 15, 15, 15, 16},
};

TEST(PassMatrix, SixPositionsAsThePageShowsThem) {
  EXPECT_EQ(tableOf(encodingMatrix(6)), kEncodingSix);
  EXPECT_EQ(tableOf(decodingMatrix(6)), kDecodingSix);
  EXPECT_EQ(encodingMatrix(0).size, 0);
  EXPECT_TRUE(decodingMatrix(0).coefficients.empty());
}

// Texts of every length, the edges among them: none, one letter, spaces
// only, z only (every sum wraps), the most letters, and random ones.
std::vector<CodeSequence> manyTexts() {
  std::vector<CodeSequence> texts = {sequenceOf({}), sequenceOf({30}), sequenceOf({0, 0, 0, 0}),
                                     sequenceOf({1, 3, 4}), sequenceOf(std::vector<int>(kMaxLetters, 30)),
                                     sequenceOf(std::vector<int>(kMaxLetters, 1))};
  std::mt19937 random(20270103);
  std::uniform_int_distribution<int> code(0, kAlphabetSize - 1);
  for (int length = 1; length <= kMaxLetters; length += (length < 12 ? 1 : 17)) {
    for (int copy = 0; copy < 4; ++copy) {
      CodeSequence text;
      for (int i = 0; i < length; ++i) text.push(static_cast<LetterCode>(code(random)));
      texts.push_back(text);
    }
  }
  return texts;
}

TEST(PassMatrix, EachRowGivesWhatThePassesLeaveThere) {
  for (const CodeSequence& text : manyTexts()) {
    const std::string where = "a text of " + std::to_string(text.length) + " letters";
    CodeSequence stepped = text;
    for (int p = 1; p <= text.length; ++p) encodeStep(stepped, p);
    CodeSequence whole = text;
    encodePass(whole);
    EXPECT_EQ(applied(encodingMatrix(text.length), text), codesOf(stepped)) << where;
    EXPECT_EQ(codesOf(whole), codesOf(stepped)) << where;
    // The same table decodes the text taken as an encoded one, and the encoded text back.
    for (const CodeSequence& start : {text, stepped}) {
      CodeSequence decoded = start;
      for (int p = start.length; p >= 1; --p) decodeStep(decoded, p);
      EXPECT_EQ(applied(decodingMatrix(start.length), start), codesOf(decoded)) << where;
    }
  }
}

TEST(PassMatrix, TheFirstRowsNeedOnlyTheFirstCodes) {
  for (const auto& make : {encodingMatrix, decodingMatrix}) {
    const PassMatrix whole = make(40);
    for (int i = 1; i <= whole.size; ++i) {
      for (int j = i + 1; j <= whole.size; ++j) ASSERT_EQ(whole.at(i, j), 0) << i << ", " << j;
    }
    for (const int k : {1, 2, 6, 39}) {
      const PassMatrix first = make(k);
      for (int i = 1; i <= k; ++i) {
        for (int j = 1; j <= k; ++j) ASSERT_EQ(first.at(i, j), whole.at(i, j)) << k << ": " << i << ", " << j;
      }
    }
  }
}

TEST(PassMatrix, DecodingUndoesEncodingAsTables) {
  const int n = 25;
  const PassMatrix encoding = encodingMatrix(n);
  const PassMatrix decoding = decodingMatrix(n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      int product = 0;
      for (int k = 1; k <= n; ++k) product += decoding.at(i, k) * encoding.at(k, j);
      ASSERT_EQ(product % kAlphabetSize, i == j ? 1 : 0) << i << ", " << j;
    }
  }
}

// What makes a table possible, shown by the passes alone: a pass of a sum
// of two texts is the sum of their passes, modulo 31, and a pass of no
// codes but zeros gives zeros.
TEST(PassMatrix, ThePassesAreLinearModulo31) {
  std::mt19937 random(31);
  std::uniform_int_distribution<int> code(0, kAlphabetSize - 1);
  for (int length = 0; length <= kMaxLetters; length += 19) {
    CodeSequence x, y, sum;
    for (int i = 0; i < length; ++i) {
      x.push(static_cast<LetterCode>(code(random)));
      y.push(static_cast<LetterCode>(code(random)));
      sum.push(static_cast<LetterCode>((x.at(i + 1) + y.at(i + 1)) % kAlphabetSize));
    }
    for (const auto& pass : {encodePass, decodePass}) {
      CodeSequence px = x, py = y, psum = sum;
      pass(px);
      pass(py);
      pass(psum);
      for (int i = 1; i <= length; ++i) ASSERT_EQ(psum.at(i), (px.at(i) + py.at(i)) % kAlphabetSize) << length;
    }
  }
  CodeSequence zeros = sequenceOf(std::vector<int>(9, 0));
  encodePass(zeros);
  EXPECT_EQ(codesOf(zeros), std::vector<int>(9, 0));
}

TEST(PassMatrix, ARowAppliedShowsItsSumBeforeItIsTaken) {
  struct Case {
    bool encoding;
    std::vector<int> text;
    int row, sum, code;
  } const kCases[] = {
      {true, {1, 3, 4}, 3, 4 * 1 + 2 * 3 + 2 * 4, 18},    // abc: á f ö
      {true, {30, 30}, 2, 2 * 30 + 2 * 30, 27},           // zz: y w, 120 wraps thrice
      {false, {1, 3}, 1, 16 * 1, 16},                     // ab decoded: n a
      {false, {1, 3}, 2, 15 * 1 + 16 * 3, 1},
      {true, {0, 0, 0, 0, 0, 5}, 6, 2 * 5, 10},
  };
  for (const Case& c : kCases) {
    const PassMatrix matrix = (c.encoding ? encodingMatrix : decodingMatrix)(static_cast<int>(c.text.size()));
    const AppliedRow row = applyRow(matrix, c.row, sequenceOf(c.text));
    EXPECT_EQ(row.sum, c.sum) << c.row;
    EXPECT_EQ(row.code, c.code) << c.row;
  }
}

}  // namespace
}  // namespace trivelandoram
