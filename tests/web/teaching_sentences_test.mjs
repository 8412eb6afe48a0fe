// Every sentence the teaching section and the picture say about a row or a
// cell, held to the numbers of a real run: "_zsak" in mode 3, its step
// lines as the program's report wrote them, and a stand-in binding whose
// answers are the program's for exactly these cells. The run has every kind
// of row: the text as read, the decoding pass's start, encoding and
// decoding steps, each pass's last step, and a step whose amount is 0 in
// each pass (the space, code 0, at position 1).

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Lifetime } from '../../web/base/lifetime.js';
import { RunModel } from '../../web/model/run_model.js';
import { kCascadeTexts } from '../../web/picture/words.js';
import { TeachingRun } from '../../web/teaching/teaching_run.js';
import { kTeachingTexts } from '../../web/teaching/words.js';
import { glyph, kGlyphs, standIn } from './teaching_fakes.mjs';

// The report's step lines of the run, [label, letters after the step], pass by pass.
const kReport = {
  text: '_ z s a k',
  encoding: [[1, '_ z s a k'], [2, '_ y r _ j'], [3, '_ y i r á'], [4, '_ y i i t'], [5, '_ y i i m']],
  decoding: [[4, '_ y i i t'], [3, '_ y i r á'], [2, '_ y r _ j'], [1, '_ z s a k'], [0, '_ z s a k']],
};
const codesOf = (letters) => letters.split(' ').map((letter) => kGlyphs.indexOf(letter));

// The program's answers for the cells of this run: [kind, before, amount] -> [unreduced, wraps, result].
const kCells = new Map([
  ['encoding 0 0', [0, false, 0]], ['encoding 0 21', [21, false, 21]], ['encoding 1 0', [1, false, 1]],
  ['encoding 1 30', [31, true, 0]], ['encoding 2 21', [23, false, 23]], ['encoding 12 21', [33, true, 2]],
  ['encoding 13 0', [13, false, 13]], ['encoding 13 30', [43, true, 12]], ['encoding 21 21', [42, true, 11]],
  ['encoding 22 0', [22, false, 22]], ['encoding 22 30', [52, true, 21]], ['encoding 23 23', [46, true, 15]],
  ['encoding 30 0', [30, false, 30]], ['encoding 30 30', [60, true, 29]],
  ['decoding 0 0', [0, false, 0]], ['decoding 0 30', [-30, true, 1]], ['decoding 1 0', [1, false, 1]],
  ['decoding 2 21', [-19, true, 12]], ['decoding 11 21', [-10, true, 21]], ['decoding 12 30', [-18, true, 13]],
  ['decoding 13 0', [13, false, 13]], ['decoding 15 23', [-8, true, 23]], ['decoding 21 21', [0, false, 0]],
  ['decoding 21 30', [-9, true, 22]], ['decoding 22 0', [22, false, 22]], ['decoding 23 21', [2, false, 2]],
  ['decoding 29 30', [-1, true, 30]], ['decoding 30 0', [30, false, 30]],
]);
const kHalvings = new Map([[0, [false, 0, 0]], [11, [true, 42, 21]], [15, [true, 46, 23]], [29, [true, 60, 30]]]);
const kSteps = [
  ...[[1, 1, 0], [2, 2, 30], [3, 3, 21], [4, 4, 21], [5, 5, 23]].map(([label, position, amount], i) =>
    ({pass: 'encoding', label, position, amount, codes: codesOf(kReport.encoding[i][1])})),
  ...[[4, 5, 23], [3, 4, 21], [2, 3, 21], [1, 2, 30], [0, 1, 0]].map(([label, position, amount], i) =>
    ({pass: 'decoding', label, position, amount, codes: codesOf(kReport.decoding[i][1])})),
];
const binding = standIn({cascade: () => kSteps, cells: kCells, halvings: kHalvings});

function zsakModel() {
  const run = {number: 1, lifetime: new Lifetime(), dialogue: {text: null}};
  const model = new RunModel(run, (error) => {
    throw error;
  });
  model.take({type: 'mode', mode: 3});
  run.dialogue.text = {codes: codesOf(kReport.text), letters: ' zsak', end: 'lineEnd', line: '_zsak', stop: null};
  model.take({type: 'text'});
  model.take({type: 'pass-begins', pass: 'encoding'});
  model.take({type: 'pass-begins', pass: 'decoding'});
  model.bind(binding);
  return model;
}

// The sentences of the chosen cell, as the teaching section puts them on the page.
const wordsOf = (model, texts, chosen) => TeachingRun.prototype.words.call({model, view: {texts}}, chosen);

test('the model\'s steps are the report\'s: each row\'s codes are its step line, and each step starts from the line before', () => {
  const model = zsakModel();
  for (const [index, kind] of ['encoding', 'decoding'].entries()) {
    const rows = model.rows(index);
    assert.deepEqual(rows.map((row) => row.codes.map(glyph).join(' ')),
                     [index === 0 ? kReport.text : kReport.encoding.at(-1)[1], ...kReport[kind].map(([, line]) => line)]);
    assert.deepEqual(rows.slice(1).map((row) => row.step.label), kReport[kind].map(([label]) => label));
  }
});

test('a decoding row says its amount is the code the encoding step at its position found there, in both languages', () => {
  const model = zsakModel();
  const encodingRows = model.rows(0);
  model.rows(1).slice(1).forEach((row, index) => {
    const {position} = row.step;
    // The report's encoding line before step `position`, at `position`: what that step found there.
    const found = codesOf(position === 1 ? kReport.text : kReport.encoding[position - 2][1])[position - 1];
    assert.equal(encodingRows[position].step.amount, found);
    assert.equal(row.step.amount, found, `decoding step ${row.step.label}`);
    const before = row.step.before[position - 1];
    for (const [language, says] of [['en', `Half of ${before} modulo 31 is ${found}, ${glyph(found)}`],
                                    ['hu', `fele 31-es maradékkal ${found}, ${glyph(found)}: ez állt`]]) {
      const {row: sentence} = wordsOf(model, kTeachingTexts[language], {pass: 1, row: index + 1, position});
      assert.ok(sentence.includes(says), `${language} ${row.step.label}: ${sentence}`);
      assert.doesNotMatch(sentence, /előtti kódjának|before encoding/);
    }
  });
});

test('the sentences of each kind of row, word for word', () => {
  const model = zsakModel();
  const CASES = [
    ['en', 0, 0, 'The text this pass starts from: 5 letters.', 'Position 2: z (30).'],
    ['en', 1, 0, 'Decoding starts from the encoded text, as the last encoding step left it: 5 letters. Its steps ' +
     'undo the encoding steps one by one, from the last position back, and it ends with the text as read.',
     'Position 2 of the encoded text, which decoding starts from: y (29).'],
    ['hu', 0, 0, 'A szöveg, amelyből ez a menet indul: 5 betű.', 'A 2. hely: z (30).'],
    ['hu', 1, 0, 'A dekódolás a kódolt szövegből indul, ahogy a kódolás utolsó lépése hagyta: 5 betű. Lépései ' +
     'egyenként visszavonják a kódolás lépéseit, az utolsó helytől visszafelé, és a beolvasott szöveggel ér véget.',
     'A 2. hely a kódolt szövegben, amelyből a dekódolás indul: y (29).'],
    ['en', 0, 1,
     'Step 1 is at position 1, which held _ (0) before it. It adds that code, 0, to position 1 and every later one: ' +
     'adding 0 changes no code, so the step leaves the text as it was.', 'Position 2: z (30) + 0 = 30, below 31, so it stays: z (30).'],
    ['en', 0, 2,
     'Step 2 is at position 2, which held z (30) before it. It adds that code, 30, modulo 31, to position 2 and to ' +
     'every later one: one amount for all of them, so every later position changes by the same 30, and position 2’s ' +
     'own code doubles.', 'Position 2: z (30) + 30 = 60, which is 31 or more: 60 − 31 = 29, y.'],
    ['en', 0, 5,
     'Step 5 is at position 5, which held t (23) before it. It adds that code, 23, modulo 31, to position 5, the last ' +
     'one: its own code doubles.', 'Position 2: y (29) lies before the step’s position, 5: the step leaves it alone.'],
    ['en', 1, 1,
     'Step 4 undoes position 5, which held m (15) before it: an encoding step at position 5 leaves there twice the ' +
     'code it finds there. Half of 15 modulo 31 is 23, t: the code position 5 held when that encoding step came to ' +
     'it. 23 is taken away, modulo 31, from position 5, the last one.',
     'Position 2: y (29) lies before the step’s position, 5: the step leaves it alone.'],
    ['en', 1, 3,
     'Step 2 undoes position 3, which held i (11) before it: an encoding step at position 3 leaves there twice the ' +
     'code it finds there. Half of 11 modulo 31 is 21, r: the code position 3 held when that encoding step came to ' +
     'it. 21 is taken away, modulo 31, from position 3 and from every later one, as the encoding step added the ' +
     'same 21 to each.', 'Position 2: y (29) lies before the step’s position, 3: the step leaves it alone.'],
    ['en', 1, 5,
     'Step 0 undoes position 1, which held _ (0) before it: an encoding step at position 1 leaves there twice the ' +
     'code it finds there. Half of 0 modulo 31 is 0, _: the code position 1 held when that encoding step came to ' +
     'it. Taking 0 away from position 1 and every later one changes no code.',
     'Position 2: z (30) − 0 = 30, not below 0, so it stays: z (30).'],
    ['hu', 0, 1,
     'Az 1. lépés az 1. helyen áll, ahol a lépés előtt _ (0) volt. Ezt a kódot (0) adja hozzá az 1. és minden ' +
     'későbbi helyhez: a 0 hozzáadása egy kódot sem változtat meg, így a lépés után a szöveg ugyanaz marad.',
     'A 2. hely: z (30) + 0 = 30, ez kisebb 31-nél, így marad: z (30).'],
    ['hu', 0, 5,
     'Az 5. lépés az 5. helyen áll, ahol a lépés előtt t (23) volt. Ezt a kódot (23) hozzáadja, 31-es maradékkal, ' +
     'az 5., utolsó helyhez: a saját kódja megkétszereződik.',
     'A 2. hely: y (29) a lépés helye (5.) előtt áll: a lépés nem változtat rajta.'],
    ['hu', 1, 3,
     'A 2. lépés a 3. hely lépését vonja vissza; ott a lépés előtt i (11) állt: a kódolás 3. lépése az ott talált ' +
     'kód kétszeresét hagyja ott. A 11 fele 31-es maradékkal 21, r: ez állt a 3. helyen, amikor a kódolás lépése ' +
     'odaért. Ezt vonja ki, 31-es maradékkal, a 3. és minden későbbi hely kódjából, hiszen a kódolás lépése ' +
     'mindegyikhez ugyanezt (21) adta hozzá.', 'A 2. hely: y (29) a lépés helye (3.) előtt áll: a lépés nem változtat rajta.'],
    ['hu', 1, 1,
     'A 4. lépés az 5. hely lépését vonja vissza; ott a lépés előtt m (15) állt: a kódolás 5. lépése az ott talált ' +
     'kód kétszeresét hagyja ott. A 15 fele 31-es maradékkal 23, t: ez állt az 5. helyen, amikor a kódolás lépése ' +
     'odaért. Ezt vonja ki, 31-es maradékkal, az 5., utolsó hely kódjából.',
     'A 2. hely: y (29) a lépés helye (5.) előtt áll: a lépés nem változtat rajta.'],
    ['hu', 1, 5,
     'A 0. lépés az 1. hely lépését vonja vissza; ott a lépés előtt _ (0) állt: a kódolás 1. lépése az ott talált ' +
     'kód kétszeresét hagyja ott. A 0 fele 31-es maradékkal 0, _: ez állt az 1. helyen, amikor a kódolás lépése ' +
     'odaért. A 0 kivonása az 1. és minden későbbi hely kódjából egy kódot sem változtat meg.',
     'A 2. hely: z (30) − 0 = 30, ez nem negatív, így marad: z (30).'],
  ];
  for (const [language, pass, row, rowSentence, cellSentence] of CASES) {
    const words = wordsOf(model, kTeachingTexts[language], {pass, row, position: 2});
    assert.deepEqual([words.row, words.cell], [rowSentence, cellSentence], `${language} pass ${pass} row ${row}`);
  }
});

test('the decoding pass\'s start, chosen, is the encoded text: the report\'s last encoding line, cell by cell, in both languages', () => {
  const model = zsakModel();
  const encoded = codesOf(kReport.encoding.at(-1)[1]);
  // What the decoding pass's first step found is that line: the program's own steps say so.
  assert.deepEqual(kSteps.find((step) => step.pass === 'decoding').codes.slice(0, 4), encoded.slice(0, 4));
  for (const [language, says] of [['en', 'encoded text'], ['hu', 'kódolt szöveg']]) {
    encoded.forEach((code, index) => {
      const words = wordsOf(model, kTeachingTexts[language], {pass: 1, row: 0, position: index + 1});
      assert.ok(words.cell.includes(`${index + 1}`) && words.cell.endsWith(`${glyph(code)} (${code}).`) &&
                words.cell.includes(says), `${language} position ${index + 1}: ${words.cell}`);
      assert.ok(words.row.includes(says) && words.row.includes(`${kReport.text.split(' ').length}`), words.row);
      assert.deepEqual(words.marks, [code]);
    });
  }
});

// Every number a sentence names, and every "letter (code)" pair in it.
const numbersIn = (sentence) => (sentence.replaceAll('−', '-').match(/-?\d+/g) ?? []).map(Number);
const pairsIn = (sentence) => [...sentence.matchAll(/(?:^|\s)(\S) \((\d+)\)/g)].map(([, letter, code]) => [letter, Number(code)]);

test('every cell\'s and row\'s sentence names only the numbers of its step, its cell and the report, in both languages', () => {
  const model = zsakModel();
  const lines = [[kReport.text, ...kReport.encoding.map(([, line]) => line)],
                 [kReport.encoding.at(-1)[1], ...kReport.decoding.map(([, line]) => line)]].map((pass) => pass.map(codesOf));
  for (const language of ['hu', 'en']) {
    const texts = kTeachingTexts[language];
    for (const pass of [0, 1]) {
      model.rows(pass).forEach((row, index) => {
        for (let position = 1; position <= 5; ++position) {
          const where = `${language} pass ${pass} row ${index} position ${position}`;
          const words = wordsOf(model, texts, {pass, row: index, position});
          const now = lines[pass][index][position - 1];
          const before = index === 0 ? now : lines[pass][index - 1][position - 1];
          const step = row.step;
          const allowed = new Set([0, 31, position, 5, before, now]);  // 0 and 31 the bounds it names
          if (step) {
            const at = lines[pass][index - 1][step.position - 1];
            const unreduced = pass === 0 ? before + step.amount : before - step.amount;
            for (const n of [step.label, step.position, step.amount, at, unreduced, unreduced + (pass === 0 ? -31 : 31)]) {
              allowed.add(n);
            }
          }
          for (const sentence of [words.row, words.cell]) {
            for (const n of numbersIn(sentence)) assert.ok(allowed.has(n), `${where}: ${n} in ${sentence}`);
            for (const [letter, code] of pairsIn(sentence)) assert.equal(letter, glyph(code), `${where}: ${sentence}`);
          }
          assert.ok(words.cell.includes(`${glyph(now)} (${now})`) || words.cell.includes(`${now}, ${glyph(now)}`),
                    `${where}: the cell's sentence names what the report shows there: ${words.cell}`);
        }
      });
    }
  }
});

test('the picture\'s sentence of a row names what the step\'s position held before the step, not what the row shows', () => {
  const CASES = [
    ['en', 'explainDecoding', 'Step 2: position 3 held i (11) before it; its half modulo 31, 21, is taken away, ' +
     'modulo 31, from positions 3 to 5.'],
    ['en', 'explainEncoding', 'Step 2: position 3 held i (11) before it; 21 is added, modulo 31, to positions 3 to 5.'],
    ['hu', 'explainDecoding', '2. lépés: a 3. helyen a lépés előtt i (11) állt; ennek 31-es maradékkal vett felét ' +
     '(21) kivonjuk a 3–5. hely kódjából, 31-es maradékkal.'],
    ['hu', 'explainEncoding', '2. lépés: a 3. helyen a lépés előtt i (11) állt; ezt a kódot (21) hozzáadjuk a 3–5. ' +
     'hely kódjához, 31-es maradékkal.'],
  ];
  const values = {label: 2, position: 3, last: 5, letter: 'i', code: 11, amount: 21};
  for (const [language, key, sentence] of CASES) assert.equal(kCascadeTexts[language][key](values), sentence);
});
