// What the picture learns from a run: a scripted program that writes the
// dialogue's own texts (some split between writes) on the page's real run
// and screen, and what the follower tells of it.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { CascadeFollower } from '../../web/cascade_follow.js';
import { Runs } from '../../web/run.js';
import { Screen } from '../../web/screen.js';
import { FakeTerminal, settle } from './fake_terminal.mjs';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The dialogue of mode `mode`, each element one write; reads where null.
// `textReads`: the reads of the text (a Ctrl-D within the line makes two);
// `nameReads`: of the name (an empty line has it asked again); `split`: where
// the encoding heading is cut between writes.
function dialogue(mode, {textReads = 1, nameReads = 1, split = ' Kódolás lépés'} = {}) {
  const pieces = [
    ' Nyomja meg a kívánt menü sorszámát:\n 1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás: ', null,
    '\n A szöveg hossza max. 200 karakter lehet. \n Kérem a kisbetűket, vége=Enter\n',
    '  (csak kisbetűk használhatók)\n  ( _ és szóköz mindkettő használható)\n  (hibás betű utáni karakterek mind ',
    'törlődnek!)\n\n', ...Array(textReads).fill(null),
    '\n A számításokat egy txt fájlba írjuk. \n',
    ...Array(nameReads).fill([' Kérem a kifile nevét ', null]).flat(), 'open',
  ];
  const heading = '\n Kódolás lépésenként: \n   1. lépés:   á\n';
  if (mode !== 2) pieces.push(heading.slice(0, heading.indexOf(split) + split.length), heading.slice(heading.indexOf(split) + split.length));
  pieces.push('\n');
  if (mode === 3) pieces.push(' ... szünet ... nyomjon meg egy gombot ', null, '\n');
  if (mode !== 1) pieces.push(' Dekódolás lépésenként: \n   0. lépés:   a\n');
  pieces.push('\n Minden rendben, nyomjon Enter-t. ', null);
  return pieces;
}

function setUp(mode, options) {
  const told = [];
  const loadProgram = async (terminal) => ({
    main: async () => {
      for (const piece of dialogue(mode, options)) {
        if (piece === null) {
          told.push(['read', decoder.decode(await terminal.read(4096))]);
        } else if (piece === 'open') {
          terminal.reportOpened(encoder.encode('r.txt'));
        } else {
          terminal.write(encoder.encode(piece));
        }
      }
      return 0;
    },
    readFile: () => new Uint8Array(),
  });
  const runs = new Runs({screen: new Screen(new FakeTerminal()), loadProgram});
  const listener = {};
  for (const what of ['reset', 'text', 'pass', 'name', 'prompt', 'ended']) {
    listener[what] = (detail) => told.push(what === 'text' ? [what, decoder.decode(detail)]
      : what === 'reset' ? [what] : detail === undefined ? [what] : [what, detail]);
  }
  new CascadeFollower(runs, listener);
  return {runs, told};
}

async function typeLines(runs, lines) {
  for (const line of lines) {
    await settle();
    runs.input(line);
  }
  await settle();
}

test('each mode: the text typed, the passes as they begin, the name and the prompts after', async () => {
  const expected = {
    1: [['pass', 'encoding'], ['prompt', 'closing']],
    2: [['pass', 'decoding'], ['prompt', 'closing']],
    3: [['pass', 'encoding'], ['prompt', 'pause'], ['read', '\n'], ['pass', 'decoding'], ['prompt', 'closing']],
  };
  for (const mode of [1, 2, 3]) {
    const {runs, told} = setUp(mode);
    runs.start();
    await typeLines(runs, [`${mode}\r`, 'árvíz!x\r', 'r.txt\r', ...(mode === 3 ? ['\r'] : []), '\r']);
    assert.deepEqual(told, [
      ['reset'], ['read', `${mode}\n`], ['read', 'árvíz!x\n'], ['text', 'árvíz!x\n'], ['read', 'r.txt\n'],
      ['name', 'r.txt'], ...expected[mode], ['read', '\n'], ['ended'],
    ], `mode ${mode}`);
  }
});

test('a text typed in several reads (Ctrl-D within the line) is told whole, once the name is asked', async () => {
  const {runs, told} = setUp(1, {textReads: 2});
  runs.start();
  await typeLines(runs, ['1\r', 'ab\x04', 'c d\r']);
  assert.deepEqual(told.slice(1, 5), [['read', '1\n'], ['read', 'ab'], ['read', 'c d\n'], ['text', 'abc d\n']]);
});

test('a new run forgets what the one before had typed', async () => {
  const {runs, told} = setUp(1);
  runs.start();
  await typeLines(runs, ['1\r', 'abc']);  // the text half typed
  runs.start();
  await typeLines(runs, ['1\r', 'xy\r']);
  assert.deepEqual(told.filter(([what]) => what === 'text' || what === 'reset'), [['reset'], ['reset'], ['text', 'xy\n']]);
});

test('a heading whole at the end of one write is told once; a name asked again, the text once', async () => {
  const {runs, told} = setUp(3, {split: ' Kódolás lépésenként: ', nameReads: 2});
  runs.start();
  await typeLines(runs, ['3\r', 'abc\r', '\r', 'r.txt\r', '\r', '\r']);
  assert.deepEqual(told.filter(([what]) => what === 'pass' || what === 'text'),
                   [['text', 'abc\n'], ['pass', 'encoding'], ['pass', 'decoding']]);
});
