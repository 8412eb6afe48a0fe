// The binding's side of the program's exports: what it puts into the
// module's heap and reads back, with a stand-in module whose functions
// answer as app/web_cascade.h says. (The functions themselves are the
// program's, tested with it and, in the page, against its report.)

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { BindingLoader, ProgramBinding } from '../../web/model/binding.js';
import { countingAllocator } from './fake_heap.mjs';

// A module with a heap, an allocator that counts, and exports that record
// their arguments and write canned results. `grow` replaces the heap's
// views within each call, as a call that grows the memory does.
function fakeModule({grow = false} = {}) {
  const module = {calls: [], live: new Set(), next: 8};
  const views = (buffer) => {
    module.HEAPU8 = new Uint8Array(buffer);
  };
  views(new ArrayBuffer(1 << 16));
  const growing = () => {
    if (!grow) return;
    const bigger = new ArrayBuffer(module.HEAPU8.length * 2);
    new Uint8Array(bigger).set(module.HEAPU8);
    views(bigger);
  };
  countingAllocator(module);
  // Mode 3 over 1 3 (a b): records of 2 + 4 bytes.
  module._trivelandoram_cascade = (codes, n, mode, records) => {
    module.calls.push(['cascade', Array.from(module.HEAPU8.subarray(codes, codes + n)), mode]);
    if (mode === 9) return -1;
    growing();
    module.HEAPU8.set([1, 1, 1, 1, 2, 4, 1, 2, 2, 4, 2, 8, 2, 1, 2, 4, 2, 4, 2, 0, 1, 1, 1, 3], records);
    return 4;
  };
  module._trivelandoram_glyph = (code, out) => {
    module.calls.push(['glyph', code]);
    if (code > 30) return 0;
    module.HEAPU8.set(code === 2 ? [0xc3, 0xa1] : [0x5f], out);
    return code === 2 ? 2 : 1;
  };
  return module;
}

test('the steps: one record per step, the codes after each, every allocation freed', () => {
  for (const grow of [false, true]) {
    const module = fakeModule({grow});
    const binding = new ProgramBinding(module);
    assert.deepEqual(binding.cascade([1, 3], 3), [
      {pass: 'encoding', label: 1, position: 1, amount: 1, codes: [2, 4]},
      {pass: 'encoding', label: 2, position: 2, amount: 4, codes: [2, 8]},
      {pass: 'decoding', label: 1, position: 2, amount: 4, codes: [2, 4]},
      {pass: 'decoding', label: 0, position: 1, amount: 1, codes: [1, 3]},
    ]);
    assert.deepEqual(module.calls[0], ['cascade', [1, 3], 3]);
    assert.throws(() => binding.cascade([1, 3], 9), RangeError);
    assert.equal(module.live.size, 0, 'every allocation freed, a refusal\'s too');
  }
});

test('the letters, each asked of the program once', () => {
  const module = fakeModule();
  const binding = new ProgramBinding(module);
  assert.equal(binding.glyph(2), 'á');
  assert.equal(binding.glyph(0), '_');
  assert.equal(binding.glyph(2), 'á');
  assert.deepEqual(module.calls, [['glyph', 2], ['glyph', 0]]);
  assert.throws(() => binding.glyph(31), RangeError);
  assert.equal(module.live.size, 0);
});

test('a heap that is full: nothing called, nothing freed that was not taken', () => {
  const module = fakeModule();
  module._malloc = () => 0;
  const binding = new ProgramBinding(module);
  assert.throws(() => binding.cascade([1, 2, 3], 1), RangeError);
  assert.deepEqual(module.calls, []);
});

test('the binding loads once for the page; a load that fails is tried again at the next call', async () => {
  const made = [];
  const outcomes = [new Error('no instance'), 'module 2'];
  const loader = new BindingLoader(() => {
    made.push(made.length + 1);
    const outcome = outcomes.shift();
    return outcome instanceof Error ? Promise.reject(outcome) : Promise.resolve(outcome);
  });
  const first = loader.load();
  assert.equal(loader.load(), first, 'one load while it is under way');
  await assert.rejects(first, /no instance/);
  assert.equal(loader.binding, null);
  const second = await loader.load();
  assert.ok(second instanceof ProgramBinding);
  assert.equal(second.module, 'module 2');
  assert.equal(await loader.load(), second, 'kept once loaded');
  assert.deepEqual(made, [1, 2]);
});
