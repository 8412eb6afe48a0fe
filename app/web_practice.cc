#include "app/web_practice.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "cipher/cell_judge.h"
#include "run/exercises.h"

using namespace trivelandoram;

namespace {

// The `n` codes at `codes`, or nothing where one is no code.
bool sequenceOf(const unsigned char* codes, int n, CodeSequence& sequence) {
  for (int i = 0; i < n; ++i) {
    if (codes[i] >= kAlphabetSize) return false;
    sequence.push(codes[i]);
  }
  return true;
}

}  // namespace

extern "C" {

int trivelandoram_judge(int pass, int step_position, int position, const unsigned char* before,
                        const unsigned char* pass_start, int n, int answer) {
  if ((pass != 1 && pass != 2) || n < 1 || n > kMaxLetters) return -1;
  if (step_position < 1 || step_position > n || position < 1 || position > n) return -1;
  CodeSequence step_before;
  CodeSequence start;
  if (!sequenceOf(before, n, step_before) || !sequenceOf(pass_start, n, start)) return -1;
  const StepCell cell{step_before, start, step_position, position};
  return static_cast<int>(pass == 1 ? judgeEncodingCell(cell, answer) : judgeDecodingCell(cell, answer));
}

int trivelandoram_verdict(int verdict, char* name) {
  if (verdict < 0 || verdict >= kCellVerdicts) return 0;
  const std::string_view text = verdictName(static_cast<CellVerdict>(verdict));
  const std::size_t length = std::min<std::size_t>(text.size(), 32);
  std::copy_n(text.data(), length, name);
  return static_cast<int>(length);
}

int trivelandoram_exercise(const char* seed, int size, int index, int length, unsigned char* codes) {
  if (size < 0 || index < 0) return -1;
  try {
    const CodeSequence text = exerciseText(seedOf(std::string_view(seed, static_cast<std::size_t>(size))), index, length);
    std::copy_n(text.codes.data(), text.length, codes);
    return text.length;
  } catch (const std::invalid_argument&) {
    return -1;
  }
}

}  // extern "C"
