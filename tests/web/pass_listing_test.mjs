// A pass's listing found on the terminal by the rule of the pass notices
// (terminal_protocol.js): counted from the point of the output its
// 'pass-begins' came at, whatever comes before it and however the output is
// cut into writes; and the same through the screen into a terminal that
// wraps long lines, as the teaching picture marks a step's line.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { PassListings, lineStart } from '../../web/teaching/pass_listing.js';
import { Screen } from '../../web/terminal/screen.js';
import { settle } from './fake_terminal.mjs';

const begins = (pass) => ['notice', {type: 'pass-begins', pass}];
const ends = (pass) => ['notice', {type: 'pass-ends', pass}];
const write = (text) => ['write', text];

// [what, events, {pass: the lines below the point for listing lines 0, 1, ...: null where not written whole}]
const CASES = [
  ['the heading at the point', [write('name\n'), begins('encoding'), write('H\n 1. a\n 2. b\n'), ends('encoding'),
    write(' closing ')], {encoding: [0, 1, 2, null]}],
  ['a line end still on its way at the notice', [write('x\n'), begins('decoding'), write('\nH\n 2. a\n 1. b\n 0. c\n')],
    {decoding: [1, 2, 3, 4, null]}],
  ['both passes, the second after the pause', [begins('encoding'), write('H\n 1. a\n'), ends('encoding'),
    write('\n pause '), ['notice', {type: 'awaiting', answer: 'pause'}], begins('decoding'),
    write('\nH2\n 0. a\n'), ends('decoding'), write('\n done ')],
    {encoding: [0, 1, 2, null], decoding: [1, 2, 3, null]}],
  ['cut anywhere: in the line ends before, in the heading, in a step', [begins('encoding'), write('\n'), write('\r\n'),
    write(' He'), write('ading \n 1'), write('. a\n 2. b'), write('\n')], {encoding: [2, 3, 4, null]}],
  ['a step not yet ended is not yet there', [begins('encoding'), write('H\n 1. a')], {encoding: [0, null]}],
  ['nothing yet after the notice', [write('before\n'), begins('encoding'), write('\n\n')], {encoding: [null]}],
  ['no pass begun', [write('H\n 1. a\n')], {encoding: [null], decoding: [null]}],
];

test('a listing\'s lines, counted from the point of its notice', () => {
  for (const [what, events, expected] of CASES) {
    const listings = new PassListings();
    for (const [kind, value] of events) listings[kind === 'write' ? 'write' : 'notice'](value);
    for (const [pass, lines] of Object.entries(expected)) {
      assert.deepEqual(lines.map((_, n) => listings.line(pass, n)), lines, `${what}: ${pass}`);
    }
  }
});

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

// Enough of a terminal for the rows: `cols` wide, a line end's CR LF, long
// lines wrapped onto rows of their own, escape sequences taking no room.
class RowTerminal {
  constructor(cols = 80) {
    this.cols = cols;
    this.reset();
  }

  reset() {
    this.rows = [{text: '', isWrapped: false}];
    this.y = 0;
    this.x = 0;
  }

  write(text, callback) {
    for (const ch of text.replace(/\x1b\[[0-9;?]*[A-Za-z]/g, '')) {
      if (ch === '\r') this.x = 0;
      else if (ch === '\n') {
        this.y += 1;
        if (this.y === this.rows.length) this.rows.push({text: '', isWrapped: false});
        this.rows[this.y].isWrapped = false;
      } else {
        if (this.x === this.cols) {
          this.y += 1;
          this.rows.push({text: '', isWrapped: true});
          this.x = 0;
        }
        this.rows[this.y].text += ch;
        this.x += 1;
      }
    }
    if (callback) queueMicrotask(callback);
  }

  get buffer() {
    return {getLine: (y) => this.rows[y], cursor: this.y};
  }
}

test('through the screen: the step\'s line found at the point its notice came at, long lines wrapped', async () => {
  const terminal = new RowTerminal();
  const screen = new Screen(terminal);
  screen.reset();
  const listings = new PassListings();
  const points = new Map();
  // As the teaching picture does: the point's line start, once the terminal has it.
  const notice = (value) => {
    listings.notice(value);
    if (value.type !== 'pass-begins') return;
    screen.atPoint((after) => {
      const {cursor} = terminal.buffer;
      points.set(value.pass, lineStart(terminal.buffer, cursor, -after, cursor));
    });
  };
  const output = (text) => {
    screen.write(text);
    listings.write(text);
  };
  const lineOf = (pass, index) => {
    const {cursor} = terminal.buffer;
    const first = lineStart(terminal.buffer, points.get(pass), listings.line(pass, index + 1), cursor);
    const next = lineStart(terminal.buffer, first, 1, cursor);
    return terminal.rows.slice(first, next).map((row) => row.text).join('');
  };
  const long = (label) => ` ${label}. step ${'x '.repeat(100)}`;  // three rows

  output(' menu ');
  await settle();
  screen.write('3\n');  // the page's echo, never the program's output
  screen.hold();
  output(long('r'));
  output('\n');
  notice({type: 'pass-begins', pass: 'encoding'});
  output(' heading \n');
  for (const label of [1, 2]) output(`${long(label)}\n`);
  notice({type: 'pass-ends', pass: 'encoding'});
  output('\n pause ');
  screen.release();
  await settle();
  screen.write('\n');  // the pause's Enter, echoed
  screen.hold();
  notice({type: 'pass-begins', pass: 'decoding'});
  output('\n heading \n');
  for (const label of [1, 0]) output(`${long(`d${label}`)}\n`);
  output('\n closing ');
  screen.release();
  await settle();
  assert.deepEqual([lineOf('encoding', 0), lineOf('encoding', 1), lineOf('decoding', 0), lineOf('decoding', 1)],
    [long(1), long(2), long('d1'), long('d0')]);
  assert.ok(terminal.rows.length > 14, 'the step lines wrapped');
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
