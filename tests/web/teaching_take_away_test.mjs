// What a visitor takes away and looks up: a pass as tab-separated text, every
// pass as CSV (abc's mode-3 run, its letters as the program shows them), the
// encoded text, and the code chart with the chosen cell's letters marked
// (and where it is wider than its box, its cue and hint), on a document just
// large enough (fake_dom.mjs).

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { CodeChart } from '../../web/teaching/code_chart.js';
import { Lifetime } from '../../web/base/lifetime.js';
import { encodedText, passTsv, runCsv } from '../../web/teaching/export.js';
import { passRows } from '../../web/model/rows.js';
import { kTeachingTexts } from '../../web/teaching/words.js';
import { fakeDocument } from './fake_dom.mjs';

const kGlyphs = ['_', 'a', 'á', 'b', 'c', 'd', 'e', 'é', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'ö', 'p',
                 'q', 'r', 's', 't', 'u', 'ü', 'v', 'w', 'x', 'y', 'z'];
const glyph = (code) => kGlyphs[code];
const step = (label, position, amount, codes) => ({label, position, amount, codes});
const kEncoding = {kind: 'encoding', start: [1, 3, 4],
                   steps: [step(1, 1, 1, [2, 4, 5]), step(2, 2, 4, [2, 8, 9]), step(3, 3, 9, [2, 8, 18])]};
const kDecoding = {kind: 'decoding', start: [2, 8, 18],
                   steps: [step(2, 3, 9, [2, 8, 9]), step(1, 2, 4, [2, 4, 5]), step(0, 1, 0, [0, 3, 4])]};

test('a pass as tab-separated text: the positions, then every row with its label', () => {
  const label = (row) => (row.kind === 'step' ? `${row.label} (${row.undoes})` : 'From');
  assert.equal(passTsv(glyph, passRows(kDecoding, false), label),
               '\t1\t2\t3\nFrom\tá 2\tf 8\tö 18\n2. (3)\tá 2\tf 8\tg 9\n1. (2)\tá 2\tc 4\td 5\n0. (1)\t_ 0\tb 3\tc 4');
  assert.equal(passTsv(glyph, passRows({kind: 'encoding', start: [], steps: []}, true), () => 'Read'), '\nRead');
});

test('every pass as CSV: a line per step and position, the amount where the step changed it', () => {
  const csv = runCsv(kTeachingTexts.en, glyph, [kEncoding, kDecoding]);
  assert.ok(csv.startsWith('\uFEFF'), 'a byte order mark, for spreadsheets');
  const lines = csv.slice(1).split('\r\n');
  assert.equal(lines.pop(), '', 'every line ends with CR LF');
  assert.deepEqual(lines, [
    'pass,step,position,letter,code,amount',
    'encoding,1,1,á,2,1', 'encoding,1,2,c,4,1', 'encoding,1,3,d,5,1',
    'encoding,2,1,á,2,', 'encoding,2,2,f,8,4', 'encoding,2,3,g,9,4',
    'encoding,3,1,á,2,', 'encoding,3,2,f,8,', 'encoding,3,3,ö,18,9',
    'decoding,2,1,á,2,', 'decoding,2,2,f,8,', 'decoding,2,3,g,9,-9',
    'decoding,1,1,á,2,', 'decoding,1,2,c,4,-4', 'decoding,1,3,d,5,-4',
    'decoding,0,1,_,0,0', 'decoding,0,2,b,3,0', 'decoding,0,3,c,4,0',
  ]);
  const hu = runCsv(kTeachingTexts.hu, glyph, [kDecoding]).slice(1).split('\r\n');
  assert.equal(hu[0], 'menet,lépés,hely,betű,kód,érték');
  assert.equal(hu[1], 'dekódolás,2,1,á,2,');
  assert.equal(runCsv(kTeachingTexts.en, glyph, []), '\uFEFFpass,step,position,letter,code,amount\r\n');
});

test('the encoded text: the encoding pass\'s result, the space as a space; none without one', () => {
  assert.equal(encodedText(glyph, [kEncoding, kDecoding]), 'áfö');
  assert.equal(encodedText(glyph, [{kind: 'encoding', start: [0, 1], steps: [step(1, 1, 0, [0, 1]), step(2, 2, 1, [0, 2])]}]), ' á');
  assert.equal(encodedText(glyph, [{kind: 'encoding', start: [], steps: []}]), '');
  assert.equal(encodedText(glyph, [kDecoding]), null);
  assert.equal(encodedText(glyph, []), null);
});

test('the code chart: every letter once beside its code, the chosen cell\'s letters marked and named', () => {
  const elements = {chart: fakeDocument.createElement('div'), marked: fakeDocument.createElement('p')};
  const chart = new CodeChart(fakeDocument, elements, glyph, new Lifetime());
  chart.render(kTeachingTexts.en);
  const [table, ...more] = elements.chart.findAll((element) => element.tagName === 'TABLE');
  assert.deepEqual([table?.tagName, more], ['TABLE', []]);
  assert.equal(table.tabIndex, 0, 'reachable by keyboard');
  const [caption, head, body] = table.children;
  assert.equal(caption.textContent, 'The letters and their codes');
  assert.deepEqual(head.children[0].children.map((th) => [th.tagName, th.scope, th.textContent]),
                   Array(4).fill([['TH', 'col', 'Letter'], ['TH', 'col', 'Code']]).flat());
  const pairs = [];
  for (const tr of body.children) {
    for (let i = 0; i < tr.children.length; i += 2) {
      if (tr.children[i].textContent !== '') pairs.push([tr.children[i].textContent, Number(tr.children[i + 1].textContent)]);
    }
  }
  // Read row by row, as a screen reader reads a table: in code order.
  assert.deepEqual(pairs, kGlyphs.map((letter, code) => [letter, code]));
  assert.equal(body.children.length, 8, 'four column pairs of eight rows');

  const marked = () => table.findAll((e) => e.classList.contains('marked')).map((cell) => cell.textContent);
  chart.mark([20, 9, 20]);
  assert.deepEqual(marked().sort(), ['20', '9', 'g', 'q']);
  assert.equal(elements.marked.textContent, 'Marked: q (20), g (9).');
  chart.mark([0]);
  assert.deepEqual(marked().sort(), ['0', '_'], 'the last cell\'s letters no longer marked');
  chart.render(kTeachingTexts.hu);
  assert.equal(caption.textContent, 'A betűk és kódjaik');
  assert.equal(head.children[0].children[1].textContent, 'Kód');
  assert.equal(elements.marked.textContent, 'Megjelölve: _ (0).');
  chart.mark([31, -1, undefined]);
  assert.deepEqual(marked(), []);
  assert.equal(elements.marked.textContent, 'Válasszon egy cellát, és itt megjelölődnek a betűi.');
});

test('the code chart wider than its box says so: a hint it names as its description, a cue while columns are out of sight', () => {
  const elements = {chart: fakeDocument.createElement('div'), marked: fakeDocument.createElement('p')};
  const lifetime = new Lifetime();
  const chart = new CodeChart(fakeDocument, elements, glyph, lifetime);
  chart.render(kTeachingTexts.en);
  const [hint, box] = elements.chart.children;
  const [scroller, cue] = box.children;
  const [table] = scroller.children;
  const seen = () => [hint.hidden, cue.hidden, table.getAttribute('aria-describedby')];
  assert.deepEqual(seen(), [true, true, null], 'as wide as its box: nothing said');
  assert.equal(hint.textContent, kTeachingTexts.en.teachChartScrolls);
  assert.equal(cue.getAttribute('aria-hidden'), 'true', 'the cue is for the eye; the hint says it');
  const CASES = [
    ['wider, at its left', {scrollWidth: 437, clientWidth: 358, scrollLeft: 0}, [false, false, hint.id]],
    ['scrolled to its right edge', {scrollWidth: 437, clientWidth: 358, scrollLeft: 79}, [false, true, hint.id]],
    ['back a little', {scrollWidth: 437, clientWidth: 358, scrollLeft: 40}, [false, false, hint.id]],
    ['its box wide enough again', {scrollWidth: 437, clientWidth: 437, scrollLeft: 0}, [true, true, null]],
  ];
  for (const [what, sizes, expected] of CASES) {
    Object.assign(scroller, sizes);
    scroller.dispatch('scroll');
    assert.deepEqual(seen(), expected, what);
  }
  assert.ok(hint.id !== '' && hint.classList.contains('screen-only') && cue.classList.contains('screen-only'), 'not printed');
  chart.render(kTeachingTexts.hu);
  assert.equal(hint.textContent, kTeachingTexts.hu.teachChartScrolls);
  lifetime.end();
});
