#include "cipher/step_arithmetic.h"

#include <gtest/gtest.h>

#include "cipher/cascade.h"
#include "testing/code_sequences.h"

namespace trivelandoram {
namespace {

// The step at position 1 of (own, cell): the own code is the step's amount
// when encoding; when decoding, the half of the own code is.
TEST(StepArithmetic, EveryCellOfAnEncodingStepAsEncodeStepLeavesIt) {
  for (int amount = 0; amount < kAlphabetSize; ++amount) {
    for (int before = 0; before < kAlphabetSize; ++before) {
      SCOPED_TRACE(testing::Message() << before << " + " << amount);
      CodeSequence c = sequenceOf({amount, before});
      encodeStep(c, 1);
      const CellArithmetic cell = encodingCell(static_cast<LetterCode>(before), static_cast<LetterCode>(amount));
      EXPECT_EQ(cell.result, c.at(2));
      EXPECT_EQ(cell.before, before);
      EXPECT_EQ(cell.amount, amount);
      EXPECT_EQ(cell.unreduced, before + amount);
      EXPECT_EQ(cell.unreduced - (cell.wraps ? 31 : 0), cell.result);  // as the page writes it out
      // The own cell: its code doubles.
      EXPECT_EQ(encodingCell(static_cast<LetterCode>(amount), static_cast<LetterCode>(amount)).result, c.at(1));
    }
  }
}

TEST(StepArithmetic, EveryCellOfADecodingStepAsDecodeStepLeavesIt) {
  for (int own = 0; own < kAlphabetSize; ++own) {
    const Halving halving = halvingOf(static_cast<LetterCode>(own));
    const auto amount = static_cast<LetterCode>(halving.half);
    for (int before = 0; before < kAlphabetSize; ++before) {
      SCOPED_TRACE(testing::Message() << before << " - " << halving.half << " (half of " << own << ")");
      CodeSequence c = sequenceOf({own, before});
      decodeStep(c, 1);
      const CellArithmetic cell = decodingCell(static_cast<LetterCode>(before), amount);
      EXPECT_EQ(cell.result, c.at(2));
      EXPECT_EQ(cell.unreduced, before - halving.half);
      EXPECT_EQ(cell.unreduced + (cell.wraps ? 31 : 0), cell.result);
      // The own cell: what is left is the half, the code it held before encoding.
      EXPECT_EQ(decodingCell(static_cast<LetterCode>(own), amount).result, c.at(1));
      EXPECT_EQ(c.at(1), halving.half);
    }
  }
}

TEST(StepArithmetic, HalvingModulo31WorkedForEveryCode) {
  for (int v = 0; v < kAlphabetSize; ++v) {
    SCOPED_TRACE(v);
    const Halving h = halvingOf(static_cast<LetterCode>(v));
    EXPECT_EQ(h.value, v);
    EXPECT_EQ(h.odd, v % 2 == 1);
    EXPECT_EQ(h.even, h.odd ? v + 31 : v);
    EXPECT_EQ(2 * h.half, h.even);
    // The two candidates ≡ v below 62, one of them the even one halved.
    EXPECT_EQ(h.lifted, v + 31);
    EXPECT_TRUE(h.even == v || h.even == h.lifted);
    EXPECT_EQ(h.half, halfMod31(v));
  }
  // Worked by hand: 1 is odd, 1 + 31 = 32, half 16; 30 is even, half 15.
  const Halving one = halvingOf(1);
  EXPECT_TRUE(one.odd);
  EXPECT_EQ(one.even, 32);
  EXPECT_EQ(one.half, 16);
  EXPECT_EQ(halvingOf(30).half, 15);
  EXPECT_FALSE(halvingOf(0).odd);
}

TEST(StepArithmetic, WrapsExactlyAtTheModulus) {
  struct Case {
    bool encoding;
    int before, amount, unreduced;
    bool wraps;
    int result;
  };
  const Case cases[] = {
      {true, 23, 23, 46, true, 15},  // m +23: 46 − 31
      {true, 15, 15, 30, false, 30},
      {true, 16, 15, 31, true, 0},
      {true, 30, 30, 60, true, 29},
      {true, 0, 0, 0, false, 0},
      {false, 5, 5, 0, false, 0},
      {false, 4, 5, -1, true, 30},
      {false, 0, 30, -30, true, 1},
      {false, 30, 0, 30, false, 30},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.before << (k.encoding ? " + " : " - ") << k.amount);
    const auto before = static_cast<LetterCode>(k.before);
    const auto amount = static_cast<LetterCode>(k.amount);
    const CellArithmetic cell = k.encoding ? encodingCell(before, amount) : decodingCell(before, amount);
    EXPECT_EQ(cell.unreduced, k.unreduced);
    EXPECT_EQ(cell.wraps, k.wraps);
    EXPECT_EQ(cell.result, k.result);
  }
}

}  // namespace
}  // namespace trivelandoram
