// The binding's side of the practice's exports (app/web_practice.h): the
// step's codes and the answer handed to the judge, the verdict's number
// turned into its name, the seed's bytes and the exercise's codes read
// back, every allocation freed, with a stand-in module that answers as the
// header says.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { ProgramBinding } from '../../web/model/binding.js';
import { countingAllocator } from './fake_heap.mjs';

const kNames = ['right', 'ownCellLeftOut', 'earlierCellChanged', 'wrapForgotten', 'wrapNotDue', 'oppositeOperation',
                'oddHalvedWithout31', 'codeBeforePass', 'notRight'];

function fakeModule() {
  const module = {calls: [], live: new Set(), next: 8, HEAPU8: new Uint8Array(1 << 16)};
  countingAllocator(module);
  const bytes = (at, n) => Array.from(module.HEAPU8.subarray(at, at + n));
  // The verdict is the answer's number where it names one: the test says which.
  module._trivelandoram_judge = (pass, stepPosition, position, before, start, n, answer) => {
    module.calls.push(['judge', pass, stepPosition, position, bytes(before, n), bytes(start, n), answer]);
    return pass === 0 || stepPosition > n ? -1 : ((answer % 9) + 9) % 9;
  };
  module._trivelandoram_verdict = (verdict, out) => {
    module.calls.push(['verdict', verdict]);
    const name = kNames[verdict];
    if (name === undefined) return 0;
    module.HEAPU8.set(new TextEncoder().encode(name), out);
    return name.length;
  };
  module._trivelandoram_exercise = (seed, size, index, length, out) => {
    const text = new TextDecoder().decode(module.HEAPU8.slice(seed, seed + size));
    module.calls.push(['exercise', text, index, length]);
    if (![3, 5, 8].includes(length)) return -1;
    module.HEAPU8.set(Array.from({length}, (_, i) => (index + i) % 31), out);
    return length;
  };
  return module;
}

test('a cell judged: the step and the pass\'s start handed over, the verdict named, each name asked once', () => {
  const module = fakeModule();
  const binding = new ProgramBinding(module);
  for (const [verdict, name] of kNames.entries()) {
    assert.equal(binding.judge('decoding', 2, 3, [2, 8, 18], [2, 8, 18], verdict), name);
  }
  assert.equal(binding.judge('encoding', 1, 1, [1, 3, 4], [1, 3, 4], 9), 'right');
  assert.deepEqual(module.calls.slice(0, 2), [['judge', 2, 2, 3, [2, 8, 18], [2, 8, 18], 0], ['verdict', 0]]);
  assert.deepEqual(module.calls.at(-1), ['judge', 1, 1, 1, [1, 3, 4], [1, 3, 4], 9], 'the name kept, not asked again');
  assert.equal(module.calls.filter(([call]) => call === 'verdict').length, kNames.length);
  assert.equal(module.live.size, 0);
});

test('a sum written out reaches the judge as a whole number; what the program refuses throws', () => {
  const module = fakeModule();
  const binding = new ProgramBinding(module);
  binding.judge('encoding', 1, 2, [5, 5], [5, 5], '46');
  binding.judge('encoding', 1, 2, [5, 5], [5, 5], -3);
  assert.deepEqual(module.calls.filter(([call]) => call === 'judge').map((call) => call.at(-1)), [46, -3]);
  assert.throws(() => binding.judge('sideways', 1, 1, [1], [1], 1), RangeError);
  assert.throws(() => binding.judge('encoding', 3, 1, [1, 2], [1, 2], 1), RangeError);
  assert.throws(() => binding.judge('encoding', 1, 1, [1, 2], [1], 1), RangeError, 'a pass start of another length');
  assert.throws(() => binding.verdict(9), RangeError);
  assert.equal(module.live.size, 0);
});

test('an exercise: the seed\'s UTF-8 bytes handed over, the codes read back; a length none has throws', () => {
  const module = fakeModule();
  const binding = new ProgramBinding(module);
  assert.deepEqual(binding.exercise('hétfő-7b', 2, 5), [2, 3, 4, 5, 6]);
  assert.deepEqual(module.calls[0], ['exercise', 'hétfő-7b', 2, 5]);
  assert.throws(() => binding.exercise('x', 0, 4), RangeError);
  assert.throws(() => binding.exercise('x', 0, 0), RangeError);
  assert.equal(module.calls.length, 2, 'a length out of the program\'s range is not asked');
  assert.equal(module.live.size, 0);
});
