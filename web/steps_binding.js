// The worked arithmetic of a step's cells, as the program's own cipher layer
// gives it (app/web_steps.h): the page shows a sum, its wrap and a halving
// without computing any of them. It calls the same instance of the program
// as cascade_binding.js, which never runs main().
//
//   const steps = new StepsBinding(cascadeBinding.module);
//   steps.cell('encoding', before, amount)  {before, amount, unreduced, wraps, result}
//   steps.halving(value)                    {value, odd, even, half}

const kPasses = {encoding: 1, decoding: 2};

export class StepsBinding {
  // `module`: an Emscripten module of the web program, or what has its
  // HEAP32, _malloc, _free, _trivelandoram_cell and _trivelandoram_halving.
  constructor(module) {
    this.module = module;
    this.cells = new Map();  // a row asks for the same few pairs again and again
  }

  // Runs `use(pointer)` with `count` ints taken from the module's heap, and
  // gives them back whatever happens.
  withInts(count, use) {
    const pointer = this.module._malloc(4 * count);
    try {
      if (pointer === 0) throw new RangeError('no memory left in the program');
      return use(pointer);
    } finally {
      if (pointer !== 0) this.module._free(pointer);
    }
  }

  // One cell of a step of pass `kind` ('encoding' or 'decoding') that held
  // `before` and takes `amount`: {before, amount, unreduced (the sum or
  // difference before it is taken modulo 31), wraps, result}. Throws
  // RangeError for a kind, a code or an amount the program refuses.
  cell(kind, before, amount) {
    const key = `${kind} ${before} ${amount}`;
    if (!this.cells.has(key)) {
      this.cells.set(key, this.withInts(5, (out) => {
        if (!this.module._trivelandoram_cell(kPasses[kind] ?? 0, before, amount, out)) {
          throw new RangeError(`the program refuses the cell ${key}`);
        }
        // The heap's view after the call: a call that grew the memory replaced it.
        const [b, a, unreduced, wraps, result] = this.module.HEAP32.subarray(out >> 2, (out >> 2) + 5);
        return Object.freeze({before: b, amount: a, unreduced, wraps: wraps === 1, result});
      }));
    }
    return this.cells.get(key);
  }

  // The half of `value` modulo 31, worked: {value, odd, even (value, or
  // value + 31 where odd), half}. Throws RangeError for a value out of range.
  halving(value) {
    return this.withInts(4, (out) => {
      if (!this.module._trivelandoram_halving(value, out)) throw new RangeError(`no code is ${value}`);
      const [v, odd, even, half] = this.module.HEAP32.subarray(out >> 2, (out >> 2) + 4);
      return {value: v, odd: odd === 1, even, half};
    });
  }
}
