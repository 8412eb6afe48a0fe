// A whole pass of the cascade as its table of coefficients modulo 31, for
// the page's section about the cipher: the program's own table
// (cipher/pass_matrix.h) and each row applied to the codes a pass starts
// from, so that the page shows the matrix and its sums without computing
// any of them itself. The web program exports it (cmake/web.cmake) beside
// main(); the page calls it through web/model/matrix_binding.js, on memory
// of the module's own heap.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// The table of pass `pass` (1 encoding, 2 decoding) over the `n` codes at
// `codes` (0 <= n <= kMaxLetters, each below 31), applied to them: writes
// to `out` (room for n × n + 2n ints) the n × n coefficients row by row,
// then for each row the sum of coefficient times code before it is taken
// modulo 31 and the code it gives, which is the code the pass leaves at
// that position. Gives n; -1, writing nothing, for a pass, a length or a
// code out of range.
int trivelandoram_pass_matrix(int pass, const unsigned char* codes, int n, int* out);

#ifdef __cplusplus
}  // extern "C"
#endif
