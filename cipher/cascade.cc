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

void encodeStep(CodeSequence& c, int p) {
  assert(p >= 1 && p <= c.length);
  LetterCode* const codes = c.codes.data();
  const int n = c.length;
  const auto d = codes[p - 1];  // taken once: the first update changes it
  for (int j = p - 1; j < n; ++j) {
    const auto sum = static_cast<std::uint8_t>(codes[j] + d);
    codes[j] = std::min(sum, static_cast<std::uint8_t>(sum - kAlphabetSize));
  }
}

void decodeStep(CodeSequence& c, int p) {
  assert(p >= 1 && p <= c.length);
  LetterCode* const codes = c.codes.data();
  const int n = c.length;
  const auto h = static_cast<LetterCode>(halfMod31(codes[p - 1]));
  for (int j = p - 1; j < n; ++j) {
    const auto difference = static_cast<std::uint8_t>(codes[j] - h);
    codes[j] = std::min(difference, static_cast<std::uint8_t>(difference + kAlphabetSize));
  }
}

}  // namespace trivelandoram
