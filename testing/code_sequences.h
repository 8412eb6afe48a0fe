// Code sequences written as lists, for tests.
#pragma once

#include <vector>

#include "cipher/cascade.h"

namespace trivelandoram {

inline CodeSequence sequenceOf(const std::vector<int>& codes) {
  CodeSequence c;
  for (const int code : codes) c.push(static_cast<LetterCode>(code));
  return c;
}

inline std::vector<int> codesOf(const CodeSequence& c) {
  return std::vector<int>(c.codes.begin(), c.codes.begin() + c.length);
}

}  // namespace trivelandoram
