#include "app/web_steps.h"

#include "cipher/alphabet.h"
#include "cipher/step_arithmetic.h"

using namespace trivelandoram;

namespace {

constexpr bool isCode(int value) { return value >= 0 && value < kAlphabetSize; }

}  // namespace

extern "C" {

int trivelandoram_cell(int pass, int before, int amount, int* cell) {
  if ((pass != 1 && pass != 2) || !isCode(before) || !isCode(amount)) return 0;
  const auto b = static_cast<LetterCode>(before);
  const auto a = static_cast<LetterCode>(amount);
  const CellArithmetic worked = pass == 1 ? encodingCell(b, a) : decodingCell(b, a);
  cell[0] = worked.before;
  cell[1] = worked.amount;
  cell[2] = worked.unreduced;
  cell[3] = worked.wraps ? 1 : 0;
  cell[4] = worked.result;
  return 1;
}

int trivelandoram_halving(int value, int* halving) {
  if (!isCode(value)) return 0;
  const Halving worked = halvingOf(static_cast<LetterCode>(value));
  halving[0] = worked.value;
  halving[1] = worked.odd ? 1 : 0;
  halving[2] = worked.even;
  halving[3] = worked.half;
  halving[4] = worked.lifted;
  return 1;
}

}  // extern "C"
