// An in-memory stand-in for the part of xterm.js's Terminal that screen.js
// uses: what is written, in order, and resets.

export class FakeTerminal {
  constructor() {
    this.written = '';
    this.resets = 0;
  }

  write(text, callback) {
    this.written += text;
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
