// Every sentence the section about the cipher says with numbers, held to
// the program: its words about the cipher to the tables the C++ test holds
// to the program's passes (cipher/pass_matrix_test.cc, read by
// about_fakes.mjs), and the captions and worked rows of abc's run, of the
// example and of a longer text to the numbers of those tables and of the
// report's steps (teaching_fakes.mjs), in both languages.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { AboutRun } from '../../web/about/about_run.js';
import { workedWords } from '../../web/about/matrix_table.js';
import { kAboutTexts } from '../../web/about/words.js';
import { aboutModel, kTables, kTitok } from './about_fakes.mjs';
import { glyph, kAbcSteps } from './teaching_fakes.mjs';

const numbersIn = (sentence) => (sentence.match(/\d+/g) ?? []).map(Number);
const kProse = ['aboutCipherNoKey', 'aboutCipherModulo', 'aboutCipherLinear', 'aboutCipherStrength',
                'aboutCipherAutokey', 'aboutCipherMatrixHint', 'aboutCipherWaiting', 'aboutCipherEmpty'];

test('the words about the cipher claim what the program\'s tables show, in both languages', () => {
  const {encoding, decoding} = kTables;
  const size = encoding.length;
  // Lower-triangular, 2 on the encoding diagonal, 16 on the decoding one.
  for (let i = 0; i < size; ++i) {
    for (let j = i + 1; j < size; ++j) assert.deepEqual([encoding[i][j], decoding[i][j]], [0, 0], `${i}, ${j}`);
    assert.deepEqual([encoding[i][i], decoding[i][i]], [2, 16], `diagonal ${i}`);
  }
  // 2 × 16 = 32, which modulo 31 is 1: the tables are each other's inverse.
  for (let i = 0; i < size; ++i) {
    for (let j = 0; j < size; ++j) {
      const product = decoding[i].reduce((sum, d, k) => sum + d * encoding[k][j], 0);
      assert.equal(product % 31, i === j ? 1 : 0, `${i}, ${j}`);
    }
  }
  assert.equal(2 * 16, 32);
  assert.equal(encoding[5][0], 1, 'the first column of six holds 2 to the 5th, 32, as 1 modulo 31');
  for (const [language, says] of [['en', ['On the diagonal stands 2 for encoding', '16 for decoding: 2 × 16 = 32, ' +
                                          'and 32 modulo 31 is 1', 'above its diagonal every number is 0']],
                                  ['hu', ['Az átlóban kódoláskor 2 áll', 'dekódoláskor 16: 2 × 16 = 32, és a 32 ' +
                                          'maradéka 31-gyel osztva 1', 'az átlója fölött minden szám 0']]]) {
    const texts = kAboutTexts[language];
    for (const part of says) assert.ok(texts.aboutCipherLinear.includes(part), `${language}: ${part}`);
    assert.ok(texts.aboutCipherModulo.includes(language === 'en' ? '32 modulo 31 is 1' : 'a 32 maradéka 31-gyel osztva 1'));
    // 31 the modulus, 0 to 30 the codes, 2, 16, 32 and 1 as above: nothing else.
    const named = new Set(kProse.flatMap((key) => numbersIn(texts[key])));
    assert.deepEqual([...named].sort((a, b) => a - b), [0, 1, 2, 16, 30, 31, 32], language);
  }
});

// The section's tables and sentences for a run, as it puts them on the page.
function said(model, language) {
  const run = new AboutRun(model, {draw() {}});
  const texts = kAboutTexts[language];
  return run.state.tables.map((table) => ({table, caption: texts.aboutCipherCaption(table),
                                           worked: workedWords(texts, table)}));
}

test('abc\'s run: each pass\'s table gives the report\'s codes at its end, its sentences word for word', () => {
  const {model, text, pass, bind} = aboutModel(3);
  text([1, 3, 4], 'abc');
  pass('encoding');
  bind();
  const ends = [kAbcSteps[2].codes, kAbcSteps[5].codes];  // 2 8 18 (áfö), then 1 3 4 again
  const CASES = [
    ['en', ['The encoding pass of this run: all 3 positions.',
            'Position 3 after the pass: 4 × 1 + 2 × 3 + 2 × 4 = 18, and 18 modulo 31 is 18: ö.'],
           ['The decoding pass of this run: all 3 positions.',
            'Position 3 after the pass: 15 × 2 + 15 × 8 + 16 × 18 = 438, and 438 modulo 31 is 4: c.']],
    ['hu', ['A futás kódolási menete: mind a 3 hely.',
            'A 3. hely a menet után: 4 × 1 + 2 × 3 + 2 × 4 = 18, és a 18 maradéka 31-gyel osztva 18: ö.'],
           ['A futás dekódolási menete: mind a 3 hely.',
            'A 3. hely a menet után: 15 × 2 + 15 × 8 + 16 × 18 = 438, és a 438 maradéka 31-gyel osztva 4: c.']],
  ];
  for (const [language, ...passes] of CASES) {
    const tables = said(model, language);
    assert.deepEqual(tables.map(({caption, worked}) => [caption, worked]), passes, language);
    tables.forEach(({table}, i) => {
      assert.deepEqual(table.rows.map((row) => row.code), ends[i], `${language} pass ${i}`);
      assert.deepEqual(table.rows.map((row) => row.letter), ends[i].map(glyph));
    });
  }
});

test('the example before a text, and a longer text\'s first six positions', () => {
  const example = aboutModel(1);
  example.bind();
  const long = aboutModel(1);
  const codes = [13, 1, 22, 13, 1, 5, 17, 3, 30];  // kaszkadob z
  long.text(codes, 'kaszkadobz');
  long.bind();
  const CASES = [
    [example.model, 'en', 'An example, until a text is typed: the encoding pass over the text “titok”, all 5 positions.',
     'Position 5 after the pass: 16 × 23 + 8 × 11 + 4 × 23 + 2 × 17 + 2 × 13 = 608, and 608 modulo 31 is 19: p.'],
    [example.model, 'hu', 'Példa, amíg nincs beírt szöveg: a „titok” szöveg kódolási menete, mind az 5 hely.',
     'Az 5. hely a menet után: 16 × 23 + 8 × 11 + 4 × 23 + 2 × 17 + 2 × 13 = 608, és a 608 maradéka 31-gyel osztva 19: p.'],
    [long.model, 'en', 'The encoding pass of this run: the first 6 of 9 positions.',
     'Position 6 after the pass: 1 × 13 + 16 × 1 + 8 × 22 + 4 × 13 + 2 × 1 + 2 × 5 = 269, and 269 modulo 31 is 21: r.'],
    [long.model, 'hu', 'A futás kódolási menete: az első 6 hely a 9 közül.',
     'A 6. hely a menet után: 1 × 13 + 16 × 1 + 8 × 22 + 4 × 13 + 2 × 1 + 2 × 5 = 269, és a 269 maradéka 31-gyel ' +
     'osztva 21: r.'],
  ];
  for (const [model, language, caption, worked] of CASES) {
    const [only, ...more] = said(model, language);
    assert.deepEqual([only.caption, only.worked, more.length], [caption, worked, 0], language);
  }
  assert.deepEqual(said(example.model, 'en')[0].table.columns.map((column) => column.code), kTitok);
});

test('every number of every table\'s sentences is one of its table, its codes or its sizes, in both languages', () => {
  const runs = [];
  for (const mode of [1, 2, 3]) {
    const {model, text, bind} = aboutModel(mode);
    text([1, 3, 4], 'abc');
    bind();
    runs.push(model);
  }
  const example = aboutModel(3);
  example.bind();
  runs.push(example.model);
  for (const language of ['hu', 'en']) {
    for (const model of runs) {
      for (const {table, caption, worked} of said(model, language)) {
        const allowed = new Set([31, table.shown, table.total, ...table.columns.flatMap((c) => [c.position, c.code]),
                                 ...table.rows.flatMap((row) => [row.position, row.sum, row.code, ...row.coefficients])]);
        for (const sentence of [caption, worked]) {
          for (const n of numbersIn(sentence)) assert.ok(allowed.has(n), `${language}: ${n} in ${sentence}`);
        }
        const last = table.rows.at(-1);
        assert.equal(last.coefficients.length, table.shown);
        assert.ok(worked.includes(`= ${last.sum}`) && worked.endsWith(`${last.code}: ${last.letter}.`), worked);
      }
    }
  }
});
