// An in-memory stand-in for the part of xterm.js's Terminal that screen.js
// uses: what is written, in order (`written` whole, `writes` one by one; a
// reset empties the first only), and resets.

export class FakeTerminal {
  constructor() {
    this.written = '';
    this.writes = [];
    this.resets = 0;
  }

  write(text, callback) {
    this.written += text;
    this.writes.push(text);
    if (callback) queueMicrotask(callback);
  }

  reset() {
    this.resets += 1;
    this.written = '';
  }
}

// Lets every pending Promise callback and microtask run.
export function settle() {
  return new Promise((resolve) => setImmediate(resolve));
}
