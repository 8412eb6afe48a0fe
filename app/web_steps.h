// The worked arithmetic of a step's cells, for the page's teaching picture:
// what the program's own cipher layer says one cell of a step computes
// (cipher/step_arithmetic.h), so that the page shows the sum, the wrap and
// the halving without doing any of them itself. The web program exports
// these (cmake/web.cmake) beside main(); the page calls them through
// web/steps_binding.js, on memory of the module's own heap.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// One cell of a step of pass `pass` (1 encoding, 2 decoding) that held
// `before` and takes `amount` (both 0..30): writes five numbers to `cell`:
// before, amount, the sum (encoding) or difference (decoding) before it is
// taken modulo 31, 1 where it wrapped (31 taken away, or added) else 0, and
// the code the cell holds after. Gives 1; 0, writing nothing, for a pass, a
// code or an amount out of range.
int trivelandoram_cell(int pass, int before, int amount, int* cell);

// The half of `value` (0..30) modulo 31, worked: writes five numbers to
// `halving`: value, 1 where it is odd else 0, the even number halved
// (value + 31 where odd, else value), the half, and value + 31 (the other
// candidate of the two that are ≡ value). Gives 1; 0, writing nothing, for
// a value out of range.
int trivelandoram_halving(int value, int* halving);

#ifdef __cplusplus
}  // extern "C"
#endif
