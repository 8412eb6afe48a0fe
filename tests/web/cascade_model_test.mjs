// The picture as data, over a stand-in binding that answers a few texts as
// the program does (its answers checked against the program's report by the
// browser test): the passes with what each step started from, the texts to
// copy and the next run's answers.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  lettersOf, nextAnswersOf, passAmong, passOf, plainTextOf, resultOf, rowTextOf,
} from '../../web/model/cascade.js';

// abc is 1 3 4; it encodes to 2 8 18 (áfö) and decodes back.
const kGlyphs = new Map([[0, '_'], [1, 'a'], [2, 'á'], [3, 'b'], [4, 'c'], [5, 'd'], [8, 'f'], [9, 'g'],
                         [18, 'ö'], [21, 'r'], [26, 'v']]);
const kSteps = new Map([
  ['1 3 4/1', [[1, 1, 1, [2, 4, 5]], [2, 2, 4, [2, 8, 9]], [3, 3, 9, [2, 8, 18]]]],
  ['2 8 18/2', [[2, 3, 9, [2, 8, 9]], [1, 2, 4, [2, 4, 5]], [0, 1, 1, [1, 3, 4]]]],
  ['/1', []],
]);
const fakeBinding = {
  cascade(codes, mode) {
    return kSteps.get(`${codes.join(' ')}/${mode}`).map(([label, position, amount, after]) => ({
      pass: mode === 1 ? 'encoding' : 'decoding', label, position, amount, codes: after}));
  },
  glyph: (code) => kGlyphs.get(code),
};

test('each step of a pass knows the codes it started from; the pass its result', () => {
  const encoding = passOf(fakeBinding, 'encoding', [1, 3, 4]);
  assert.equal(encoding.kind, 'encoding');
  assert.deepEqual(encoding.steps.map((step) => step.before), [[1, 3, 4], [2, 4, 5], [2, 8, 9]]);
  assert.deepEqual(resultOf(encoding), [2, 8, 18]);
  const decoding = passOf(fakeBinding, 'decoding', resultOf(encoding));
  assert.deepEqual(decoding.steps.map((step) => step.label), [2, 1, 0]);
  assert.deepEqual(decoding.steps[0].before, [2, 8, 18]);
  assert.deepEqual(resultOf(decoding), [1, 3, 4]);
  const empty = passOf(fakeBinding, 'encoding', []);
  assert.deepEqual(resultOf(empty), []);
});

test('a pass made ahead is found only for its own kind and its own start', () => {
  const encoding = passOf(fakeBinding, 'encoding', [1, 3, 4]);
  const decoding = passOf(fakeBinding, 'decoding', [2, 8, 18]);
  const ahead = [encoding, decoding];
  const cases = [
    // [kind, start, the pass found]
    ['encoding', [1, 3, 4], encoding],
    ['decoding', [2, 8, 18], decoding],
    ['decoding', [1, 3, 4], undefined],  // the other kind's start
    ['encoding', [1, 3, 5], undefined],  // one code apart
    ['encoding', [1, 3], undefined],  // a start that is the beginning of one
    ['encoding', [1, 3, 4, 0], undefined],
    ['encoding', [], undefined],
  ];
  for (const [kind, start, found] of cases) assert.equal(passAmong(ahead, kind, start), found, `${kind} ${start}`);
  assert.equal(passAmong([], 'encoding', [1, 3, 4]), undefined);
});

test('what is copied: letters with the space as a space, a row with its label and codes', () => {
  assert.deepEqual(lettersOf(fakeBinding, [1, 0, 2]), ['a', '_', 'á']);
  assert.equal(plainTextOf(fakeBinding, [1, 0, 0, 3]), 'a  b');
  assert.equal(plainTextOf(fakeBinding, []), '');
  assert.equal(rowTextOf(fakeBinding, '3.', [2, 8, 18]), '3.\tá 2\tf 8\tö 18');
  assert.equal(rowTextOf(fakeBinding, '0.', [0]), '0.\t_ 0');
});

test('the next run that takes on the result', () => {
  const encoding = passOf(fakeBinding, 'encoding', [1, 3, 4]);
  const decoding = passOf(fakeBinding, 'decoding', [2, 8, 18]);
  assert.equal(nextAnswersOf(fakeBinding, [], 'r.txt'), null);
  assert.deepEqual(nextAnswersOf(fakeBinding, [encoding], 'r.txt'), {mode: 2, text: 'áfö', name: 'r.txt'});
  assert.deepEqual(nextAnswersOf(fakeBinding, [decoding], 'r.txt'), {mode: 1, text: 'abc', name: 'r.txt'});
  assert.deepEqual(nextAnswersOf(fakeBinding, [encoding, decoding], 'x'), {mode: 1, text: 'abc', name: 'x'});
});
