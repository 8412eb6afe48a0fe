#include "cipher/pass_matrix.h"

#include <cassert>
#include <cstddef>

namespace trivelandoram {

namespace {

// Each position as a row of coefficients over the codes the pass starts
// from: at first position i is 1 × in[i]. A step then does to the rows what
// it does to the codes, so the rows end as the pass's table.
using Rows = std::vector<std::vector<int>>;

Rows identityRows(int size) {
  Rows rows(static_cast<std::size_t>(size), std::vector<int>(static_cast<std::size_t>(size), 0));
  for (int i = 0; i < size; ++i) rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = 1;
  return rows;
}

// Adds `factor` × the row `amount` (a copy: it may be one of the rows
// changed) to every row from index `from` on, modulo 31.
void addFrom(Rows& rows, int from, std::vector<int> amount, int factor) {
  for (auto row = rows.begin() + from; row != rows.end(); ++row) {
    for (std::size_t j = 0; j < amount.size(); ++j) {
      (*row)[j] = ((*row)[j] + factor * amount[j]) % kAlphabetSize;
    }
  }
}

PassMatrix matrixOf(const Rows& rows) {
  PassMatrix matrix;
  matrix.size = static_cast<int>(rows.size());
  for (const auto& row : rows) matrix.coefficients.insert(matrix.coefficients.end(), row.begin(), row.end());
  return matrix;
}

}  // namespace

PassMatrix encodingMatrix(int size) {
  assert(size >= 0 && size <= kMaxLetters);
  Rows rows = identityRows(size);
  // The step at p adds what stands at p, once, to p and beyond.
  for (int p = 0; p < size; ++p) addFrom(rows, p, rows[static_cast<std::size_t>(p)], 1);
  return matrixOf(rows);
}

PassMatrix decodingMatrix(int size) {
  assert(size >= 0 && size <= kMaxLetters);
  Rows rows = identityRows(size);
  // The step at p takes away the half of what stands at p: halving is
  // multiplying by the half of 1, and taking away adding 31 - 1 times.
  const int half = halfMod31(1);
  for (int p = size - 1; p >= 0; --p) {
    addFrom(rows, p, rows[static_cast<std::size_t>(p)], (kAlphabetSize - 1) * half % kAlphabetSize);
  }
  return matrixOf(rows);
}

AppliedRow applyRow(const PassMatrix& matrix, int row, const CodeSequence& codes) {
  assert(codes.length >= matrix.size);
  AppliedRow applied;
  for (int j = 1; j <= matrix.size; ++j) applied.sum += matrix.at(row, j) * codes.at(j);
  applied.code = static_cast<LetterCode>(applied.sum % kAlphabetSize);
  return applied;
}

}  // namespace trivelandoram
