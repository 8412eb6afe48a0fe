// What the terminal shows, as a Linux terminal's output processing (OPOST,
// ONLCR) hands it over: every LF goes out as CR LF. The transcript holds
// exactly that stream (without the page's colour for standard error), and
// the column follows it, so that an erase knows where the cursor is.
//
// Writes are gathered and handed to the terminal once the code that made
// them yields (a microtask), so that a pass of many step lines reaches
// xterm.js as one write. While the program runs on a line it was given
// (hold() to release()), they wait for it to ask for the next: the line's
// echo and all the program answers go as one write, which xterm.js, the
// first after a key, takes in at once, not after a frame. A point of the
// stream (atPoint()) is found in the terminal without splitting a write.

import { kColumns, nextTabStop } from './columns.js';

const kErrorOn = '\x1b[31m';
const kErrorOff = '\x1b[0m';
// Reverse wrap-around (DECSET 45): Backspace can erase across a row that a
// long line has wrapped.
const kReverseWrap = '\x1b[?45h';

export class Screen {
  // `terminal`: what of an xterm.js Terminal the screen uses: write(text,
  // callback) and reset().
  constructor(terminal) {
    this.terminal = terminal;
    this.transcript = '';
    this.column = 0;  // kColumns: the last column is written and the wrap is due
    this.pending = '';
    this.flushing = null;  // while writes are gathered: {promise, resolve} of their parse
    this.parsed = Promise.resolve();  // settles once the terminal has taken in the last write
    this.held = false;
    this.points = [];  // [{at, callback}]: atPoint()'s, at offsets of `pending`
  }

  write(text, marked = false) {
    const out = text.replace(/\n/g, '\r\n');
    this.transcript += out;
    // Only what follows the last CR can move the column on from 0.
    const lineStart = out.lastIndexOf('\r') + 1;
    if (lineStart > 0) this.column = 0;
    for (const ch of out.slice(lineStart)) this.advance(ch);
    this.pending += marked ? kErrorOn + out + kErrorOff : out;
    this.gather();
  }

  // What is written is gathered until the writer yields.
  gather() {
    if (this.flushing) return;
    let resolve;
    const promise = new Promise((settle) => {
      resolve = settle;
    });
    this.flushing = {promise, resolve};
    queueMicrotask(() => this.flush());
  }

  // Calls `callback(after)` once the terminal has taken in all written so
  // far: from the callback of the write that holds this point, before the
  // terminal parses a later write (xterm.js's order), with `after` the line
  // ends that write holds beyond the point. So the point's line is `after`
  // lines above the terminal's cursor then. A callback that throws is
  // reported on the console, never into the terminal; a reset drops the
  // points not yet reached.
  atPoint(callback) {
    this.points.push({at: this.pending.length, callback});
    this.gather();
  }

  advance(ch) {
    if (ch === '\n') return;
    if (ch === '\b') {
      // With reverse wrap-around on, a backspace at the start of a wrapped
      // row goes back to the end of the row before it.
      this.column = this.column === 0 ? kColumns - 1 : this.column - 1;
    } else if (ch === '\t') {
      this.column = nextTabStop(this.column);
    } else {
      this.column = this.column >= kColumns ? 1 : this.column + 1;
    }
  }

  // What is written from now on waits for release().
  hold() {
    this.held = true;
  }

  // Hands what is gathered to the terminal now, and lets writes go again.
  release() {
    this.held = false;
    this.flush();
  }

  // Hands what is gathered to the terminal, unless held.
  flush() {
    const flushing = this.flushing;
    if (!flushing || this.held) return;
    this.flushing = null;
    const text = this.pending;
    const points = this.points;
    this.pending = '';
    this.points = [];
    this.parsed = flushing.promise;
    this.terminal.write(text, points.length === 0 ? flushing.resolve : () => {
      for (const {at, callback} of points) {
        try {
          callback(lineEnds(text, at));
        } catch (error) {
          console.error(error);
        }
      }
      flushing.resolve();
    });
  }

  // A Promise that settles once the terminal has taken in all written so far
  // (the last write's own callback: an empty write would wait for a later
  // turn of xterm.js's write loop). It hands nothing over early: what is
  // written before the writer yields still goes as one write.
  shown() {
    return this.flushing ? this.flushing.promise : this.parsed;
  }

  // A Promise that settles once all written so far is taken in and the frame
  // after it drawn: for what the page changes beside the terminal, which
  // would otherwise be laid out in the frame that draws the prompt.
  drawn() {
    return this.shown().then(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
  }

  // The line the cursor stands on, as written: what follows the last line end.
  currentLine() {
    return this.transcript.slice(this.transcript.lastIndexOf('\n') + 1);
  }

  // An empty screen for a new run; what was gathered for the old one is dropped.
  reset() {
    this.pending = '';
    this.points = [];
    this.held = false;
    this.flushing?.resolve();
    this.flushing = null;
    this.parsed = Promise.resolve();
    this.terminal.reset();
    this.transcript = '';
    this.column = 0;
    this.terminal.write(kReverseWrap);
  }
}

// The line ends in `text` from offset `from` on.
function lineEnds(text, from) {
  let count = 0;
  for (let at = text.indexOf('\n', from); at >= 0; at = text.indexOf('\n', at + 1)) count += 1;
  return count;
}
