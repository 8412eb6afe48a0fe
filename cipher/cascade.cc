#include "cipher/cascade.h"

#include <algorithm>
#include <array>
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
// the code at p ends as twice its amount. The amounts before j sum to
// added(j) = 2·added(j - 1) + code(j - 1), that is Σ 2^(j-1-k)·code(k) over
// k < j; and as 2^5 ≡ 1 modulo 31, 2^(j-1-k) = 2^((j-1) mod 5)·2^(-k mod 5).
// So added(j) is a plain prefix sum of the codes weighted 1, 16, 8, 4, 2 in
// turn, scaled by 2^((j-1) mod 5): each position's result is then worked
// apart from the others', and nothing waits on the correction before it.
// It pays: a pass over 200 letters takes 0.25 us so, 0.39 us as one running
// sum corrected at each position (bench/run_bench.cc: wholeEncodingPass).
void encodePass(CodeSequence& c) {
  LetterCode* const codes = c.codes.data();
  const int n = c.length;
  // 2^(-k mod 5) for each position k, and 2^((j - 1) mod 5) for each j.
  static constexpr auto kWeight = [] {
    std::array<std::uint16_t, kMaxLetters> weights{};
    for (std::size_t k = 0; k < weights.size(); ++k) weights[k] = std::array{1, 16, 8, 4, 2}[k % 5];
    return weights;
  }();
  static constexpr auto kScale = [] {
    std::array<std::uint16_t, kMaxLetters> scales{};
    for (std::size_t j = 0; j < scales.size(); ++j) scales[j] = std::array{16, 1, 2, 4, 8}[j % 5];
    return scales;
  }();
  // Σ kWeight[k]·code(k) over k < j: at most 200·16·30, far inside 32 bits.
  std::array<std::uint32_t, kMaxLetters> weighted;
  std::uint32_t sum = 0;
  for (int j = 0; j < n; ++j) {
    assert(codes[j] < kAlphabetSize);
    weighted[static_cast<std::size_t>(j)] = sum;
    sum += kWeight[static_cast<std::size_t>(j)] * codes[j];
  }
  // Apart from one another: a loop that vectorizes.
  for (int j = 0; j < n; ++j) {
    const auto i = static_cast<std::size_t>(j);
    codes[j] = static_cast<LetterCode>(2 * (codes[j] + kScale[i] * weighted[i]) % kAlphabetSize);
  }
}

// The steps run from the last position back, and none at q > p touches p, so
// the step at p halves p's own encoded code; p then loses that half and the
// halves of every step before it: a plain prefix sum of the halves. Worked
// in three sweeps, the first and last of which vectorize. It pays: a pass
// over 200 letters takes 0.20 us so, 0.30 us as one running sum corrected at
// each position (bench/run_bench.cc: wholeDecodingPass).
void decodePass(CodeSequence& c) {
  LetterCode* const codes = c.codes.data();
  const int n = c.length;
  // Each position's half, apart from the others: a loop that vectorizes.
  std::array<std::uint32_t, kMaxLetters> halves;
  for (int j = 0; j < n; ++j) {
    assert(codes[j] < kAlphabetSize);
    const std::uint32_t v = codes[j];
    halves[static_cast<std::size_t>(j)] = (v + (v & 1) * kAlphabetSize) / 2;
  }
  // The halves before j, summed as they are (at most 200·30), less from
  // 200·31 ≡ 0 up, so that the difference stays positive.
  constexpr std::uint32_t kAbove = kMaxLetters * kAlphabetSize;
  std::array<std::uint32_t, kMaxLetters> taken;
  std::uint32_t sum = 0;
  for (int j = 0; j < n; ++j) {
    taken[static_cast<std::size_t>(j)] = sum;
    sum += halves[static_cast<std::size_t>(j)];
  }
  for (int j = 0; j < n; ++j) {
    const auto i = static_cast<std::size_t>(j);
    codes[j] = static_cast<LetterCode>((kAbove + halves[i] - taken[i]) % kAlphabetSize);
  }
}

}  // namespace trivelandoram
