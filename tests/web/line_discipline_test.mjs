// The line discipline as a table: keys typed (and the program's reads) in;
// the echo on the screen, the lines the reads get and the signal out.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { LineDiscipline, echoOf, kLineCapacity } from '../../web/terminal/line_discipline.js';
import { Screen } from '../../web/terminal/screen.js';
import { FakeTerminal, settle } from './fake_terminal.mjs';

const BS = '\x7f';
const CTRL_C = '\x03';
const CTRL_D = '\x04';
const CTRL_U = '\x15';
const CTRL_W = '\x17';
const blanks = (n) => ' '.repeat(n);
const erased = (n) => '\b \b'.repeat(n);

// Each step: a string is typed; {read: capacity} starts a read (the program
// waits in it until it is answered).
const kRead = {read: 4096};

const CASES = [
  {name: 'a line typed at a read is echoed and read with its end',
   steps: [kRead, 'abc\r'], echo: 'abc\r\n', lines: ['abc\n']},
  {name: 'Enter as LF ends a line too', steps: [kRead, 'ab\n'], echo: 'ab\r\n', lines: ['ab\n']},
  {name: 'Backspace erases an accented letter as one character, its two bytes',
   steps: [kRead, 'aé' + BS + BS + 'ü' + '\r'], echo: 'aé' + erased(2) + 'ü\r\n', lines: ['ü\n']},
  {name: 'Backspace at the start of a line erases nothing',
   steps: [kRead, BS + 'a\r'], echo: 'a\r\n', lines: ['a\n']},
  {name: 'Backspace over a tab goes back the tab\'s columns',
   steps: [kRead, 'ab\t' + BS + 'c\r'], echo: 'ab\t' + '\b'.repeat(6) + 'c\r\n', lines: ['abc\n']},
  {name: 'a control character echoes as ^X and is erased as two columns',
   steps: [kRead, 'a\x01\x02' + BS + '\r'], echo: 'a^A^B' + erased(2) + '\r\n', lines: ['a\x01\n']},
  {name: 'Ctrl-U erases the whole line',
   steps: [kRead, 'ab cé' + CTRL_U + 'x\r'], echo: 'ab cé' + erased(5) + 'x\r\n', lines: ['x\n']},
  {name: 'Ctrl-W erases the blanks before the cursor, then the word before them',
   steps: [kRead, 'ab, cé_d  ' + CTRL_W + 'x' + CTRL_W + CTRL_W + '\r'],
   echo: 'ab, cé_d  ' + erased(6) + 'x' + erased(1) + erased(4) + '\r\n', lines: ['\n']},
  {name: 'Ctrl-D at the start of a line is a read of nothing', steps: [kRead, CTRL_D], echo: '', lines: ['']},
  {name: 'Ctrl-D within a line gives the line so far, without an end, and echoes nothing',
   steps: [kRead, 'ab' + CTRL_D, kRead, CTRL_D], echo: 'ab', lines: ['ab', '']},
  {name: 'Ctrl-C echoes, drops the line and what follows, and signals an interrupt',
   steps: [kRead, 'ab' + CTRL_C + 'cd\r'], echo: 'ab^C', lines: [], signal: 2},
  {name: 'Ctrl-\\ signals a quit', steps: [kRead, 'a\x1c'], echo: 'a^\\', lines: [], signal: 3},
  {name: 'Ctrl-C before the program reads: no read is answered after it',
   steps: ['ab\r' + CTRL_C, kRead], echo: '^C', lines: [], signal: 2},
  {name: 'Ctrl-Z, Ctrl-S and Ctrl-Q are taken and echo nothing',
   steps: [kRead, 'a\x1a\x13\x11b\r'], echo: 'ab\r\n', lines: ['ab\n']},
  {name: 'a line holds 4095 bytes; a 4096th is echoed and dropped, the line end still taken',
   steps: [kRead, blanks(kLineCapacity) + '3\r'], echo: blanks(kLineCapacity) + '3\r\n',
   lines: [blanks(kLineCapacity) + '\n']},
  {name: 'at a full line, Backspace erases the last byte kept',
   steps: [kRead, blanks(kLineCapacity) + '3' + BS + '2\r'], echo: blanks(kLineCapacity) + '3' + erased(1) + '2\r\n',
   lines: [blanks(kLineCapacity - 1) + '2\n']},
  {name: 'a letter of two bytes keeps the first where one byte is left',
   steps: [kRead, blanks(kLineCapacity - 1) + 'é\r'], echo: blanks(kLineCapacity - 1) + 'é\r\n',
   lines: [[...Buffer.from(blanks(kLineCapacity - 1)), 0xc3, 0x0a]]},
  {name: 'a line of 4094 bytes and a letter take the line\'s last byte',
   steps: [kRead, blanks(kLineCapacity - 1) + '3\r'], echo: blanks(kLineCapacity - 1) + '3\r\n',
   lines: [blanks(kLineCapacity - 1) + '3\n']},
  {name: 'CR, LF and CR LF in a paste each end a line (the CR of CR LF, then its LF)',
   steps: ['1\rab\ncd\r\n', kRead, kRead, kRead, kRead], echo: '1\r\nab\r\ncd\r\n\r\n',
   lines: ['1\n', 'ab\n', 'cd\n', '\n']},
  {name: 'a partial line typed ahead is echoed when the read starts',
   steps: ['ab', kRead, 'c\r'], echo: 'abc\r\n', lines: ['abc\n']},
  {name: 'lines typed ahead are echoed one at each read, after what the program wrote',
   steps: ['1\rab\r', {write: 'P1'}, kRead, {write: 'P2'}, kRead], echo: 'P11\r\nP2ab\r\n', lines: ['1\n', 'ab\n']},
  {name: 'what is erased before the read is never echoed',
   steps: ['abc' + BS + BS + 'x', kRead, '\r'], echo: 'ax\r\n', lines: ['ax\n']},
  {name: 'a read of exactly the line\'s bytes takes it all: the next read waits for a new line',
   steps: [{read: 3}, 'ab\r', {read: 3}, 'c\r'], echo: 'ab\r\nc\r\n', lines: ['ab\n', 'c\n']},
  {name: 'a read of fewer bytes than the line leaves the rest for the next read',
   steps: [{read: 2}, 'abcd\r', {read: 2}, {read: 2}], echo: 'abcd\r\n', lines: ['ab', 'cd', '\n']},
];

async function play(steps) {
  const screen = new Screen(new FakeTerminal());
  const signals = [];
  const discipline = new LineDiscipline(screen, (number) => signals.push(number));
  const lines = [];
  for (const step of steps) {
    if (typeof step === 'string') {
      discipline.input(step);
    } else if (step.write !== undefined) {
      screen.write(step.write);
    } else {
      discipline.read(step.read).then((bytes) => lines.push(bytes));
    }
    await settle();
  }
  return {screen, signals, lines};
}

const asBytes = (line) => (typeof line === 'string' ? [...Buffer.from(line, 'utf8')] : line);

for (const {name, steps, echo, lines, signal} of CASES) {
  test(name, async () => {
    const played = await play(steps);
    assert.equal(played.screen.transcript, echo, 'the echo');
    assert.deepEqual(played.lines.map((bytes) => [...bytes]), lines.map(asBytes), 'the lines read');
    assert.deepEqual(played.signals, signal ? [signal] : [], 'the signals');
  });
}

test('the echo of a tab depends on the column it starts at', async () => {
  const played = await play([{write: 'x'.repeat(77)}, kRead, '\t' + BS + '\t\r']);
  // From column 77 a tab reaches the last column, 79: two columns.
  assert.equal(played.screen.transcript, 'x'.repeat(77) + '\t\b\b\t\r\n');
  assert.equal(played.screen.column, 0);
});

test('after a stop the pending read is never answered and keys are not taken', async () => {
  const screen = new Screen(new FakeTerminal());
  const discipline = new LineDiscipline(screen, () => assert.fail('no signal'));
  let answered = false;
  discipline.read(100).then(() => {
    answered = true;
  });
  discipline.stop();
  discipline.input('ab\r\x03');
  discipline.read(100).then(() => {
    answered = true;
  });
  await settle();
  assert.equal(answered, false);
  assert.equal(screen.transcript, '');
});

test('the echo of each kind of character (ECHOCTL) and the columns it takes', () => {
  const CASES = [
    ['a', 0, {echo: 'a', width: 1}],
    ['é', 5, {echo: 'é', width: 1}],
    ['\x00', 0, {echo: '^@', width: 2}],
    ['\x01', 0, {echo: '^A', width: 2}],
    ['\x1b', 0, {echo: '^[', width: 2}],
    ['\x7f', 0, {echo: '^?', width: 2}],  // DEL where it is not the erase key
    ['\t', 0, {echo: '\t', width: 8}],
    ['\t', 13, {echo: '\t', width: 3}],
    ['\t', 78, {echo: '\t', width: 1}],
  ];
  for (const [ch, column, echo] of CASES) assert.deepEqual(echoOf(ch, column), echo, JSON.stringify([ch, column]));
});
