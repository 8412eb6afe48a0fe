// What every part of the page shows or copies of a cascade, over a stand-in
// glyph (the program's letters for a few codes): a cell, plain text with the
// space as a space, a row to paste, a pass's result and the next run's
// answers.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cellText, lettersOf, nextAnswersOf, plainText, resultOf, rowText } from '../../web/model/cascade.js';

const kGlyphs = new Map([[0, '_'], [1, 'a'], [2, 'á'], [3, 'b'], [4, 'c'], [8, 'f'], [18, 'ö']]);
const glyph = (code) => {
  if (!kGlyphs.has(code)) throw new RangeError(`no letter has the code ${code}`);
  return kGlyphs.get(code);
};

// abc (1 3 4) encodes to áfö (2 8 18) and decodes back, as the model has the passes.
const kEncoding = {kind: 'encoding', start: [1, 3, 4], steps: [{codes: [2, 4, 5]}, {codes: [2, 8, 9]}, {codes: [2, 8, 18]}]};
const kDecoding = {kind: 'decoding', start: [2, 8, 18], steps: [{codes: [2, 8, 9]}, {codes: [2, 4, 5]}, {codes: [1, 3, 4]}]};

test('what is copied: a cell, letters with the space as a space, a row with its label and cells', () => {
  assert.equal(cellText('á', 2), 'á 2');
  assert.deepEqual(lettersOf(glyph, [1, 0, 2]), ['a', '_', 'á']);
  assert.equal(plainText('a__b'), 'a  b');
  assert.equal(plainText(['a', '_', 'á']), 'a á');
  assert.equal(plainText(''), '');
  assert.equal(rowText(glyph, '3.', [2, 8, 18]), '3.\tá 2\tf 8\tö 18');
  assert.equal(rowText(glyph, '0.', [0]), '0.\t_ 0');
  assert.equal(rowText(glyph, 'Read', []), 'Read');
  assert.throws(() => rowText(glyph, '1.', [31]), RangeError, 'a code no letter has, as the binding refuses it');
});

test('a pass\'s result, and the next run that takes it on', () => {
  assert.deepEqual(resultOf(kEncoding), [2, 8, 18]);
  assert.deepEqual(resultOf({kind: 'encoding', start: [], steps: []}), [], 'no steps: its start');
  assert.equal(nextAnswersOf(glyph, [], 'r.txt'), null);
  assert.deepEqual(nextAnswersOf(glyph, [kEncoding], 'r.txt'), {mode: 2, text: 'áfö', name: 'r.txt'});
  assert.deepEqual(nextAnswersOf(glyph, [kDecoding], 'r.txt'), {mode: 1, text: 'abc', name: 'r.txt'});
  assert.deepEqual(nextAnswersOf(glyph, [kEncoding, kDecoding], 'x'), {mode: 1, text: 'abc', name: 'x'});
  assert.deepEqual(nextAnswersOf(glyph, [{kind: 'encoding', start: [0, 1], steps: []}], 'x'),
                   {mode: 2, text: '_a', name: 'x'}, 'typed as the console shows the letters');
});
