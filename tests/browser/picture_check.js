// The picture of the cascade as the page shows it, held to the report a
// native run of the same text writes: shared by the suites that picture a
// run (the console's, the box's).
'use strict';

const assert = require('assert');

const cp1250 = new TextDecoder('windows-1250');

// The picture as the page shows it: per table its caption, head and rows
// ({label, cells: td texts, changed: class per cell}). Every row, as on
// paper: on the screen a long table holds only the rows near the view.
async function picture(page) {
  const frames = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.emulateMediaType('print');
  await frames();
  const shown = await tablesOf(page);
  await page.emulateMediaType(null);
  await frames();
  return shown;
}

function tablesOf(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#cascade-tables table'), (table) => ({
    caption: table.caption.textContent,
    head: Array.from(table.tHead.rows[0].cells, (cell) => cell.textContent),
    rows: Array.from(table.tBodies[0].rows, (row) => ({
      label: row.cells[0].textContent, header: row.cells[0].tagName + ' ' + row.cells[0].getAttribute('scope'),
      cells: Array.from(row.cells).slice(1).map((cell) => cell.textContent),
      marks: Array.from(row.cells).slice(1).map((cell) => cell.className),
    })),
  })));
}

// The report's alphabet, the text's codes and its step lines, each {label,
// line (as the console shows it), letters, codes, kind, position}: `kind`
// and `position` (the one the step took) as a run of menu choice `mode`
// lists its passes.
function reportOf(bytes, mode = 1) {
  const lines = cp1250.decode(bytes).split('\r\n');
  const alphabet = Array.from(lines.find((line) => /^ _aá/.test(line)).trim());
  const heading = lines.findIndex((line) => line.includes('A beolvasott szöveg és a kódok'));
  const codes = lines[heading + 3].split(',').map((n) => n.trim()).filter((n) => n !== '').map(Number);
  const steps = [];
  for (const line of lines) {
    const match = /^ ([ \d]{3})\. lépés:  (.*)$/.exec(line);
    if (!match) continue;
    const label = Number(match[1]);
    const letters = match[2] === '' ? [] : match[2].slice(1).split(' ');
    const kind = mode === 2 || (mode === 3 && steps.length >= codes.length) ? 'decoding' : 'encoding';
    steps.push({label, line, letters, codes: letters.map((letter) => alphabet.indexOf(letter)), kind,
                position: kind === 'encoding' ? label : label + 1});
  }
  return {alphabet, codes, steps};
}

// Holds the picture against the report: the text row, every step's label,
// letters and codes, and its marks: the position the step took (the label
// when encoding, one past it when decoding), the amount it added or took
// away there, and every cell from there on marked as changed.
function checkPicture(shown, report, mode, what) {
  const code = (letter) => report.alphabet.indexOf(letter);
  const kinds = {1: ['encoding'], 2: ['decoding'], 3: ['encoding', 'decoding']}[mode];
  assert.deepStrictEqual(shown.map((table) => table.caption),
                         kinds.map((kind) => (kind === 'encoding' ? 'Encoding, step by step' : 'Decoding, step by step')), what);
  const n = report.codes.length;
  for (const table of shown) {
    assert.deepStrictEqual(table.head, ['Step', ...Array.from({length: n}, (_, i) => String(i + 1))], what);
  }
  const [textRow, ...firstSteps] = shown[0].rows;
  assert.strictEqual(textRow.label, 'Read', what);
  assert.deepStrictEqual(textRow.cells, report.codes.map((c) => `${report.alphabet[c]} ${c}`), what);
  const rows = [...firstSteps, ...(shown[1]?.rows ?? [])];
  assert.strictEqual(rows.length, report.steps.length, what);
  let before = report.codes;
  rows.forEach((row, i) => {
    const step = report.steps[i];
    const decoding = mode === 2 || i >= n;
    const where = `${what}, row ${i}`;
    assert.strictEqual(row.label, `${step.label}.`, where);
    assert.strictEqual(row.header, 'TH row', where);
    const after = step.letters.map(code);
    const position = decoding ? step.label + 1 : step.label;
    row.cells.forEach((cell, j) => {
      const [letter, number, amount] = cell.split(' ');
      assert.strictEqual(`${letter} ${number}`, `${step.letters[j]} ${after[j]}`, where);
      assert.strictEqual(row.marks[j], j + 1 < position ? '' : j + 1 === position ? 'changed at' : 'changed', where);
      if (j + 1 === position) {
        const expected = decoding ? (before[j] - after[j] + 31) % 31 : before[j];
        assert.strictEqual(amount, `${decoding ? '−' : '+'}${expected}`, where);
      } else {
        assert.strictEqual(amount, undefined, where);
      }
      if (j + 1 < position) assert.strictEqual(after[j], before[j], where);
    });
    before = after;
  });
}

module.exports = {checkPicture, cp1250, picture, reportOf};
