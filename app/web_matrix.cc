/*
 * Writes a pass's coefficient table, then the sum and code that each row gives for the caller's
 * codes.
 */
#include "app/web_matrix.h"

#include <cstddef>

#include "cipher/pass_matrix.h"

using namespace trivelandoram;

extern "C" {

int trivelandoram_pass_matrix(int pass, const unsigned char* codes, int n, int* out) {
  if ((pass != 1 && pass != 2) || n < 0 || n > kMaxLetters) return -1;
  CodeSequence text;
  for (int i = 0; i < n; ++i) {
    if (codes[i] >= kAlphabetSize) return -1;
    text.push(codes[i]);
  }
  const PassMatrix matrix = pass == 1 ? encodingMatrix(n) : decodingMatrix(n);
  int* written = out;
  for (const int coefficient : matrix.coefficients) *written++ = coefficient;
  // `text` stays as given: rows multiply the starting codes, not earlier results. Row r's pair
  // begins at n × n + 2(r - 1).
  for (int row = 1; row <= n; ++row) {
    const AppliedRow applied = applyRow(matrix, row, text);
    *written++ = applied.sum;
    *written++ = applied.code;
  }
  return n;
}

}  // extern "C"
