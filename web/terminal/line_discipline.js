// A Linux terminal's line discipline in canonical mode, as `stty` shows it
// with icrnl icanon echo echoe echok echoke echoctl isig iutf8: keys in;
// echo (to a screen), lines (to the program's reads) and signals out.
//
// Pure: it needs only a screen with `column` (0..kColumns, kColumns when the
// last column is written and the wrap is due), `write(text)`, and hold() and
// release(): from a line given to the program until its next read (or the
// end), the screen may gather what is written and show it at once.
//
// One thing differs from Linux: a line typed ahead (a paste of several lines)
// is echoed when the program reads it, not when it arrives, so that the
// screen shows each answer after its prompt, as if typed there.

import { joined } from '../base/bytes.js';
import { kColumns, nextTabStop } from './columns.js';

// A line holds at most this many bytes, as on Linux; what comes beyond is
// echoed and dropped until the line ends.
export const kLineCapacity = 4095;

export const kSignalInterrupt = 2;  // Ctrl-C
export const kSignalQuit = 3;  // Ctrl-\

const encoder = new TextEncoder();

// How a typed character is echoed (ECHOCTL: a control character as ^X) and
// how many columns that takes at `column`.
export function echoOf(ch, column) {
  const c = ch.codePointAt(0);
  if (ch === '\t') return {echo: '\t', width: nextTabStop(column) - column};
  if (c < 0x20 || c === 0x7f) return {echo: '^' + String.fromCharCode(c ^ 0x40), width: 2};
  return {echo: ch, width: 1};
}

// Ctrl-W's word characters: those whose first byte the kernel's Latin-1
// table calls alphanumeric (or "_"), which takes every UTF-8 lead byte but
// those of U+05C0..U+05FF.
function isWordCharacter(ch) {
  const c = ch.codePointAt(0);
  return /[0-9A-Za-z_]/.test(ch) || (c >= 0x80 && !(c >= 0x5c0 && c <= 0x5ff));
}

export class LineDiscipline {
  // `onSignal(number)` is called once, at Ctrl-C or Ctrl-\; the discipline
  // takes nothing more after it.
  constructor(screen, onSignal) {
    this.screen = screen;
    this.onSignal = onSignal;
    // Complete lines not yet read: {bytes, echo, end}; `echo` the characters
    // still to be echoed (null once shown), `end` whether Enter ended it.
    this.lines = [];
    this.editing = [];  // {ch, bytes, width, shown}: the line being typed
    this.reader = null;  // {capacity, resolve}: the program waits in a read
    this.dead = false;
  }

  // The echo goes out as typed only while the program waits for this line.
  get live() {
    return this.reader !== null && this.lines.length === 0;
  }

  // Whether the program waits in a read now.
  get reading() {
    return this.reader !== null;
  }

  input(data) {
    for (const ch of data) {
      if (this.dead) return;
      const c = ch.codePointAt(0);
      if (c === 0x0d || c === 0x0a) {
        this.complete(true);  // ICRNL: the Enter key's CR becomes LF
      } else if (c === 0x7f || c === 0x08) {
        this.erase(1);
      } else if (c === 0x15) {
        this.erase(this.editing.length);  // Ctrl-U: the whole line
      } else if (c === 0x17) {
        this.erase(this.wordLength());  // Ctrl-W: the word before the cursor
      } else if (c === 0x04) {
        this.complete(false);
      } else if (c === 0x03 || c === 0x1c) {
        this.signal(c === 0x03 ? kSignalInterrupt : kSignalQuit, c === 0x03 ? '^C' : '^\\');
      } else if (c === 0x1a || c === 0x11 || c === 0x13) {
        // Ctrl-Z, Ctrl-Q, Ctrl-S: job control and flow control, which a
        // page has not; the terminal takes them, as Linux's does.
      } else {
        this.insert(ch);
      }
    }
  }

  insert(ch) {
    const bytes = encoder.encode(ch);
    const used = this.editing.reduce((sum, entry) => sum + entry.bytes.length, 0);
    // Byte by byte, as the kernel takes them: what fits is kept, and a full
    // line still echoes what it drops.
    const kept = bytes.subarray(0, Math.max(0, kLineCapacity - used));
    const entry = {ch, bytes: kept, width: 0, shown: false};
    if (kept.length > 0) this.editing.push(entry);
    if (this.live) this.show(entry);
  }

  show(entry) {
    const {echo, width} = echoOf(entry.ch, this.screen.column % kColumns);
    entry.width = width;
    entry.shown = true;
    this.screen.write(echo);
  }

  erase(count) {
    for (let i = 0; i < count && this.editing.length > 0; ++i) {
      const entry = this.editing.pop();
      if (!entry.shown) continue;
      // ECHOE: back, blank, back, for each column (a tab only moves back).
      this.screen.write(entry.ch === '\t' ? '\b'.repeat(entry.width) : '\b \b'.repeat(entry.width));
    }
  }

  // Ctrl-W as Linux has it: what is no word character before the cursor,
  // then the word characters before that.
  wordLength() {
    let n = this.editing.length;
    while (n > 0 && !isWordCharacter(this.editing[n - 1].ch)) --n;
    while (n > 0 && isWordCharacter(this.editing[n - 1].ch)) --n;
    return this.editing.length - n;
  }

  complete(withEnd) {
    const parts = this.editing.map((entry) => entry.bytes);
    if (withEnd) parts.push(new Uint8Array([0x0a]));
    const bytes = joined(parts);
    if (this.live) {
      if (withEnd) this.screen.write('\n');
      this.lines.push({bytes, echo: null, end: withEnd});
    } else {
      // Shown when read; the characters' echo is made then too.
      const echo = this.editing.filter((entry) => !entry.shown).map((entry) => entry.ch);
      this.lines.push({bytes, echo, end: withEnd});
    }
    this.editing = [];
    this.deliver();
  }

  // The program's read: a Promise of at most `capacity` bytes of the next
  // line. Once the discipline is dead (a signal, or the run stopped), the
  // Promise never settles.
  read(capacity) {
    if (this.dead) return new Promise(() => {});
    this.screen.release();
    return new Promise((resolve) => {
      this.reader = {capacity, resolve};
      if (this.lines.length > 0) {
        this.deliver();
      } else {
        for (const entry of this.editing) if (!entry.shown) this.show(entry);  // typed ahead
      }
    });
  }

  deliver() {
    if (!this.reader || this.lines.length === 0) return;
    const line = this.lines[0];
    if (line.echo) {
      for (const ch of line.echo) this.screen.write(echoOf(ch, this.screen.column % kColumns).echo);
      if (line.end) this.screen.write('\n');
      line.echo = null;
    }
    const {capacity, resolve} = this.reader;
    this.reader = null;
    this.screen.hold();  // the program runs on this line until it reads again
    if (line.bytes.length > capacity) {
      const front = line.bytes.subarray(0, capacity);
      line.bytes = line.bytes.subarray(capacity);  // the rest comes with the next read
      resolve(front);
    } else {
      this.lines.shift();
      resolve(line.bytes);
    }
  }

  // Ctrl-C or Ctrl-\ with ISIG: echoed, typed input dropped, and the run
  // ends as the signal ends a program.
  signal(number, echo) {
    this.screen.write(echo);
    this.stop();
    this.onSignal(number);
  }

  // Nothing more is taken, and no read is answered.
  stop() {
    this.lines = [];
    this.editing = [];
    this.reader = null;
    this.dead = true;
    this.screen.release();
  }
}
