/*
 * Gives the two judges answers whose verdict is known beforehand. The sweeps over all pairs of
 * codes work out the expected verdict from the cipher's own step or from plain sums, and a table
 * of single slips adds the verdicts that need a particular setting. An answer can match several
 * slips and the judge returns the first it tests, so the expected verdicts depend on the order of
 * those tests.
 */
#include "cipher/cell_judge.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string_view>

#include "cipher/cascade.h"

namespace trivelandoram {
namespace {

CodeSequence sequenceOf(std::initializer_list<int> codes) {
  CodeSequence sequence;
  for (const int code : codes) sequence.push(static_cast<LetterCode>(code));
  return sequence;
}

// Every cell of every step over every pair of codes at two positions: the
// code the cipher's own step leaves is right, and nothing else is.
TEST(CellJudge, TheCodeTheStepLeavesIsRightAndNoOtherIs) {
  for (int own = 0; own < kAlphabetSize; ++own) {
    for (int other = 0; other < kAlphabetSize; ++other) {
      // The same code stands on both sides of the step's position, so one step shows a cell left
      // alone and a cell changed: own 3 and other 4 encode to 4 6 7.
      const CodeSequence before = sequenceOf({other, own, other});
      for (const bool decoding : {false, true}) {
        CodeSequence after = before;
        decoding ? decodeStep(after, 2) : encodeStep(after, 2);
        for (int position = 1; position <= 3; ++position) {
          const StepCell cell{before, before, 2, position};
          // The range takes in every result before reduction, from 0 - 30 = -30 to 30 + 30 = 60,
          // and every code with 31 taken away or added, from -31 to 61.
          for (int answer = -31; answer <= 62; ++answer) {
            const CellVerdict verdict = decoding ? judgeDecodingCell(cell, answer) : judgeEncodingCell(cell, answer);
            EXPECT_EQ(verdict == CellVerdict::kRight, answer == after.at(position))
                << (decoding ? "decoding" : "encoding") << " own " << own << " other " << other << " position "
                << position << " answer " << answer;
          }
        }
      }
    }
  }
}

// Wherever a sum passes 30 (a difference falls below 0), that sum given
// as it is is the forgotten wrap, and 31 once too often is a wrap not due.
TEST(CellJudge, EveryWrapForgottenOrNotDueIsNamed) {
  for (int own = 0; own < kAlphabetSize; ++own) {
    for (int other = 0; other < kAlphabetSize; ++other) {
      const CodeSequence before = sequenceOf({own, other});
      // The cell lies after the step's position, so it takes the amount and the slips for the
      // step's own cell and for earlier cells cannot match.
      const StepCell cell{before, before, 1, 2};
      const int sum = other + own;
      const int half = halfMod31(own);
      const int difference = other - half;
      const int encoded = sum % kAlphabetSize;
      // The difference is at least -30, so adding 31 first keeps the remainder in 0..30: own 5 and
      // other 4 give 4 - 18 = -14, then 17.
      const int decoded = (difference + kAlphabetSize) % kAlphabetSize;
      // Without a wrap the plain sum is the right answer, as with 4 + 3 = 7, so there is nothing
      // to forget.
      if (sum >= kAlphabetSize) {
        EXPECT_EQ(judgeEncodingCell(cell, sum), CellVerdict::kWrapForgotten) << own << " " << other;
      }
      if (difference < 0) {
        EXPECT_EQ(judgeDecodingCell(cell, difference), CellVerdict::kWrapForgotten) << own << " " << other;
      }
      // This is 31 too little whether or not the sum wrapped: 7 gives -24, and 36, rightly 5,
      // gives -26.
      EXPECT_EQ(judgeEncodingCell(cell, encoded - kAlphabetSize), CellVerdict::kWrapNotDue) << own << " " << other;
      EXPECT_EQ(judgeDecodingCell(cell, decoded + kAlphabetSize), CellVerdict::kWrapNotDue) << own << " " << other;
    }
  }
}

// Worked slips, as a learner makes them. Codes: a 1, á 2, b 3, c 4, d 5,
// ... ö 18, z 30.
struct Slip {
  // The list fields refer to arrays that last only as long as the `slips` table they are written
  // in, so a Slip must not be kept beyond it.
  const char* what;
  bool decoding;
  std::initializer_list<int> before;
  // Differs from `before` only in the rows for kCodeBeforePass. The two need not be joined by real
  // steps: 1 1 4 would become 2 2 5 after step 1, yet a row pairs it with 2 3 4, since the judge
  // only asks for equal lengths.
  std::initializer_list<int> pass_start;
  int step_position;
  int position;
  int answer;
  CellVerdict verdict;
};

TEST(CellJudge, EachSlipByName) {
  using V = CellVerdict;
  // Each answer must miss the slips tested before its own. In the row where a later position keeps
  // its 4, the right code is 7, a wrap not due gives -24 and the opposite operation 1, so nothing
  // matches.
  const Slip slips[] = {
      {"encoding 1 3 4 at 2: position 3 takes 3, 4 + 3 = 7", false, {1, 3, 4}, {1, 3, 4}, 2, 3, 7, V::kRight},
      {"the step's own position left as it was", false, {1, 3, 4}, {1, 3, 4}, 2, 2, 3, V::kOwnCellLeftOut},
      {"a later position left as it was is no slip of the step's own", false, {1, 3, 4}, {1, 3, 4}, 2, 3, 4,
       V::kNotRight},
      {"the amount added before the step's position", false, {1, 3, 4}, {1, 3, 4}, 2, 1, 4, V::kEarlierCellChanged},
      {"a position before the step's left alone is right", false, {1, 3, 4}, {1, 3, 4}, 2, 1, 1, V::kRight},
      {"18 + 18 = 36 given unwrapped", false, {18, 18}, {18, 18}, 1, 2, 36, V::kWrapForgotten},
      {"4 + 3 = 7, and 31 taken away", false, {1, 3, 4}, {1, 3, 4}, 2, 3, -24, V::kWrapNotDue},
      {"subtracted instead of added: 4 - 3 = 1", false, {1, 3, 4}, {1, 3, 4}, 2, 3, 1, V::kOppositeOperation},
      {"subtracted and wrapped: 1 - 3 + 31 = 29", false, {5, 3, 1}, {5, 3, 1}, 2, 3, 29, V::kOppositeOperation},
      {"the code before the pass: 3 was 1 then, 4 + 1 = 5", false, {2, 3, 4}, {1, 1, 4}, 2, 3, 5, V::kCodeBeforePass},
      {"the cell's code before the pass: 9 + 3 = 12", false, {2, 3, 4}, {2, 3, 9}, 2, 3, 12, V::kCodeBeforePass},
      {"a wrong answer that matches no slip", false, {1, 3, 4}, {1, 3, 4}, 2, 3, 20, V::kNotRight},
      {"decoding 2 8 18 at 3: 18 halves to 9, 18 - 9 = 9", true, {2, 8, 18}, {2, 8, 18}, 3, 3, 9, V::kRight},
      {"decoding: 5 halves to 18 (5 + 31 = 36), 4 - 18 + 31 = 17", true, {1, 5, 4}, {1, 5, 4}, 2, 3, 17, V::kRight},
      {"decoding: 4 - 18 = -14 given unwrapped", true, {1, 5, 4}, {1, 5, 4}, 2, 3, -14, V::kWrapForgotten},
      {"decoding: 5 halved to 2 without 31, 4 - 2 = 2", true, {1, 5, 4}, {1, 5, 4}, 2, 3, 2, V::kOddHalvedWithout31},
      {"decoding: added instead of subtracted, 4 + 18 = 22", true, {1, 5, 4}, {1, 5, 4}, 2, 3, 22, V::kOppositeOperation},
      {"decoding: the own position left out", true, {1, 5, 4}, {1, 5, 4}, 2, 2, 5, V::kOwnCellLeftOut},
      {"decoding: the amount taken away before the step's position", true, {20, 5, 4}, {20, 5, 4}, 2, 1, 2,
       V::kEarlierCellChanged},
      {"decoding: 18 - 9 = 9, and 31 added", true, {2, 8, 18}, {2, 8, 18}, 3, 3, 40, V::kWrapNotDue},
  };
  for (const Slip& slip : slips) {
    // StepCell holds references, so both sequences are named here and outlive the cell.
    const CodeSequence before = sequenceOf(slip.before);
    const CodeSequence start = sequenceOf(slip.pass_start);
    const StepCell cell{before, start, slip.step_position, slip.position};
    const CellVerdict verdict = slip.decoding ? judgeDecodingCell(cell, slip.answer) : judgeEncodingCell(cell, slip.answer);
    // Comparing names makes a failure print words instead of enum values. It relies on no two
    // verdicts sharing a name, which the next test checks.
    EXPECT_EQ(verdictName(verdict), verdictName(slip.verdict)) << slip.what;
  }
}

TEST(CellJudge, EveryVerdictHasANameOfItsOwn) {
  std::set<std::string_view> seen;
  // The count comes from kNotRight, so that verdict must stay last for the loop to reach every
  // one. The name table is sized by the same count, so a verdict added without a name would show
  // up here as an empty one.
  for (int verdict = 0; verdict < kCellVerdicts; ++verdict) {
    const std::string_view name = verdictName(static_cast<CellVerdict>(verdict));
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
}

}  // namespace
}  // namespace trivelandoram
