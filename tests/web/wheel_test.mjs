// The teaching section's pictures of a chosen cell, the wheel of the 31
// codes and a decoding step's halving, held to the program: a run of
// "_sabc" in mode 3 whose steps, cells and halvings are the program's
// (app/web_steps_test.cc holds the program to exactly these answers, and
// the stand-in binding answers nothing else). The run has every kind of
// cell the wheel draws: the text as read and a pass's start, an untouched
// cell, encoding with and without the wrap, an amount of 0 in each pass,
// decoding with an even and an odd value, with and without the wrap.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Lifetime } from '../../web/base/lifetime.js';
import { RunModel } from '../../web/model/run_model.js';
import { HalvingPicture } from '../../web/teaching/halving_picture.js';
import { cellPicture } from '../../web/teaching/pictures.js';
import { Wheel } from '../../web/teaching/wheel.js';
import { kTeachingTexts } from '../../web/teaching/words.js';
import { fakeDocument } from './fake_dom.mjs';
import { glyph, standIn } from './teaching_fakes.mjs';

// The program's steps of "_sabc" in mode 3: [label, position, amount, codes after].
const kSteps = [
  ['encoding', 1, 1, 0, [0, 22, 1, 3, 4]], ['encoding', 2, 2, 22, [0, 13, 23, 25, 26]],
  ['encoding', 3, 3, 23, [0, 13, 15, 17, 18]], ['encoding', 4, 4, 17, [0, 13, 15, 3, 4]],
  ['encoding', 5, 5, 4, [0, 13, 15, 3, 8]], ['decoding', 4, 5, 4, [0, 13, 15, 3, 4]],
  ['decoding', 3, 4, 17, [0, 13, 15, 17, 18]], ['decoding', 2, 3, 23, [0, 13, 23, 25, 26]],
  ['decoding', 1, 2, 22, [0, 22, 1, 3, 4]], ['decoding', 0, 1, 0, [0, 22, 1, 3, 4]],
].map(([pass, label, position, amount, codes]) => ({pass, label, position, amount, codes}));
// [kind, before, amount] -> [unreduced, wraps, result]; value -> [odd, even, half, lifted]: the program's.
const kCells = new Map([
  ['encoding 22 0', [22, false, 22]], ['encoding 22 22', [44, true, 13]], ['encoding 1 22', [23, false, 23]],
  ['decoding 8 4', [4, false, 4]], ['decoding 3 17', [-14, true, 17]], ['decoding 23 22', [1, false, 1]],
  ['decoding 0 0', [0, false, 0]],
]);
const kHalvings = new Map([[8, [false, 8, 4, 39]], [3, [true, 34, 17, 34]], [13, [true, 44, 22, 44]],
                           [0, [false, 0, 0, 31]]]);
const binding = standIn({cascade: () => kSteps, cells: kCells, halvings: kHalvings});

function sabcModel() {
  const run = {number: 1, lifetime: new Lifetime(), dialogue: {text: null}};
  const model = new RunModel(run, (error) => {
    throw error;
  });
  model.take({type: 'mode', mode: 3});
  run.dialogue.text = {codes: [0, 22, 1, 3, 4], letters: ' sabc', end: 'lineEnd', line: '_sabc', stop: null};
  model.take({type: 'text'});
  model.take({type: 'pass-begins', pass: 'encoding'});
  model.take({type: 'pass-begins', pass: 'decoding'});
  model.bind(binding);
  return model;
}

// [what, pass, row, position, the wheel's marks {before, result, arc: [from, to, turn] | null, wraps}, its
// sentence in English and in Hungarian, and for a decoding step the halving: {even, half, sentences}].
const CASES = [
  ['the text as read', 0, 0, 2, {before: 22, result: 22, arc: null, wraps: false},
   'The wheel of the 31 codes, position 2: s (22) is marked.', 'A 31 kód kereke, a 2. hely: megjelölve s (22).'],
  ['encoding, an amount of 0', 0, 1, 2, {before: 22, result: 22, arc: null, wraps: false},
   'The wheel of the 31 codes, position 2: from s (22), 0 places: the code stays s (22): 22 + 0 = 22.',
   'A 31 kód kereke, a 2. hely: indulás: s (22); 0 lépés: a kód marad s (22). 22 + 0 = 22.'],
  ['encoding past 30: the wrap', 0, 2, 2, {before: 22, result: 13, arc: [22, 44, 'clockwise'], wraps: true},
   'The wheel of the 31 codes, position 2: from s (22), 22 places on, clockwise, past 30 and 0, to k (13): ' +
   '22 + 22 = 44 ≡ 13 modulo 31.',
   'A 31 kód kereke, a 2. hely: indulás: s (22); 22 lépés előre, az óramutató járásával egyezően, a 30-on és a ' +
   '0-n át; érkezés: k (13). 22 + 22 = 44 ≡ 13 (modulo 31).'],
  ['encoding within 0..30', 0, 2, 3, {before: 1, result: 23, arc: [1, 23, 'clockwise'], wraps: false},
   'The wheel of the 31 codes, position 3: from a (1), 22 places on, clockwise, to t (23): 1 + 22 = 23.',
   'A 31 kód kereke, a 3. hely: indulás: a (1); 22 lépés előre, az óramutató járásával egyezően; érkezés: ' +
   't (23). 1 + 22 = 23.'],
  ['a cell before the step\'s position', 0, 3, 2, {before: 13, result: 13, arc: null, wraps: false},
   'The wheel of the 31 codes, position 2: the step leaves it alone, so k (13) stays where it is.',
   'A 31 kód kereke, a 2. hely: a lépés nem változtat rajta, k (13) a helyén marad.'],
  ['a later pass\'s start', 1, 0, 4, {before: 3, result: 3, arc: null, wraps: false},
   'The wheel of the 31 codes, position 4: b (3) is marked.', 'A 31 kód kereke, a 4. hely: megjelölve b (3).'],
  ['decoding an even value, within 0..30', 1, 1, 5, {before: 8, result: 4, arc: [8, 4, 'anticlockwise'], wraps: false},
   'The wheel of the 31 codes, position 5: from f (8), 4 places back, anticlockwise, to c (4): 8 − 4 = 4.',
   'A 31 kód kereke, az 5. hely: indulás: f (8); 4 lépés vissza, az óramutató járásával ellentétesen; ' +
   'érkezés: c (4). 8 − 4 = 4.',
   {even: 8, half: 4, chosen: 'value',
    en: 'The halving at position 5: 8 and 8 + 31 = 39 land on the same place of the wheel. 39 is odd, 8 is ' +
        'even: 8 ÷ 2 = 4, the step’s amount.',
    hu: 'Felezés az 5. helyen: a 8 és a 8 + 31 = 39 a kerék ugyanazon helyére esik. A 39 páratlan, a 8 páros: ' +
        '8 : 2 = 4, ez a lépés értéke.'}],
  ['decoding an odd value, below 0: the wrap', 1, 2, 4, {before: 3, result: 17, arc: [3, -14, 'anticlockwise'], wraps: true},
   'The wheel of the 31 codes, position 4: from b (3), 17 places back, anticlockwise, past 0 and 30, to o (17): ' +
   '3 − 17 = −14 ≡ 17 modulo 31.',
   'A 31 kód kereke, a 4. hely: indulás: b (3); 17 lépés vissza, az óramutató járásával ellentétesen, a 0-n és ' +
   'a 30-on át; érkezés: o (17). 3 − 17 = −14 ≡ 17 (modulo 31).',
   {even: 34, half: 17, chosen: 'lifted',
    en: 'The halving at position 4: 3 and 3 + 31 = 34 land on the same place of the wheel. 3 is odd, 34 is ' +
        'even: 34 ÷ 2 = 17, the step’s amount.',
    hu: 'Felezés a 4. helyen: a 3 és a 3 + 31 = 34 a kerék ugyanazon helyére esik. A 3 páratlan, a 34 páros: ' +
        '34 : 2 = 17, ez a lépés értéke.'}],
  ['decoding an odd value, within 0..30', 1, 4, 3, {before: 23, result: 1, arc: [23, 1, 'anticlockwise'], wraps: false},
   'The wheel of the 31 codes, position 3: from t (23), 22 places back, anticlockwise, to a (1): 23 − 22 = 1.',
   'A 31 kód kereke, a 3. hely: indulás: t (23); 22 lépés vissza, az óramutató járásával ellentétesen; ' +
   'érkezés: a (1). 23 − 22 = 1.',
   {even: 44, half: 22, chosen: 'lifted',
    en: 'The halving at position 2: 13 and 13 + 31 = 44 land on the same place of the wheel. 13 is odd, 44 is ' +
        'even: 44 ÷ 2 = 22, the step’s amount.',
    hu: 'Felezés a 2. helyen: a 13 és a 13 + 31 = 44 a kerék ugyanazon helyére esik. A 13 páratlan, a 44 páros: ' +
        '44 : 2 = 22, ez a lépés értéke.'}],
  ['decoding, an amount of 0', 1, 5, 1, {before: 0, result: 0, arc: null, wraps: false},
   'The wheel of the 31 codes, position 1: from _ (0), 0 places: the code stays _ (0): 0 − 0 = 0.',
   'A 31 kód kereke, az 1. hely: indulás: _ (0); 0 lépés: a kód marad _ (0). 0 − 0 = 0.',
   {even: 0, half: 0, chosen: 'value',
    en: 'The halving at position 1: 0 and 0 + 31 = 31 land on the same place of the wheel. 31 is odd, 0 is ' +
        'even: 0 ÷ 2 = 0, the step’s amount.',
    hu: 'Felezés az 1. helyen: a 0 és a 0 + 31 = 31 a kerék ugyanazon helyére esik. A 31 páratlan, a 0 páros: ' +
        '0 : 2 = 0, ez a lépés értéke.'}],
];

// What a wheel marks, as drawn: the codes ringed, the arrow, the seam at 0, its text alternative.
function wheelMarks(wheel) {
  const ringed = (mark) => wheel.codes.filter((group) => group.classList.contains(mark))
    .map((group) => Number(group.getAttribute('data-code')));
  const arc = wheel.arc && ['data-from', 'data-to', 'data-turn'].map((name) => wheel.arc.getAttribute(name))
    .map((value) => (/^-?\d+$/.test(value) ? Number(value) : value));
  return {before: ringed('before'), result: ringed('result'), arc, seam: wheel.seam.classList.contains('passed'),
          label: wheel.element.getAttribute('aria-label'), title: wheel.title.textContent,
          middle: wheel.middle.children.map((span) => span.textContent)};
}

// Where the point (x, y) of the 240-unit wheel stands, as a fraction of a turn from 0 at the top, clockwise.
const turnOf = (x, y) => ((Math.atan2(Number(x) - 120, 120 - Number(y)) / (2 * Math.PI)) + 1) % 1;
const numbersIn = (sentence) => (sentence.replaceAll('−', '-').match(/-?\d+/g) ?? []).map(Number);

test('the wheel marks the code before and after and draws the amount between them, as the program worked the cell', () => {
  const model = sabcModel();
  const wheel = new Wheel(fakeDocument, glyph);
  assert.deepEqual(wheel.codes.map((group) => group.children.map((text) => text.textContent).join(' ')),
                   Array.from({length: 31}, (_, code) => ` ${code} ${glyph(code)}`), 'every code with its letter');
  for (const [what, pass, row, position, marks] of CASES) {
    const picture = cellPicture(model, {pass, row, position});
    wheel.show(picture, kTeachingTexts.en);
    const drawn = wheelMarks(wheel);
    assert.deepEqual({before: drawn.before, result: drawn.result, arc: drawn.arc, seam: drawn.seam},
                     {before: [marks.before], result: [marks.result], arc: marks.arc, seam: marks.wraps}, what);
    assert.equal(picture.wraps, marks.wraps, `${what}: the program's wrap`);
    if (!marks.arc) continue;
    // The arrow starts at the code before and ends where the code after stands, a turn on or back.
    const [, x0, y0, large, sweep, x1, y1] = /^M (\S+) (\S+) A 72 72 0 ([01]) ([01]) (\S+) (\S+)$/
      .exec(wheel.arc.getAttribute('d'));
    const spot = (code) => wheel.codes[code].children[0];
    const at = (code) => turnOf(spot(code).getAttribute('cx'), spot(code).getAttribute('cy'));
    assert.ok(Math.abs(turnOf(x0, y0) - at(marks.before)) < 1e-3, `${what}: from the code before`);
    assert.ok(Math.abs(turnOf(x1, y1) - at(marks.result)) < 1e-3, `${what}: to the code after`);
    assert.deepEqual([sweep, large], [marks.arc[2] === 'clockwise' ? '1' : '0', picture.amount > 15 ? '1' : '0'], what);
    // Swept the way it turns, the arrow covers the amount, and crosses 0 (the top) exactly where the cell wrapped.
    const [t0, t1] = [turnOf(x0, y0), turnOf(x1, y1)];
    const swept = sweep === '1' ? (t1 - t0 + 1) % 1 : (t0 - t1 + 1) % 1;
    assert.ok(Math.abs(swept * 31 - picture.amount) < 1e-2, `${what}: ${swept * 31} places`);
    assert.equal(sweep === '1' ? t0 + swept >= 1 : t0 - swept < 0, marks.wraps, `${what}: across 0`);
  }
  wheel.show(null, kTeachingTexts.en);
  assert.deepEqual(wheelMarks(wheel), {before: [], result: [], arc: null, seam: false, label: '', title: '', middle: []});
});

test('the wheel\'s sentence and its middle state the program\'s numbers, word for word, in both languages', () => {
  const model = sabcModel();
  const wheel = new Wheel(fakeDocument, glyph);
  for (const [what, pass, row, position, , en, hu] of CASES) {
    const picture = cellPicture(model, {pass, row, position});
    const allowed = new Set([0, 30, 31, position, picture.before, picture.result, picture.amount, picture.unreduced]);
    for (const [language, sentence] of [['en', en], ['hu', hu]]) {
      wheel.show(picture, kTeachingTexts[language]);
      const drawn = wheelMarks(wheel);
      assert.equal(drawn.label, sentence, `${language}: ${what}`);
      assert.equal(drawn.title, sentence, `${language}: ${what}, its <title>`);
      for (const n of [...numbersIn(drawn.label), ...drawn.middle.flatMap(numbersIn)]) {
        assert.ok(allowed.has(n), `${language} ${what}: ${n} in ${drawn.label} / ${drawn.middle}`);
      }
      // The middle shows the sum as the cell's sentence works it, ≡ and the modulus where it wrapped.
      const middle = drawn.middle.join(' ');
      if (picture.shape === 'worked') assert.ok(sentence.includes(middle.replace(' (mod 31)', '')), `${what}: ${middle}`);
      assert.equal(middle.includes('≡'), picture.wraps, `${what}: ${middle}`);
    }
  }
});

test('a decoding step\'s halving shows both candidates, the program\'s even one chosen and halved, in both languages', () => {
  const model = sabcModel();
  const halving = new HalvingPicture(fakeDocument);
  for (const [what, pass, row, position, , , , halved] of CASES) {
    const picture = cellPicture(model, {pass, row, position});
    assert.equal(picture.halving !== null, halved !== undefined, `${what}: a halving only for a decoding step`);
    if (!halved) continue;
    for (const language of ['en', 'hu']) {
      halving.show(picture.halving, kTeachingTexts[language]);
      const candidates = halving.candidates.map(({group, number, parity}) => ({
        number: Number(group.getAttribute('data-number')), shown: number.textContent, parity: parity.textContent,
        even: group.classList.contains('even'), odd: group.classList.contains('odd')}));
      const {value, lifted} = picture.halving;
      const [even, odd] = kTeachingTexts[language].teachHalvingEven === candidates[0].parity ? [0, 1] : [1, 0];
      assert.deepEqual(candidates.map((c) => c.number), [value, lifted], `${language} ${what}`);
      assert.deepEqual(candidates.map((c) => c.shown), [`${value}`, `${value} + 31 = ${lifted}`], `${language} ${what}`);
      assert.equal(candidates[even].number, halved.even, `${language} ${what}: the even one is the program's`);
      assert.equal(even, halved.chosen === 'value' ? 0 : 1, `${language} ${what}`);
      assert.deepEqual([candidates[even].even, candidates[even].odd, candidates[odd].even, candidates[odd].odd],
                       [true, false, false, true], `${language} ${what}`);
      assert.equal(halving.divided.textContent, `${halved.even} ${language === 'en' ? '÷' : ':'} 2 = ${halved.half}`);
      assert.equal(halving.element.getAttribute('aria-label'), halved[language], `${language} ${what}`);
      assert.equal(halving.title.textContent, halved[language], `${language} ${what}`);
    }
  }
});

test('"modulo 31" and "≡" are told once, beside the wheel, in both languages, without a number of their own', () => {
  for (const language of ['en', 'hu']) {
    const told = kTeachingTexts[language].teachWheelModulo;
    assert.match(told, /^Modulo 31/, language);
    assert.ok(told.includes('≡'), language);
    assert.deepEqual([...new Set(numbersIn(told))].sort((a, b) => a - b), [0, 30, 31], language);
  }
});
