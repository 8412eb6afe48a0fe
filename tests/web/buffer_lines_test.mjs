// The console's lines on a terminal whose long lines wrap: up and down the
// buffer from a row, the rows of a console line counted from the top, and
// the same through the screen for a run's whole dialogue, as the teaching
// section finds a pass's step lines from the lines the program tells; and
// the screen's points of its stream, called at the write that holds them.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { lineRows, lineStart } from '../../web/terminal/buffer_lines.js';
import { Screen } from '../../web/terminal/screen.js';
import { settle } from './fake_terminal.mjs';
import { RowTerminal } from './row_terminal.mjs';

// Rows as a terminal holds them: `wrapped` those a long line wrapped onto.
const bufferOf = (wrapped) => ({getLine: (y) => (y < wrapped.length ? {isWrapped: wrapped[y]} : undefined)});

test('lines up and down a buffer whose long lines wrap', () => {
  //                        0      1      2     3      4     5      6
  const buffer = bufferOf([false, false, true, true, false, true, false]);
  const CASES = [
    // [row, lines, last, start]
    [0, 0, 6, 0],
    [3, 0, 6, 1],  // a wrapped row: its line starts above
    [0, 1, 6, 1],
    [0, 2, 6, 4],
    [2, 1, 6, 4],
    [0, 3, 6, 6],
    [0, 3, 5, -1],  // not written that far
    [6, -1, 6, 4],
    [5, -1, 6, 1],
    [6, -3, 6, 0],
    [6, -4, 6, -1],
  ];
  for (const [row, lines, last, start] of CASES) {
    assert.equal(lineStart(buffer, row, lines, last), start, JSON.stringify([row, lines, last]));
  }
});


test('the rows of a console line from the top: a wrapped one whole, none before its next line begins', () => {
  //                        0      1      2     3      4     5      6
  const buffer = bufferOf([false, false, true, true, false, true, false]);
  const CASES = [
    // [line, last, rows]
    [0, 6, {first: 0, next: 1}],
    [1, 6, {first: 1, next: 4}],  // three rows
    [2, 6, {first: 4, next: 6}],
    [3, 6, null],  // the last line: the next not begun, it may grow
    [1, 3, null],  // still being written
    [9, 6, null],
  ];
  for (const [line, last, rows] of CASES) assert.deepEqual(lineRows(buffer, line, last), rows, JSON.stringify([line, last]));
});

// The rows of console line `line` as text.
const textOf = (terminal, line) => {
  const {active} = terminal.buffer;
  const rows = lineRows(active, line, active.baseY + active.cursorY);
  return rows && terminal.lines.slice(rows.first, rows.next).map((row) => row.text).join('');
};

test('through the screen: a console line is the line of the buffer that many lines down, long lines wrapped', async () => {
  const terminal = new RowTerminal({rows: 10});
  const screen = new Screen(terminal);
  screen.reset();
  const long = (label) => ` ${label}. step ${'x '.repeat(100)}`;  // three rows
  screen.write(' menu ');
  await settle();
  screen.write('3\n');  // the page's echo: a console line too
  screen.hold();
  screen.write(`${long('r')}\n heading \n ------- \n`);  // an underline below the heading
  for (const label of [1, 2]) screen.write(`${long(label)}\n`);
  screen.write('\n pause ');
  screen.release();
  await settle();
  screen.write('\n');  // the pause's Enter, echoed
  screen.write('\n heading \n');
  for (const label of [1, 0]) screen.write(`${long(`d${label}`)}\n`);
  screen.write('\n closing ');
  await settle();
  // As the program tells them: encoding {heading: 2, steps: [4, 5]}, decoding {heading: 9, steps: [10, 11]}.
  assert.deepEqual([2, 3, 4, 5, 9, 10, 11].map((line) => textOf(terminal, line)),
    [' heading ', ' ------- ', long(1), long(2), ' heading ', long('d1'), long('d0')]);
  assert.equal(textOf(terminal, 13), null, 'the closing prompt: its line not ended');
  assert.ok(terminal.lines.length > 20 && terminal.buffer.active.baseY > 0, 'the step lines wrapped, scrolled');
});

test('a point is called at the write that holds it, the write not split, and never after a reset', async () => {
  const terminal = new RowTerminal();
  const screen = new Screen(terminal);
  const calls = [];
  const writes = [];
  const write = terminal.write.bind(terminal);
  terminal.write = (text, callback) => {
    writes.push(text);
    write(text, callback);
  };
  screen.write('a\nb');
  screen.atPoint((after) => calls.push(['first', after, terminal.y]));
  screen.write('\nc\nd');
  screen.atPoint(() => {
    throw new Error('reported, and the others still called');
  });
  screen.atPoint((after) => calls.push(['second', after]));
  const errors = [];
  const report = console.error;
  console.error = (error) => errors.push(error.message);
  await settle();
  console.error = report;
  assert.deepEqual(writes, ['a\r\nb\r\nc\r\nd']);
  assert.deepEqual(calls, [['first', 2, 3], ['second', 0]]);
  assert.deepEqual(errors, ['reported, and the others still called']);
  screen.atPoint(() => calls.push(['dropped']));
  screen.reset();
  await settle();
  screen.atPoint((after) => calls.push(['nothing gathered', after]));
  await settle();
  assert.deepEqual(calls.slice(2), [['nothing gathered', 0]]);
});
