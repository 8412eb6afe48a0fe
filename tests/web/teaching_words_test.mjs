// The teaching section's words over the numbers the run model gives (the
// program's): a cell's worked arithmetic and a row's sentence in both
// languages, the halving of a decoding step, the rows of a pass (the text it
// starts from, decoding rows by the position they undo); the stand-in
// binding (teaching_fakes.mjs) answers only what the program was asked.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { passRows, stepAt, stepCount } from '../../web/model/rows.js';
import { cellWords, halvingWords, rowWords } from '../../web/teaching/explain.js';
import { kTeachingTexts } from '../../web/teaching/words.js';
import { kCascadeTexts } from '../../web/picture/words.js';
import { kPageTexts, kTables, mergeTexts } from '../../web/page/texts.js';
import { abcModel, glyph, standInBinding as steps } from './teaching_fakes.mjs';

// abc in mode 3, as the run model has its passes.
const step = (label, position, amount, before, codes) => ({label, position, amount, before, codes});
const kEncoding = {kind: 'encoding', start: [1, 3, 4], steps: [
  step(1, 1, 1, [1, 3, 4], [2, 4, 5]), step(2, 2, 4, [2, 4, 5], [2, 8, 9]), step(3, 3, 9, [2, 8, 9], [2, 8, 18])]};
const kDecoding = {kind: 'decoding', start: [2, 8, 18], steps: [
  step(2, 3, 9, [2, 8, 18], [2, 8, 9]), step(1, 2, 4, [2, 8, 9], [2, 4, 5]), step(0, 1, 1, [2, 4, 5], [1, 3, 4])]};

// A cell as the model's cell() gives it: the binding's, or untouched before the step's position.
const cell = (kind, position, before, amount, stepPosition = 1) => (position < stepPosition
  ? {kind, position, stepPosition, untouched: true, before, result: before}
  : {kind, position, stepPosition, untouched: false, ...steps.cell(kind, before, amount)});

test('every cell of abc\'s run, as the model works it from the program\'s numbers, gives the pass\'s next codes and its words', () => {
  const {model, feed, bind} = abcModel();
  bind();
  feed('text', 'encoding', 'decoding');
  for (const [p, pass] of [kEncoding, kDecoding].entries()) {
    pass.steps.forEach((s, index) => {
      for (let position = 1; position <= 3; ++position) {
        const worked = model.cell(p, index, position);
        const where = `${pass.kind} step ${s.label} position ${position}`;
        assert.equal(worked.result, s.codes[position - 1], where);
        assert.equal(worked.untouched, position < s.position, where);
        assert.equal(typeof cellWords(kTeachingTexts.en, glyph, worked), 'string', where);
      }
      const halving = halvingWords(kTeachingTexts.en, s.position, model.halving(p, index));
      assert.equal(halving === null, pass.kind === 'encoding');
    });
  }
});

test('a cell\'s arithmetic in words: the sum or difference, the wrap where there is one, the letter', () => {
  const CASES = [
    ['en', cell('encoding', 2, 23, 23), 'Position 2: t (23) + 23 = 46, which is 31 or more: 46 − 31 = 15, m.'],
    ['en', cell('encoding', 3, 4, 4), 'Position 3: c (4) + 4 = 8, below 31, so it stays: f (8).'],
    ['en', cell('decoding', 2, 4, 5), 'Position 2: c (4) − 5 = −1, below 0: −1 + 31 = 30, z.'],
    ['en', cell('decoding', 1, 0, 30), 'Position 1: _ (0) − 30 = −30, below 0: −30 + 31 = 1, a.'],
    ['en', cell('decoding', 3, 18, 9), 'Position 3: ö (18) − 9 = 9, not below 0, so it stays: g (9).'],
    ['en', cell('encoding', 1, 15, 23, 2), 'Position 1: m (15) lies before the step’s position, 2: the step leaves it alone.'],
    ['hu', cell('encoding', 2, 23, 23), 'A 2. hely: t (23) + 23 = 46, ez legalább 31: 46 − 31 = 15, m.'],
    ['hu', cell('encoding', 1, 1, 1), 'Az 1. hely: a (1) + 1 = 2, ez kisebb 31-nél, így marad: á (2).'],
    ['hu', cell('decoding', 5, 4, 5), 'Az 5. hely: c (4) − 5 = −1, ez negatív: −1 + 31 = 30, z.'],
    ['hu', cell('decoding', 3, 18, 9), 'A 3. hely: ö (18) − 9 = 9, ez nem negatív, így marad: g (9).'],
    ['hu', cell('encoding', 1, 15, 23, 2), 'Az 1. hely: m (15) a lépés helye (2.) előtt áll: a lépés nem változtat rajta.'],
  ];
  for (const [language, worked, words] of CASES) assert.equal(cellWords(kTeachingTexts[language], glyph, worked), words);
});

test('a row\'s sentence: where the step is, what its position held before it, why every later one changed alike', () => {
  const CASES = [
    ['en', 'encoding', kEncoding.steps[1],
     'Step 2 is at position 2, which held c (4) before it. It adds that code, 4, modulo 31, to position 2 and to ' +
     'every later one: one amount for all of them, so every later position changes by the same 4, and position ' +
     '2’s own code doubles.'],
    ['en', 'encoding', kEncoding.steps[2],
     'Step 3 is at position 3, which held g (9) before it. It adds that code, 9, modulo 31, to position 3, the last ' +
     'one: its own code doubles.'],
    ['en', 'decoding', kDecoding.steps[1],
     'Step 1 undoes position 2, which held f (8) before it: an encoding step at position 2 leaves there twice the ' +
     'code it finds there. Half of 8 modulo 31 is 4, c: the code position 2 held when that encoding step came to it. ' +
     '4 is taken away, modulo 31, from position 2 and from every later one, as the encoding step added the same 4 to ' +
     'each.'],
    ['en', 'decoding', kDecoding.steps[0],
     'Step 2 undoes position 3, which held ö (18) before it: an encoding step at position 3 leaves there twice the ' +
     'code it finds there. Half of 18 modulo 31 is 9, g: the code position 3 held when that encoding step came to ' +
     'it. 9 is taken away, modulo 31, from position 3, the last one.'],
    ['hu', 'encoding', kEncoding.steps[0],
     'Az 1. lépés az 1. helyen áll, ahol a lépés előtt a (1) volt. Ezt a kódot (1) hozzáadja, 31-es maradékkal, az ' +
     '1. és minden későbbi helyhez: mindegyikhez ugyanazt, ezért minden későbbi hely ugyanannyival (1) változik, az ' +
     '1. hely saját kódja pedig megkétszereződik.'],
    ['hu', 'decoding', kDecoding.steps[2],
     'A 0. lépés az 1. hely lépését vonja vissza; ott a lépés előtt á (2) állt: a kódolás 1. lépése az ott talált ' +
     'kód kétszeresét hagyja ott. A 2 fele 31-es maradékkal 1, a: ez állt az 1. helyen, amikor a kódolás lépése ' +
     'odaért. Ezt vonja ki, 31-es maradékkal, az 1. és minden későbbi hely kódjából, hiszen a kódolás lépése ' +
     'mindegyikhez ugyanezt (1) adta hozzá.'],
    ['hu', 'decoding', kDecoding.steps[0],
     'A 2. lépés a 3. hely lépését vonja vissza; ott a lépés előtt ö (18) állt: a kódolás 3. lépése az ott talált ' +
     'kód kétszeresét hagyja ott. A 18 fele 31-es maradékkal 9, g: ez állt a 3. helyen, amikor a kódolás lépése ' +
     'odaért. Ezt vonja ki, 31-es maradékkal, a 3., utolsó hely kódjából.'],
  ];
  for (const [language, kind, s, sentence] of CASES) {
    assert.equal(rowWords(kTeachingTexts[language], glyph, kind, s, 3), sentence);
  }
});

test('the halving of a decoding step worked for its position; none for an encoding step', () => {
  assert.equal(halvingWords(kTeachingTexts.en, 1, steps.halving(1)),
               'The chosen step: position 1 holds 1, which is odd: 1 + 31 = 32, half of it 16.');
  assert.equal(halvingWords(kTeachingTexts.hu, 1, steps.halving(1)),
               'A választott lépésnél az 1. helyen 1 áll, ez páratlan: 1 + 31 = 32, ennek fele 16.');
  assert.equal(halvingWords(kTeachingTexts.en, 3, steps.halving(18)),
               'The chosen step: position 3 holds 18, which is even: half of it is 9.');
  assert.equal(halvingWords(kTeachingTexts.hu, 3, steps.halving(18)),
               'A választott lépésnél a 3. helyen 18 áll, ez páros: a fele 9.');
  assert.equal(halvingWords(kTeachingTexts.en, 1, null), null);
});

test('a pass\'s rows: the text it starts from first, decoding rows by the position they undo', () => {
  assert.deepEqual(passRows(kDecoding, false).map(({kind, label, undoes, codes}) => [kind, label, undoes, codes]), [
    ['start', null, null, [2, 8, 18]], ['step', '2.', 3, [2, 8, 9]], ['step', '1.', 2, [2, 4, 5]],
    ['step', '0.', 1, [1, 3, 4]]]);
  assert.deepEqual(passRows(kEncoding, true).map(({kind, label, undoes}) => [kind, label, undoes]), [
    ['read', null, null], ['step', '1.', null], ['step', '2.', null], ['step', '3.', null]]);
  assert.equal(passRows(kDecoding, true)[0].kind, 'read', 'decoding alone starts from the text as read');
  assert.equal(passRows({kind: 'encoding', start: [], steps: []}, true).length, 1);
  assert.deepEqual(kTeachingTexts.en.teachUndoes(3), 'undoes 3');
  assert.deepEqual(kTeachingTexts.hu.teachUndoes(3), 'vissza: 3.');
});

test('the run\'s steps counted across its passes, and the pass and step of each', () => {
  const passes = [kEncoding, kDecoding];
  assert.equal(stepCount(passes), 6);
  const CASES = [[0, null], [1, {pass: 0, index: 0}], [3, {pass: 0, index: 2}], [4, {pass: 1, index: 0}],
                 [6, {pass: 1, index: 2}], [7, null], [-1, null]];
  for (const [shown, at] of CASES) assert.deepEqual(stepAt(passes, shown), at, String(shown));
  assert.equal(stepAt([], 1), null);
});

test('every teaching text is there in both languages, of the same kind, and no number is left out', () => {
  const {hu, en} = kTeachingTexts;
  assert.deepEqual(Object.keys(hu).sort(), Object.keys(en).sort());
  for (const [key, value] of Object.entries(en)) {
    assert.equal(typeof hu[key], typeof value, key);
    if (Array.isArray(value)) assert.equal(hu[key].length, value.length, key);
  }
  assert.match(hu.teachDecodingWhy, /2 × 16 = 32 ≡ 1/);
  assert.match(en.teachDecodingWhy, /2 × 16 = 32 ≡ 1/);
  const shown = {shown: 4, total: 6, kind: 'decoding', label: 2};
  assert.equal(en.teachStepShown(shown), 'Step 4 of 6 shown: decoding, the console’s step 2.');
  assert.equal(hu.teachStepShown(shown), 'Látható: 4/6. lépés: dekódolás, a konzol 2. lépése.');
  assert.equal(en.teachStepShown({...shown, shown: 0}), 'No step shown yet, of 6: the text alone.');
  assert.equal(en.teachChartMarked([{letter: 'q', code: 20}, {letter: 'g', code: 9}]), 'Marked: q (20), g (9).');
  assert.equal(hu.teachChartMarked([{letter: 'a', code: 1}]), 'Megjelölve: a (1).');
});

test('every teaching element of index.html holds the English text, for the first paint; no key is another part\'s', async () => {
  const {readFileSync} = await import('node:fs');
  const html = readFileSync(new URL('../../web/index.html', import.meta.url), 'utf8');
  const section = html.slice(html.indexOf('<section id="teaching"'), html.indexOf('</section>', html.indexOf('<section id="teaching"')));
  assert.doesNotMatch(section, /data-teach=/, 'one text mechanism: data-text');
  const found = [...section.matchAll(/<(\w+)[^>]*\sdata-text="(\w+)"[^>]*>([^<]*)<\/\1>/g)];
  assert.ok(found.length >= 12, `${found.length} texts found`);
  for (const [, , key, text] of found) assert.equal(text, kTeachingTexts.en[key], key);
  // The page merges every part's words into one table per language.
  for (const language of ['hu', 'en']) {
    for (const key of Object.keys(kTeachingTexts[language])) {
      assert.match(key, /^teach[A-Z]/, key);
      assert.ok(!(key in kCascadeTexts[language]), `${key}: the picture's too`);
      assert.ok(!(key in kPageTexts[language]), `${key}: the page's too`);
    }
  }
  assert.ok(kTables.includes(kTeachingTexts), 'merged by the page');
  assert.deepEqual(mergeTexts(kTables).twice.filter((key) => key.startsWith('teach')), []);
});
