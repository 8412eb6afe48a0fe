#include "cipher/step_arithmetic.h"

#include <cassert>

#include "cipher/cascade.h"

namespace trivelandoram {

CellArithmetic encodingCell(LetterCode before, LetterCode amount) {
  assert(before < kAlphabetSize && amount < kAlphabetSize);
  const int sum = before + amount;
  const bool wraps = sum >= kAlphabetSize;
  return {before, amount, sum, wraps, wraps ? sum - kAlphabetSize : sum};
}

CellArithmetic decodingCell(LetterCode before, LetterCode amount) {
  assert(before < kAlphabetSize && amount < kAlphabetSize);
  const int difference = before - amount;
  const bool wraps = difference < 0;
  return {before, amount, difference, wraps, wraps ? difference + kAlphabetSize : difference};
}

Halving halvingOf(LetterCode value) {
  assert(value < kAlphabetSize);
  const bool odd = value % 2 != 0;
  // The cipher's own half, so that the worked one never differs from the step's.
  const int lifted = value + kAlphabetSize;
  return {value, odd, odd ? lifted : value, halfMod31(value), lifted};
}

}  // namespace trivelandoram
