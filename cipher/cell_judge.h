// A learner's answer for one cell of a step, judged: right, or the slip it
// matches (the wrap past 30 forgotten, the amount added at a position the
// step leaves alone, ...), so that the page can say what went wrong in
// words without doing any arithmetic of its own. The arithmetic is
// step_arithmetic.h's, which is cascade.h's.
#pragma once

#include <string_view>

#include "cipher/cascade.h"

namespace trivelandoram {

// What an answer is, judged. Where an answer matches more than one slip,
// the first in this order is given.
enum class CellVerdict {
  kRight,               // the code the cell holds after the step
  kOwnCellLeftOut,      // the step's own position left as it was
  kEarlierCellChanged,  // a position before the step's own changed by the amount
  kWrapForgotten,       // the sum (difference) before 31 was taken away (added)
  kWrapNotDue,          // 31 taken away (added) where the sum did not pass 30 (fall below 0), or twice
  kOppositeOperation,   // the amount taken away in encoding, added in decoding
  kOddHalvedWithout31,  // decoding: an odd code halved as it is, without 31 added first
  kCodeBeforePass,      // a code as it was before the pass used instead of the current one
  kNotRight,            // wrong, and no slip known matches it
};

inline constexpr int kCellVerdicts = static_cast<int>(CellVerdict::kNotRight) + 1;

// The verdict's name as the page knows it ("wrapForgotten"). Cannot fail.
std::string_view verdictName(CellVerdict verdict);

// One cell of a step: the codes the step starts from (`before`), the codes
// its pass started from (`pass_start`, the same length), the step's own
// position and the cell's, both in 1..before.length. Holds references:
// both sequences must outlive it.
struct StepCell {
  const CodeSequence& before;
  const CodeSequence& pass_start;
  int step_position = 1;
  int position = 1;
};

// Judges `answer` (any number the learner gave: a letter's code, or a sum
// written out, such as 46 or -3) for `cell` of an encoding step. The
// positions must be in range (asserted). Cannot fail.
CellVerdict judgeEncodingCell(const StepCell& cell, int answer);

// Likewise for a decoding step.
CellVerdict judgeDecodingCell(const StepCell& cell, int answer);

}  // namespace trivelandoram
