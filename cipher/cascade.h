// The cascade cipher, one step at a time.
//
// An encoding step at position p adds the code found there, modulo 31, to that
// position and to every later one; a decoding step at p subtracts half of the
// code found there (the h with 2h = c modulo 31), which undoes the encoding
// step at p. A pass is n steps: encoding from the first position forwards,
// decoding from the last backwards, so decoding undoes a whole encoding pass.
// encodePass and decodePass give a whole pass's result at once, in one sweep
// over the codes instead of n steps over the rest of them.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

#include "cipher/alphabet.h"

namespace trivelandoram {

inline constexpr int kMaxLetters = 200;

// The codes of the text in reading order; positions count from 1.
struct CodeSequence {
  std::array<LetterCode, kMaxLetters> codes{};
  int length = 0;

  // The code at `position`, 1 <= position <= length.
  LetterCode at(int position) const {
    assert(position >= 1 && position <= length);
    return codes[static_cast<std::size_t>(position - 1)];
  }
  // Appends a code below kAlphabetSize; the caller keeps length below kMaxLetters.
  void push(LetterCode code) {
    assert(length < kMaxLetters && code < kAlphabetSize);
    codes[static_cast<std::size_t>(length++)] = code;
  }
};

// The h in 0..30 with 2h = v modulo 31, for v in 0..30.
constexpr int halfMod31(int v) { return v % 2 == 0 ? v / 2 : (v + 31) / 2; }

// The amount an encoding step at position p adds, modulo 31, to p and every
// later position: the code at p as it stands before the step. 1 <= p <=
// c.length (asserted); cannot fail.
inline LetterCode encodingAmount(const CodeSequence& c, int p) { return c.at(p); }

// The amount a decoding step at position p subtracts, modulo 31, from p and
// every later position: the half of the code at p before the step. 1 <= p <=
// c.length (asserted); cannot fail.
inline LetterCode decodingAmount(const CodeSequence& c, int p) {
  return static_cast<LetterCode>(halfMod31(c.at(p)));
}

// One encoding step at position p, 1 <= p <= c.length: adds
// encodingAmount(c, p) there and beyond.
void encodeStep(CodeSequence& c, int p);

// One decoding step at position p, 1 <= p <= c.length: subtracts
// decodingAmount(c, p) there and beyond; undoes encodeStep(c, p).
void decodeStep(CodeSequence& c, int p);

// A whole encoding pass: leaves `c` as encodeStep(c, p) for p = 1..c.length
// leaves it, in time linear in c.length. Never fails; every code of `c` must
// be below kAlphabetSize (asserted), as push() keeps them.
void encodePass(CodeSequence& c);

// A whole decoding pass: leaves `c` as decodeStep(c, p) for p = c.length..1
// leaves it, in time linear in c.length; undoes encodePass(c). Never fails;
// every code of `c` must be below kAlphabetSize (asserted).
void decodePass(CodeSequence& c);

}  // namespace trivelandoram
