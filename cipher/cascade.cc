#include "cipher/cascade.h"

namespace trivelandoram {

void encodeStep(CodeSequence& c, int p) {
  const int d = c.at(p);  // taken once: the first update changes it
  for (int j = p; j <= c.length; ++j) {
    int sum = c.at(j) + d;
    if (sum > kAlphabetSize - 1) sum -= kAlphabetSize;
    c.at(j) = static_cast<LetterCode>(sum);
  }
}

void decodeStep(CodeSequence& c, int p) {
  const int h = halfMod31(c.at(p));
  for (int j = p; j <= c.length; ++j) {
    int difference = c.at(j) - h;
    if (difference < 0) difference += kAlphabetSize;
    c.at(j) = static_cast<LetterCode>(difference);
  }
}

}  // namespace trivelandoram
