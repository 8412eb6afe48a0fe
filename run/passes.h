// The passes a run takes for its menu choice, in its order and with the
// labels its listing shows, for every caller that performs them: the
// dialogue (run_flow), the page's picture (app/web_cascade.cc) and the
// benchmarks.
#pragma once

#include <array>
#include <cstddef>

#include "cipher/cascade.h"
#include "run/mode.h"

namespace trivelandoram {

enum class Pass {
  kEncoding,  // steps from the first position forwards
  kDecoding,  // steps from the last position backwards, undoing the encoding
};

// The passes of one mode, in the order the run takes them.
struct PassList {
  std::array<Pass, 2> passes{};
  std::size_t count = 0;

  const Pass* begin() const { return passes.data(); }
  const Pass* end() const { return passes.data() + count; }
};

// The passes of `mode`: encoding, decoding, or encoding then decoding.
// Cannot fail.
constexpr PassList passesOf(Mode mode) {
  PassList list;
  if (encodes(mode)) list.passes[list.count++] = Pass::kEncoding;
  if (decodes(mode)) list.passes[list.count++] = Pass::kDecoding;
  return list;
}

// Performs `pass` over `codes`, one step after another, and calls
// `step(label, position, amount)` after each with `codes` as the step left
// them: `label` is what the listing shows (encoding: the position; decoding:
// the position before it, down to 0), `amount` what the step added or took
// away there and beyond (encodingAmount(), decodingAmount()). Cannot fail;
// what `step` throws ends the pass there.
template <typename Step>
void runPass(Pass pass, CodeSequence& codes, Step&& step) {
  if (pass == Pass::kEncoding) {
    for (int p = 1; p <= codes.length; ++p) {
      const LetterCode amount = encodingAmount(codes, p);
      encodeStep(codes, p);
      step(p, p, amount);
    }
  } else {
    for (int p = codes.length; p >= 1; --p) {
      const LetterCode amount = decodingAmount(codes, p);
      decodeStep(codes, p);
      step(p - 1, p, amount);
    }
  }
}

}  // namespace trivelandoram
