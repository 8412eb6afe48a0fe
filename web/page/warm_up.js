// While the visitor reads the first prompt: a pass of 200 letters writes
// some 80 KB at once, which xterm.js takes in several times faster once its
// parser has run hot. A terminal of its own, never shown, takes as much of
// lines alike (200 letters, accented ones among them, a blank between) in
// idle time, and goes.

import { kColumns, kRows } from '../terminal/columns.js';
import { idleCallback } from '../base/lifetime.js';
import { kMaxLetters } from '../run/protocol.js';

let warm = false;

export function warmUp(Terminal) {
  if (warm) return;
  warm = true;
  idleCallback(() => {
    const spare = new Terminal({cols: kColumns, rows: kRows, scrollback: 1000});
    const letters = 'aábcdeéfghijklmnoöpqrstuüvwxyz_';
    const line = '   1. ' + Array.from({length: kMaxLetters}, (_, i) => letters[(i * 7) % 31]).join(' ') + '\r\r\n';
    spare.write(line.repeat(200), () => spare.dispose());
  }, 200);
}
