/*
 * Checks the coefficient tables against the step records of trivelandoram_cascade(), which reach
 * the same codes by another way, and then against rows worked by hand. It also checks that refused
 * calls leave the output alone.
 */
#include "app/web_matrix.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "app/web_cascade.h"
#include "cipher/cascade.h"

namespace trivelandoram {
namespace {

struct Matrix {
  int n = -1;
  std::vector<int> coefficients, sums, codes;
};
// Splits the flat output into its table and the pairs of sum and code after it. One extra int of
// -99 at the end shows whether the call wrote past its room; on a refusal the lists stay empty.
Matrix matrixOf(int pass, const std::vector<unsigned char>& text) {
  const int n = static_cast<int>(text.size());
  std::vector<int> out(static_cast<std::size_t>(n * n + 2 * n) + 1, -99);
  Matrix matrix;
  matrix.n = trivelandoram_pass_matrix(pass, text.data(), n, out.data());
  if (matrix.n != n) return matrix;
  EXPECT_EQ(out.back(), -99) << "written past its room";
  matrix.coefficients.assign(out.begin(), out.begin() + n * n);
  for (int i = 0; i < n; ++i) {
    matrix.sums.push_back(out[static_cast<std::size_t>(n * n + 2 * i)]);
    matrix.codes.push_back(out[static_cast<std::size_t>(n * n + 2 * i + 1)]);
  }
  return matrix;
}

// The codes each pass of mode 3 ends with, as the page's picture has them
// from the program (app/web_cascade.h, held against the report).
std::vector<std::vector<int>> passEnds(const std::vector<unsigned char>& text) {
  const int n = static_cast<int>(text.size());
  std::vector<unsigned char> records(static_cast<std::size_t>(2 * n * (n + 4)));
  EXPECT_EQ(trivelandoram_cascade(text.data(), n, 3, records.data()), 2 * n);
  std::vector<std::vector<int>> ends;
  // The last record of each pass, counted from 0; the 4 skips the record's head. With three codes
  // these are records 2 and 5 of 7 bytes, whose codes begin at bytes 18 and 39.
  for (const int step : {n - 1, 2 * n - 1}) {
    const auto at = records.begin() + step * (n + 4) + 4;
    ends.emplace_back(at, at + n);
  }
  return ends;
}

TEST(WebMatrix, EachPassAsATableGivesWhatThePictureShowsAtItsEnd) {
  std::vector<std::vector<unsigned char>> texts = {{1, 3, 4}, {30, 30}, {0, 5, 0, 9, 30, 2, 17}, {23}};
  std::vector<unsigned char> long_text;
  for (int i = 0; i < kMaxLetters; ++i) long_text.push_back(static_cast<unsigned char>((i * 7 + 3) % 31));
  texts.push_back(long_text);
  for (const auto& text : texts) {
    const std::size_t n = text.size();
    SCOPED_TRACE(testing::Message() << n << " codes");
    const auto ends = passEnds(text);
    const Matrix encoding = matrixOf(1, text);
    ASSERT_EQ(encoding.n, static_cast<int>(n));
    EXPECT_EQ(encoding.codes, ends[0]);
    const std::vector<unsigned char> encoded(ends[0].begin(), ends[0].end());
    // Decoding starts from the encoded codes, as the second pass of mode 3 does.
    const Matrix decoding = matrixOf(2, encoded);
    EXPECT_EQ(decoding.codes, ends[1]);
    for (const Matrix* matrix : {&encoding, &decoding}) {
      for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(matrix->sums[i] % 31, matrix->codes[i]) << i;
      // The last code enters no row but its own. Encoding doubles it; decoding halves it, which
      // modulo 31 is times 16, since 2 × 16 = 32 gives 1.
      for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(matrix->coefficients[i * n + n - 1], i + 1 == n ? (matrix == &encoding ? 2 : 16) : 0);
    }
  }
}

TEST(WebMatrix, WorkedRowsAndRefusals) {
  // abc: row 3 is 4 × 1 + 2 × 3 + 2 × 4 = 18, ö.
  const Matrix abc = matrixOf(1, {1, 3, 4});
  // Row 2 is 2 × 1 + 2 × 3 = 8. The sums here stay below 31, so they equal the codes.
  EXPECT_EQ(abc.coefficients, (std::vector<int>{2, 0, 0, 2, 2, 0, 4, 2, 2}));
  EXPECT_EQ(abc.sums, (std::vector<int>{2, 8, 18}));
  const Matrix none = matrixOf(2, {});
  EXPECT_EQ(none.n, 0);
  EXPECT_TRUE(none.codes.empty());

  struct Refused {
    int pass;
    std::vector<unsigned char> text;
  };
  // Passes on either side of 1 and 2, then codes above 30; in the last case a good code comes
  // before the bad one, so a check made while writing would show.
  const Refused refused[] = {{0, {1}}, {3, {1}}, {1, {31}}, {2, {4, 40}}};
  for (const Refused& r : refused) {
    // Eight ints are room enough for two codes, 4 coefficients and 2 pairs, so a changed 7 would
    // mean a write before the refusal.
    std::vector<int> out(8, 7);
    EXPECT_EQ(trivelandoram_pass_matrix(r.pass, r.text.data(), static_cast<int>(r.text.size()), out.data()), -1);
    EXPECT_EQ(out, std::vector<int>(8, 7)) << "nothing written";
  }
  std::vector<unsigned char> too_long(kMaxLetters + 1, 1);
  std::vector<int> out(4, 7);
  EXPECT_EQ(trivelandoram_pass_matrix(1, too_long.data(), kMaxLetters + 1, out.data()), -1);
  EXPECT_EQ(trivelandoram_pass_matrix(1, too_long.data(), -1, out.data()), -1);
}

}  // namespace
}  // namespace trivelandoram
