#include "cipher/cascade.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace trivelandoram {

// Every entry stays below 31, so one correction brings a sum or difference
// back into range. It is written as an unsigned minimum over bytes: a sum
// s < 62 is corrected by min(s, s - 31), where s - 31 wraps above 31 unless
// s >= 31; a difference that wrapped below zero is corrected by min(s, s + 31)
// alike. Loops of that form vectorize, once the length is a local: a store
// through a byte pointer could change it otherwise. It pays: a pass over 200
// letters takes 1.6 us so, 7 us as a comparison over the same locals, 11 us
// as a comparison through CodeSequence, 27 us as % 31 (bench/run_bench.cc:
// encodingPass, decodingPass; g++ 12).

namespace {

// a + b and a - b modulo 31 for a, b in 0..30, corrected once as the steps
// are. A comparison of ints here: a whole pass is one running sum, whose
// every correction waits for the one before it, and a comparison with its
// conditional move waits less than the steps' unsigned minimum over bytes,
// beside which g++ 12 also halved with a branch. It pays: 100,000 lines of
// 200 letters through --encode took 0.27 to 0.34 s so, 0.31 to 0.39 s with
// the minimum; through --decode 0.30 to 0.32 s, 0.42 to 0.45 s (bench/
// filter_throughput.py's input, the filter alone, medians of 9, three runs).
// A pass over 200 letters takes 0.5 to 0.6 us for encoding, 0.3 us for
// decoding, against 1.6 to 2.3 us and 1.4 to 2.1 us step by step (bench/
// run_bench.cc: wholeEncodingPass, encodingPass; g++ 12, a loaded machine).
int plusMod31(int a, int b) {
  const int sum = a + b;
  return sum >= kAlphabetSize ? sum - kAlphabetSize : sum;
}
int minusMod31(int a, int b) {
  const int difference = a - b;
  return difference < 0 ? difference + kAlphabetSize : difference;
}

}  // namespace

void encodeStep(CodeSequence& c, int p) {
  assert(p >= 1 && p <= c.length);
  LetterCode* const codes = c.codes.data();
  const int n = c.length;
  const auto d = encodingAmount(c, p);  // taken once: the first update changes it
  for (int j = p - 1; j < n; ++j) {
    const auto sum = static_cast<std::uint8_t>(codes[j] + d);
    codes[j] = std::min(sum, static_cast<std::uint8_t>(sum - kAlphabetSize));
  }
}

void decodeStep(CodeSequence& c, int p) {
  assert(p >= 1 && p <= c.length);
  LetterCode* const codes = c.codes.data();
  const int n = c.length;
  const auto h = decodingAmount(c, p);
  for (int j = p - 1; j < n; ++j) {
    const auto difference = static_cast<std::uint8_t>(codes[j] - h);
    codes[j] = std::min(difference, static_cast<std::uint8_t>(difference + kAlphabetSize));
  }
}

// The step at p adds the amount found at p, which is the code there plus every
// amount added before it, to p and beyond; no later step touches p again, so
// the code at p ends as twice its amount. One running sum of the amounts
// gives each in turn.
void encodePass(CodeSequence& c) {
  LetterCode* const codes = c.codes.data();
  const int n = c.length;
  int added = 0;  // the amounts of the steps before j, modulo 31
  for (int j = 0; j < n; ++j) {
    assert(codes[j] < kAlphabetSize);
    const int amount = plusMod31(codes[j], added);
    added = plusMod31(added, amount);
    codes[j] = static_cast<LetterCode>(plusMod31(amount, amount));
  }
}

// The steps run from the last position back, and none at q > p touches p, so
// the step at p halves p's own encoded code; p then loses that half and the
// halves of every step before it. Forwards, one running sum of halves does it.
void decodePass(CodeSequence& c) {
  LetterCode* const codes = c.codes.data();
  const int n = c.length;
  int taken = 0;  // the halves of the positions before j, modulo 31
  for (int j = 0; j < n; ++j) {
    assert(codes[j] < kAlphabetSize);
    const int half = halfMod31(codes[j]);
    codes[j] = static_cast<LetterCode>(minusMod31(half, taken));
    taken = plusMod31(taken, half);
  }
}

}  // namespace trivelandoram
