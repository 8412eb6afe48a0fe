// A whole pass of the cascade as a table of coefficients modulo 31.
//
// An encoding step adds one position's code to that position and every later
// one; a decoding step takes away its half, and the half of v modulo 31 is
// 16 × v modulo 31 (2 × 16 = 32 = 31 + 1). Sums and multiples of the codes
// stay sums and multiples, so after a whole pass every code is
//   out[i] = (c[i][1] × in[1] + ... + c[i][n] × in[n]) modulo 31
// with coefficients c[i][j] in 0..30 that depend on the positions alone,
// never on the text: the pass is linear modulo 31, and there is no key in it.
// No step changes a position before its own, so c[i][j] = 0 for j > i (the
// table is lower-triangular), and the first k rows of the table of n
// positions are the table of k positions: the first k codes after a pass
// need only the first k before it.
#pragma once

#include <vector>

#include "cipher/cascade.h"

namespace trivelandoram {

// The coefficients of a pass over `size` positions.
struct PassMatrix {
  int size = 0;
  std::vector<int> coefficients;  // row by row, size × size, each 0..30

  // c[row][column], both 1..size (asserted).
  int at(int row, int column) const {
    assert(row >= 1 && row <= size && column >= 1 && column <= size);
    return coefficients[static_cast<std::size_t>((row - 1) * size + (column - 1))];
  }
};

// The table of a whole encoding pass over `size` positions, 0 <= size <=
// kMaxLetters (asserted); cannot fail otherwise.
PassMatrix encodingMatrix(int size);

// The table of a whole decoding pass over `size` positions, 0 <= size <=
// kMaxLetters (asserted): the inverse of encodingMatrix(size) modulo 31.
PassMatrix decodingMatrix(int size);

// Row `row` (1..matrix.size) of `matrix` applied to the first matrix.size
// codes of `codes` (asserted to have that many): the sum of coefficient
// times code before it is taken modulo 31, and the code that it gives.
struct AppliedRow {
  int sum = 0;
  LetterCode code = 0;
};
AppliedRow applyRow(const PassMatrix& matrix, int row, const CodeSequence& codes);

}  // namespace trivelandoram
