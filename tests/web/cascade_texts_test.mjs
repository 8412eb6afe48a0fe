// The sentence that explains a step, in both languages: the step's numbers
// in their places, one position or a range, and Hungarian's article before
// a number as it is read out.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { kTexts } from '../../web/page/texts.js';

test('a step explained in one sentence, in English and Hungarian', () => {
  const step = {label: 3, position: 3, last: 5, letter: 'ö', code: 18, amount: 18};
  const cases = [
    ['en', 'explainEncoding', step, 'Step 3: position 3 held ö (18) before it; 18 is added, modulo 31, to positions 3 to 5.'],
    ['en', 'explainEncoding', {...step, position: 5, label: 5}, 'Step 5: position 5 held ö (18) before it; 18 is added, modulo 31, to position 5.'],
    ['en', 'explainDecoding', {...step, label: 2, amount: 9},
     'Step 2: position 3 held ö (18) before it; its half modulo 31, 9, is taken away, modulo 31, from positions 3 to 5.'],
    ['hu', 'explainEncoding', step,
     '3. lépés: a 3. helyen a lépés előtt ö (18) állt; ezt a kódot (18) hozzáadjuk a 3–5. hely kódjához, 31-es maradékkal.'],
    ['hu', 'explainEncoding', {...step, label: 1, position: 1, last: 1},
     '1. lépés: az 1. helyen a lépés előtt ö (18) állt; ezt a kódot (18) hozzáadjuk az 1. hely kódjához, 31-es maradékkal.'],
    ['hu', 'explainDecoding', {...step, label: 4, position: 5, last: 52, amount: 9},
     '4. lépés: az 5. helyen a lépés előtt ö (18) állt; ennek 31-es maradékkal vett felét (9) kivonjuk az 5–52. hely kódjából, ' +
     '31-es maradékkal.'],
  ];
  for (const [language, key, values, sentence] of cases) assert.equal(kTexts[language][key](values), sentence);
  for (const [n, article] of [[2, 'a'], [10, 'a'], [50, 'az'], [59, 'az'], [60, 'a'], [100, 'a'], [155, 'a'], [199, 'a']]) {
    assert.ok(kTexts.hu.explainEncoding({...step, position: n, last: n}).startsWith(`3. lépés: ${article} ${n}. helyen`), n);
  }
});

test('every text of the picture is there in both languages, of the same kind', () => {
  for (const [key, value] of Object.entries(kTexts.en)) {
    assert.equal(typeof kTexts.hu[key], typeof value, key);
    if (typeof value === 'object' && !Array.isArray(value)) {
      assert.deepEqual(Object.keys(kTexts.hu[key]).sort(), Object.keys(value).sort(), key);
    }
  }
});
