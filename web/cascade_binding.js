// The program's own text rule and cipher, as the page's picture of the
// cascade calls them: the functions the web program exports beside main()
// (app/web_cascade.h), on an instance of the program of its own, which never
// runs main() and so never waits in a read.
//
//   const binding = await loadCascadeBinding();
//   binding.cascade(codes, mode) the steps of a mode's passes
//   binding.glyph(code)          a letter as the console shows it

import { instantiateProgram } from './program.js';
import { kMaxLetters } from './terminal_protocol.js';

const kRecordHead = 4;  // pass, label, position, amount
const decoder = new TextDecoder('utf-8');

export class CascadeBinding {
  // `module`: an Emscripten module of the web program, or what has its
  // HEAPU8, _malloc, _free and the _trivelandoram_* functions.
  constructor(module) {
    this.module = module;
    this.glyphs = new Map();
  }

  // Runs `use(pointers)` with `sizes` bytes taken from the module's heap, and
  // gives them back whatever happens.
  withMemory(sizes, use) {
    const pointers = sizes.map((size) => this.module._malloc(Math.max(size, 1)));
    try {
      if (pointers.some((pointer) => pointer === 0)) throw new RangeError('no memory left in the program');
      return use(pointers);
    } finally {
      for (const pointer of pointers) if (pointer !== 0) this.module._free(pointer);
    }
  }

  // The steps of menu choice `mode` (1, 2, 3) over `codes`, in the run's
  // order: [{pass: 'encoding' | 'decoding', label, position, amount, codes}],
  // `amount` what the step added (encoding) or subtracted (decoding) at its
  // position and every later one. Throws RangeError for a mode or codes the
  // program refuses.
  cascade(codes, mode) {
    const n = codes.length;
    const stride = n + kRecordHead;
    return this.withMemory([n, 2 * n * stride], ([input, records]) => {
      this.module.HEAPU8.set(codes, input);
      const count = this.module._trivelandoram_cascade(input, n, mode, records);
      if (count < 0) throw new RangeError(`the program refuses mode ${mode} over ${n} codes`);
      const heap = this.module.HEAPU8;
      const steps = [];
      for (let i = 0; i < count; ++i) {
        const at = records + i * stride;
        steps.push({
          pass: heap[at] === 1 ? 'encoding' : 'decoding',
          label: heap[at + 1],
          position: heap[at + 2],
          amount: heap[at + 3],
          codes: Array.from(heap.subarray(at + kRecordHead, at + stride)),
        });
      }
      return steps;
    });
  }

  // The letter that shows `code` on the console ("_" for the space).
  glyph(code) {
    if (!this.glyphs.has(code)) {
      this.glyphs.set(code, this.withMemory([4], ([out]) => {
        const n = this.module._trivelandoram_glyph(code, out);
        if (n === 0) throw new RangeError(`no letter has the code ${code}`);
        return decoder.decode(this.module.HEAPU8.slice(out, out + n));
      }));
    }
    return this.glyphs.get(code);
  }
}

// Runs `use(binding)` once `loading` (a Promise of the binding) has it,
// unless `lifetime` (the run's, lifetime.js) has ended by then: work for a
// run that has left the page is never done. A failure is warned of, and
// goes no further.
export function whenBound(lifetime, loading, use) {
  return lifetime.then(loading).then(use).catch((error) => console.warn(error));
}

let loading = null;

// The binding on an instance of the program of its own (made once).
export function loadCascadeBinding() {
  if (!loading) {
    loading = instantiateProgram().then((module) => new CascadeBinding(module));
    loading.catch(() => {
      loading = null;
    });
  }
  return loading;
}
