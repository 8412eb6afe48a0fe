// The screen: the stream as a Linux terminal's output processing hands it
// over (LF as CR LF), the column it follows, and one write to the terminal
// for all written before the writer yields.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { nextTabStop } from '../../web/terminal/columns.js';
import { Screen } from '../../web/terminal/screen.js';
import { FakeTerminal, settle } from './fake_terminal.mjs';

const CASES = [
  // [written, column after it]
  ['abc', 3],
  ['ab\r', 0],
  ['ab\ncd', 2],
  ['x'.repeat(80), 80],  // the wrap is due, not done
  ['x'.repeat(81), 1],
  ['x'.repeat(80) + '\b', 79],
  ['\b', 79],  // reverse wrap-around: back to the row before's end
  ['abc\b\b', 1],
  ['a\t', 8],
  ['x'.repeat(77) + '\t', 79],  // never past the last column
  ['x'.repeat(80) + '\t', 79],
];

for (const [written, column] of CASES) {
  test(`the column after ${JSON.stringify(written.length > 12 ? `${written.length} characters` : written)}`, () => {
    const screen = new Screen(new FakeTerminal());
    screen.write(written);
    assert.equal(screen.column, column);
  });
}

test('tab stops every 8 columns, the last column the last stop', () => {
  assert.deepEqual([0, 1, 7, 8, 71, 72, 78, 79, 80].map(nextTabStop), [8, 8, 8, 16, 72, 79, 79, 79, 79]);
});

test('LF goes out as CR LF; what is written before the writer yields reaches the terminal as one write', async () => {
  const terminal = new FakeTerminal();
  const writes = terminal.writes;
  const screen = new Screen(terminal);
  screen.write('a\nb');
  screen.write('bad\n', true);
  assert.deepEqual(writes, [], 'nothing yet');
  await settle();
  assert.deepEqual(writes, ['a\r\nb\x1b[31mbad\r\n\x1b[0m']);
  assert.equal(screen.transcript, 'a\r\nbbad\r\n');
  assert.equal(screen.currentLine(), '');
  screen.write('prompt: ');
  assert.equal(screen.currentLine(), 'prompt: ');
  let shown = false;
  const parsed = screen.shown().then(() => {
    shown = true;
  });
  screen.write('more');
  assert.equal(writes.length, 1, 'shown() hands nothing over early');
  await parsed;
  assert.ok(shown);
  assert.deepEqual(writes, ['a\r\nb\x1b[31mbad\r\n\x1b[0m', 'prompt: more'], 'what came after it went with it');
  let again = false;
  await screen.shown().then(() => {
    again = true;
  });
  assert.ok(again, 'with nothing gathered, shown() settles with the last write');
});

test('a reset empties the screen and drops what was not yet handed over', async () => {
  const terminal = new FakeTerminal();
  const screen = new Screen(terminal);
  screen.write('old');
  screen.reset();
  await settle();
  assert.deepEqual([screen.transcript, screen.column, terminal.resets, terminal.written], ['', 0, 1, '\x1b[?45h']);
});

test('held, writes wait for release(), then go as one', async () => {
  const terminal = new FakeTerminal();
  const writes = terminal.writes;
  const screen = new Screen(terminal);
  screen.hold();
  screen.write('echo\n');
  await settle();
  screen.write('answer');
  await settle();
  assert.deepEqual(writes, []);
  screen.release();
  assert.deepEqual(writes, ['echo\r\nanswer'], 'at once, as one');
  screen.write('typed');
  await settle();
  assert.deepEqual(writes, ['echo\r\nanswer', 'typed'], 'released, a write goes at the next microtask');
});
