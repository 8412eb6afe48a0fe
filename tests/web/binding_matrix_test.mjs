// The binding's side of a pass as its table (app/web_matrix.h): the pass
// as the program numbers it, the codes handed over, the n × n coefficients
// and each row's sum and code read back in their order, a refusal, every
// allocation freed, with a stand-in module that answers as the header says
// (the function itself is the program's, held to its passes by
// cipher/pass_matrix_test.cc and, in the page, by tests/browser/about_test.js).

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { ProgramBinding } from '../../web/model/binding.js';
import { countingAllocator } from './fake_heap.mjs';

function fakeModule({grow = false, full = false} = {}) {
  const module = {calls: []};
  const heapOf = (bytes) => {
    const buffer = new ArrayBuffer(bytes);
    module.HEAPU8 = new Uint8Array(buffer);
    module.HEAP32 = new Int32Array(buffer);
  };
  heapOf(1 << 16);
  countingAllocator(module, {full});
  // Writes, for the table, the numbers 100 + k in order: coefficients, then sum and code by row.
  module._trivelandoram_pass_matrix = (pass, codes, n, out) => {
    module.calls.push(['matrix', pass, Array.from(module.HEAPU8.subarray(codes, codes + n))]);
    if (pass !== 1 && pass !== 2) return -1;
    if (grow) {
      const old = module.HEAPU8;
      heapOf(old.length * 2);
      module.HEAPU8.set(old);
    }
    module.HEAP32.set(Array.from({length: n * n + 2 * n}, (_, k) => 100 + k), out >> 2);
    return n;
  };
  return module;
}

test('a table: its rows in order, each with its coefficients, its sum and its code', () => {
  for (const grow of [false, true]) {
    const module = fakeModule({grow});
    const binding = new ProgramBinding(module);
    assert.deepEqual(binding.passMatrix('decoding', [1, 3]), {size: 2, rows: [
      {coefficients: [100, 101], sum: 104, code: 105},
      {coefficients: [102, 103], sum: 106, code: 107},
    ]});
    assert.deepEqual(binding.passMatrix('encoding', []), {size: 0, rows: []});
    assert.deepEqual(module.calls, [['matrix', 2, [1, 3]], ['matrix', 1, []]]);
    assert.equal(module.live.size, 0, 'every allocation freed');
  }
});

test('a refusal and a full heap: RangeError, nothing left allocated', () => {
  const module = fakeModule();
  const binding = new ProgramBinding(module);
  assert.throws(() => binding.passMatrix('sideways', [1]), RangeError);
  assert.deepEqual(module.calls, [['matrix', 0, [1]]]);
  assert.throws(() => binding.passMatrix('encoding', new Array(201).fill(1)), RangeError);
  assert.equal(module.calls.length, 1, 'too many codes: not asked');
  assert.equal(module.live.size, 0);
  const full = fakeModule({full: true});
  assert.throws(() => new ProgramBinding(full).passMatrix('encoding', [1]), RangeError);
  assert.deepEqual(full.calls, []);
});
