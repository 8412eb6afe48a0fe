// The binding's side of the worked arithmetic the program exports: what it
// asks of the module and reads back, with a stand-in module whose functions
// answer as app/web_steps.h says (the functions themselves are the
// program's, held against its report by app/web_steps_test.cc and, in the
// page, by tests/browser/teaching_test.js).

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { ProgramBinding } from '../../web/model/binding.js';
import { countingAllocator } from './fake_heap.mjs';

function fakeModule({grow = false, full = false} = {}) {
  const module = {calls: [], live: new Set(), next: 16};
  module.HEAP32 = new Int32Array(1 << 12);
  const growing = () => {
    if (!grow) return;
    const bigger = new Int32Array(module.HEAP32.length * 2);
    bigger.set(module.HEAP32);
    module.HEAP32 = bigger;
  };
  countingAllocator(module, {full});
  // 23 + 23 = 46, wraps, 15; 4 - 5 = -1, wraps, 30.
  module._trivelandoram_cell = (pass, before, amount, out) => {
    module.calls.push(['cell', pass, before, amount]);
    if (pass !== 1 && pass !== 2) return 0;
    growing();
    module.HEAP32.set(pass === 1 ? [before, amount, 46, 1, 15] : [before, amount, -1, 1, 30], out >> 2);
    return 1;
  };
  module._trivelandoram_halving = (value, out) => {
    module.calls.push(['halving', value]);
    if (value > 30) return 0;
    growing();
    module.HEAP32.set([value, 1, 32, 16, 32], out >> 2);
    return 1;
  };
  return module;
}

test('a cell: the pass as the program numbers it, five numbers back, each pair asked once', () => {
  for (const grow of [false, true]) {
    const module = fakeModule({grow});
    const steps = new ProgramBinding(module);
    assert.deepEqual(steps.cell('encoding', 23, 23), {before: 23, amount: 23, unreduced: 46, wraps: true, result: 15});
    assert.deepEqual(steps.cell('decoding', 4, 5), {before: 4, amount: 5, unreduced: -1, wraps: true, result: 30});
    steps.cell('encoding', 23, 23);
    assert.deepEqual(module.calls, [['cell', 1, 23, 23], ['cell', 2, 4, 5]]);
    assert.throws(() => steps.cell('sideways', 1, 1), RangeError);
    assert.deepEqual(module.calls.at(-1), ['cell', 0, 1, 1]);
    assert.equal(module.live.size, 0, 'every allocation freed, a refusal\'s too');
  }
});

test('the halving, worked, and a refusal', () => {
  const module = fakeModule({grow: true});
  const steps = new ProgramBinding(module);
  assert.deepEqual(steps.halving(1), {value: 1, odd: true, even: 32, half: 16, lifted: 32});
  assert.throws(() => steps.halving(31), RangeError);
  assert.equal(module.live.size, 0);
});

test('a heap that is full: nothing called', () => {
  const module = fakeModule({full: true});
  const steps = new ProgramBinding(module);
  assert.throws(() => steps.cell('encoding', 1, 1), RangeError);
  assert.throws(() => steps.halving(1), RangeError);
  assert.deepEqual(module.calls, []);
});
