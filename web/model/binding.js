// The program's own text rule, cipher and cell arithmetic, as the page's
// model of a run calls them: the functions the web program exports beside
// main() (app/web_cascade.h, app/web_steps.h), on an instance of the program
// of its own, which never runs main() and so never waits in a read.
//
//   const binding = await programBinding.load();
//   binding.cascade(codes, mode)          the steps of a mode's passes
//   binding.glyph(code)                   a letter as the console shows it
//   binding.cell(pass, before, amount)    a cell's worked arithmetic
//   binding.halving(value)                the half of a code, worked, with both candidates
//   binding.box(text)                     a typed text read, both passes over it
//   binding.report(text)                  the report a console run of it writes
//   binding.judge(pass, stepPosition, position, before, passStart, answer)
//                                         a learner's answer for a cell, judged
//   binding.exercise(seed, index, length) a worksheet's exercise, as codes
//   binding.passMatrix(pass, codes)       a whole pass as its table, applied

import { instantiateProgram } from '../run/program.js';
import { kMaxLetters } from '../run/protocol.js';
import { passMatrix } from './matrix_binding.js';

const kRecordHead = 4;  // pass, label, position, amount
const kPassNumbers = {encoding: 1, decoding: 2};
const kPassNames = ['', 'encoding', 'decoding'];
const decoder = new TextDecoder('utf-8');
const encoder = new TextEncoder();
// Room for the box's JSON: three lists of at most kMaxLetters codes (each at
// most "30,") and the stop; a character escaped may take more, asked again.
const kBoxRoom = 3 * 3 * (kMaxLetters + 1) + 256;
const kVerdictRoom = 32;

export class ProgramBinding {
  // `module`: an Emscripten module of the web program, or what has its
  // HEAPU8, HEAP32, _malloc, _free and the _trivelandoram_* functions.
  constructor(module) {
    this.module = module;
    this.glyphs = new Map();
    this.cells = new Map();  // a row asks for the same few pairs again and again
    this.verdicts = new Map();
  }

  // Runs `use(pointers)` with `sizes` bytes taken from the module's heap, and
  // gives them back whatever happens. Throws RangeError where the program
  // has no memory left.
  withMemory(sizes, use) {
    const pointers = sizes.map((size) => this.module._malloc(Math.max(size, 1)));
    try {
      if (pointers.some((pointer) => pointer === 0)) throw new RangeError('no memory left in the program');
      return use(pointers);
    } finally {
      for (const pointer of pointers) if (pointer !== 0) this.module._free(pointer);
    }
  }

  // The ints the program wrote at `pointer`, read after the call: a call
  // that grew the memory replaced the heap's view.
  ints(pointer, count) {
    return Array.from(this.module.HEAP32.subarray(pointer >> 2, (pointer >> 2) + count));
  }

  // The steps of menu choice `mode` (1, 2, 3) over `codes`, in the run's
  // order: [{pass: 'encoding' | 'decoding', label, position, amount, codes}],
  // `amount` what the step added (encoding) or subtracted (decoding) at its
  // position and every later one. Throws RangeError for a mode or codes the
  // program refuses.
  cascade(codes, mode) {
    const n = codes.length;
    if (n > kMaxLetters) throw new RangeError(`the program takes at most ${kMaxLetters} codes`);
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
          pass: kPassNames[heap[at]],
          label: heap[at + 1],
          position: heap[at + 2],
          amount: heap[at + 3],
          codes: Array.from(heap.subarray(at + kRecordHead, at + stride)),
        });
      }
      return steps;
    });
  }

  // The letter that shows `code` on the console ("_" for the space). Throws
  // RangeError for a code no letter has.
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

  // One cell of a step of pass `pass` ('encoding' or 'decoding') that held
  // `before` and takes `amount`: {before, amount, unreduced (the sum or
  // difference before it is taken modulo 31), wraps, result}. Throws
  // RangeError for a pass, a code or an amount the program refuses.
  cell(pass, before, amount) {
    const key = `${pass} ${before} ${amount}`;
    if (!this.cells.has(key)) {
      this.cells.set(key, this.withMemory([20], ([out]) => {
        if (!this.module._trivelandoram_cell(kPassNumbers[pass] ?? 0, before, amount, out)) {
          throw new RangeError(`the program refuses the cell ${key}`);
        }
        const [b, a, unreduced, wraps, result] = this.ints(out, 5);
        return Object.freeze({before: b, amount: a, unreduced, wraps: wraps === 1, result});
      }));
    }
    return this.cells.get(key);
  }

  // The half of `value` modulo 31, worked: {value, odd, even (value, or
  // value + 31 where odd), half, lifted (value + 31: of value and lifted,
  // the two candidates, `even` is the one halved)}. Throws RangeError for a
  // value out of range.
  halving(value) {
    return this.withMemory([20], ([out]) => {
      if (!this.module._trivelandoram_halving(value, out)) throw new RangeError(`no code is ${value}`);
      const [v, odd, even, half, lifted] = this.ints(out, 5);
      return {value: v, odd: odd === 1, even, half, lifted};
    });
  }

  // `text` (a string, as typed into a field) read by the program's rule for
  // a typed text: {codes, encoded, decoded (the whole encoding and decoding
  // pass over the codes), stop: null | {character, at (characters before
  // it), utf16 (UTF-16 units before it), why: 'capital' | 'digit' |
  // 'lacking' | 'punctuation' | 'other' | 'full'}} (app/web_box.h). Throws
  // RangeError where the program has no memory left or no room for it.
  box(text) {
    const bytes = encoder.encode(String(text));
    for (let room = kBoxRoom; room <= 16 * kBoxRoom; room *= 4) {
      const json = this.withMemory([bytes.length, room], ([input, out]) => {
        this.module.HEAPU8.set(bytes, input);
        const n = this.module._trivelandoram_box(input, bytes.length, out, room);
        return n < 0 ? null : decoder.decode(this.module.HEAPU8.slice(out, out + n));
      });
      if (json !== null) return JSON.parse(json);
    }
    throw new RangeError('the program has no room for the text read');
  }

  // The report file (bytes of code page 1250) a console run of menu choice
  // 3 over `text`, read as box() reads it, would write. Throws RangeError
  // where the program cannot make it.
  report(text) {
    const bytes = encoder.encode(String(text));
    return this.withMemory([bytes.length, 4], ([input, out]) => {
      this.module.HEAPU8.set(bytes, input);
      const n = this.module._trivelandoram_report(input, bytes.length, out);
      if (n < 0) throw new RangeError('the program could not make the report');
      const address = this.module.HEAP32[out >> 2] >>> 0;
      try {
        return this.module.HEAPU8.slice(address, address + n);
      } finally {
        this.module._free(address);
      }
    });
  }

  // The program's verdict on `answer` (a number: a letter's code, or a sum
  // written out) for the cell at `position` of a step of pass `pass`
  // ('encoding' or 'decoding') at `stepPosition`, the step starting from the
  // codes `before`, its pass from `passStart`: 'right' or the slip's name
  // (cipher/cell_judge.h's, 'wrapForgotten', ..., 'notRight'). Throws
  // RangeError for a pass, a position or codes the program refuses.
  judge(pass, stepPosition, position, before, passStart, answer) {
    const n = before.length;
    if (n > kMaxLetters || passStart.length !== n) throw new RangeError(`no step has ${n} and ${passStart.length} codes`);
    const verdict = this.withMemory([n, n], ([step, start]) => {
      this.module.HEAPU8.set(before, step);
      this.module.HEAPU8.set(passStart, start);
      return this.module._trivelandoram_judge(kPassNumbers[pass] ?? 0, stepPosition, position, step, start, n,
                                              Math.trunc(Number(answer)) | 0);
    });
    if (verdict < 0) throw new RangeError(`the program refuses to judge ${pass} ${stepPosition} ${position}`);
    return this.verdict(verdict);
  }

  // The name of verdict number `verdict`, asked of the program once.
  verdict(verdict) {
    if (!this.verdicts.has(verdict)) {
      this.verdicts.set(verdict, this.withMemory([kVerdictRoom], ([out]) => {
        const n = this.module._trivelandoram_verdict(verdict, out);
        if (n === 0) throw new RangeError(`no verdict has the number ${verdict}`);
        return decoder.decode(this.module.HEAPU8.slice(out, out + n));
      }));
    }
    return this.verdicts.get(verdict);
  }

  // The codes of exercise `index` (0, 1, ...) of `length` letters (3, 5, 8)
  // of the worksheet whose seed is the text `seed`: the same on every
  // machine. Throws RangeError for a length no exercise has.
  exercise(seed, index, length) {
    if (!Number.isInteger(length) || length < 1 || length > kMaxLetters) throw new RangeError(`no exercise has ${length} letters`);
    const bytes = encoder.encode(String(seed));
    return this.withMemory([bytes.length, kMaxLetters], ([text, out]) => {
      this.module.HEAPU8.set(bytes, text);
      const n = this.module._trivelandoram_exercise(text, bytes.length, index, length, out);
      if (n < 0) throw new RangeError(`no exercise has ${length} letters`);
      return Array.from(this.module.HEAPU8.subarray(out, out + n));
    });
  }

  // A whole pass as its table modulo 31, applied to `codes`
  // (matrix_binding.js). Throws RangeError for a pass or codes refused.
  passMatrix(pass, codes) {
    return passMatrix(this, pass, codes);
  }
}

// The page's one way to the binding: loaded once, on an instance of its
// own. A load that fails is forgotten, so that the next call tries again.
export class BindingLoader {
  // `instantiate()`: a Promise of a module (program.js's instantiateProgram).
  constructor(instantiate = instantiateProgram) {
    this.instantiate = instantiate;
    this.loading = null;
    this.binding = null;  // once loaded
  }

  // A Promise of the ProgramBinding; rejected where the instance could not
  // be made (the next call tries again).
  load() {
    if (!this.loading) {
      this.loading = Promise.resolve().then(() => this.instantiate()).then((module) => {
        this.binding = new ProgramBinding(module);
        return this.binding;
      });
      this.loading.catch(() => {
        this.loading = null;
      });
    }
    return this.loading;
  }
}
