// A whole pass of the cascade as its table of coefficients modulo 31, as
// the program gives it (app/web_matrix.h): ProgramBinding.passMatrix()
// reads it here, so that the binding's own module keeps its size.

import { kMaxLetters } from '../run/protocol.js';

const kPassNumbers = {encoding: 1, decoding: 2};

// The table of pass `pass` ('encoding' or 'decoding') over `codes`,
// applied to them: {size, rows: [{coefficients, sum, code}]}, row i's
// `coefficients` the numbers each code is taken times, `sum` their total
// before it is taken modulo 31, `code` the code the pass leaves at
// position i. `binding`: a ProgramBinding (its module and withMemory()).
// Throws RangeError for a pass or codes the program refuses.
export function passMatrix(binding, pass, codes) {
  const n = codes.length;
  if (n > kMaxLetters) throw new RangeError(`the program takes at most ${kMaxLetters} codes`);
  const count = n * n + 2 * n;
  return binding.withMemory([n, 4 * count], ([input, out]) => {
    binding.module.HEAPU8.set(codes, input);
    if (binding.module._trivelandoram_pass_matrix(kPassNumbers[pass] ?? 0, input, n, out) !== n) {
      throw new RangeError(`the program refuses the ${pass} table of ${n} codes`);
    }
    const numbers = binding.ints(out, count);
    const rows = [];
    for (let i = 0; i < n; ++i) {
      rows.push({coefficients: numbers.slice(i * n, (i + 1) * n), sum: numbers[n * n + 2 * i],
                 code: numbers[n * n + 2 * i + 1]});
    }
    return {size: n, rows};
  });
}
