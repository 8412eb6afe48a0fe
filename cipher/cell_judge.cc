#include "cipher/cell_judge.h"

#include <array>
#include <cassert>

#include "cipher/step_arithmetic.h"

namespace trivelandoram {
namespace {

constexpr std::array<std::string_view, kCellVerdicts> kVerdictNames = {
    "right",         "ownCellLeftOut",    "earlierCellChanged", "wrapForgotten", "wrapNotDue",
    "oppositeOperation", "oddHalvedWithout31", "codeBeforePass",   "notRight",
};

constexpr int reduced(int value) { return ((value % kAlphabetSize) + kAlphabetSize) % kAlphabetSize; }

// The cell's code before the step, the step position's, and both as the
// pass found them.
struct Codes {
  int cell;
  int own;
  int cell_at_start;
  int own_at_start;
};

Codes codesOf(const StepCell& cell) {
  assert(cell.before.length == cell.pass_start.length);
  assert(cell.step_position >= 1 && cell.step_position <= cell.before.length);
  assert(cell.position >= 1 && cell.position <= cell.before.length);
  return {cell.before.at(cell.position), cell.before.at(cell.step_position), cell.pass_start.at(cell.position),
          cell.pass_start.at(cell.step_position)};
}

// `sign` is +1 for encoding (the amount added) and -1 for decoding.
// `amount_of(code)` is the amount a step takes from its position's code.
template <typename AmountOf>
CellVerdict judge(const StepCell& cell, int answer, int sign, AmountOf amount_of, const CellArithmetic& worked) {
  const Codes codes = codesOf(cell);
  const int amount = amount_of(codes.own);
  if (cell.position < cell.step_position) {
    if (answer == codes.cell) return CellVerdict::kRight;
    const int changed = codes.cell + sign * amount;
    return answer == changed || answer == reduced(changed) ? CellVerdict::kEarlierCellChanged
                                                           : CellVerdict::kNotRight;
  }
  if (answer == worked.result) return CellVerdict::kRight;
  if (cell.position == cell.step_position && answer == codes.cell) return CellVerdict::kOwnCellLeftOut;
  if (worked.wraps && answer == worked.unreduced) return CellVerdict::kWrapForgotten;
  // 31 once too often: where no wrap was due, or on top of the one that was.
  if (answer == worked.result - sign * kAlphabetSize) return CellVerdict::kWrapNotDue;
  const int opposite = codes.cell - sign * amount;
  if (answer == opposite || answer == reduced(opposite)) return CellVerdict::kOppositeOperation;
  if (sign < 0 && codes.own % 2 != 0) {
    const int halved = codes.cell - codes.own / 2;
    if (answer == halved || answer == reduced(halved)) return CellVerdict::kOddHalvedWithout31;
  }
  // The amount from the position's code before the pass, or the cell's.
  const int from_start_amount = codes.cell + sign * amount_of(codes.own_at_start);
  const int from_start_cell = codes.cell_at_start + sign * amount;
  if (answer == reduced(from_start_amount) || answer == reduced(from_start_cell)) return CellVerdict::kCodeBeforePass;
  return CellVerdict::kNotRight;
}

}  // namespace

std::string_view verdictName(CellVerdict verdict) { return kVerdictNames[static_cast<std::size_t>(verdict)]; }

CellVerdict judgeEncodingCell(const StepCell& cell, int answer) {
  const Codes codes = codesOf(cell);
  const auto worked = encodingCell(static_cast<LetterCode>(codes.cell), static_cast<LetterCode>(codes.own));
  return judge(cell, answer, +1, [](int code) { return code; }, worked);
}

CellVerdict judgeDecodingCell(const StepCell& cell, int answer) {
  const Codes codes = codesOf(cell);
  const auto amount = static_cast<LetterCode>(halvingOf(static_cast<LetterCode>(codes.own)).half);
  const auto worked = decodingCell(static_cast<LetterCode>(codes.cell), amount);
  return judge(cell, answer, -1, [](int code) { return halvingOf(static_cast<LetterCode>(code)).half; }, worked);
}

}  // namespace trivelandoram
