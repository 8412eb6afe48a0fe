// The arithmetic of one cell of a step, worked as a learner writes it down:
// what the cell held, the amount, the sum or difference before it is taken
// modulo 31, whether it wrapped, and what the cell holds after. And the
// modulo-31 halving a decoding step takes its amount by. The page's picture
// shows these; cascade.h's steps are what they must agree with.
#pragma once

#include "cipher/alphabet.h"

namespace trivelandoram {

// One cell of a step. `unreduced` is before + amount (encoding, 0..60) or
// before - amount (decoding, -30..30); `wraps` when it lies outside 0..30,
// so that 31 was taken away (encoding) or added (decoding) to give `result`.
struct CellArithmetic {
  int before = 0;
  int amount = 0;
  int unreduced = 0;
  bool wraps = false;
  int result = 0;
};

// A cell that an encoding step adds `amount` to; both below kAlphabetSize
// (the caller's to keep; asserted).
CellArithmetic encodingCell(LetterCode before, LetterCode amount);

// A cell that a decoding step takes `amount` away from; both below
// kAlphabetSize (the caller's to keep; asserted).
CellArithmetic decodingCell(LetterCode before, LetterCode amount);

// The half of `value` modulo 31: an even code halves as it is; an odd one
// first takes 31 more (`even` is value or value + 31), for 2 × 16 = 32 ≡ 1.
// `lifted` is value + 31, the other candidate ≡ value below 62: of value
// and lifted exactly one is even, and that one is halved.
struct Halving {
  int value = 0;
  bool odd = false;
  int even = 0;
  int half = 0;
  int lifted = 0;
};

// `value` below kAlphabetSize (the caller's to keep; asserted).
Halving halvingOf(LetterCode value);

}  // namespace trivelandoram
