// Enough of xterm.js's Terminal for the rows a run leaves on it: `cols`
// wide, a line end's CR LF, long lines wrapped onto rows of their own (the
// rows after a line's first marked isWrapped), escape sequences taking no
// room; its markers, decorations and write-parsed listeners, each kept
// where a test can see whether it was disposed.

export class RowTerminal {
  constructor({cols = 80, rows = 24} = {}) {
    this.cols = cols;
    this.rows = rows;
    this.options = {};
    this.markers = [];
    this.decorations = [];
    this.parsedListeners = new Set();
    this.scrolledTo = null;
    this.reset();
  }

  reset() {
    this.lines = [{text: '', isWrapped: false}];
    this.y = 0;
    this.x = 0;
  }

  write(text, callback) {
    for (const ch of text.replace(/\x1b\[[0-9;?]*[A-Za-z]/g, '')) {
      if (ch === '\r') this.x = 0;
      else if (ch === '\n') {
        this.y += 1;
        if (this.y === this.lines.length) this.lines.push({text: '', isWrapped: false});
      } else {
        if (this.x === this.cols) {
          this.y += 1;
          this.lines.push({text: '', isWrapped: true});
          this.x = 0;
        }
        this.lines[this.y].text += ch;
        this.x += 1;
      }
    }
    for (const listener of [...this.parsedListeners]) listener();
    if (callback) queueMicrotask(callback);
  }

  get buffer() {
    const baseY = Math.max(0, this.lines.length - this.rows);
    const line = (y) => this.lines[y] && {
      isWrapped: this.lines[y].isWrapped,
      translateToString: (trimRight = false) => (trimRight ? this.lines[y].text.trimEnd() : this.lines[y].text.padEnd(this.cols)),
    };
    return {active: {baseY, cursorY: this.y - baseY, viewportY: baseY, length: this.lines.length, getLine: line}};
  }

  // A marker `offset` rows from the cursor's row, as xterm.js's.
  registerMarker(offset = 0) {
    const marker = {line: this.y + offset, isDisposed: false, dispose() {
      this.isDisposed = true;
    }};
    this.markers.push(marker);
    return marker;
  }

  registerDecoration(options) {
    const decoration = {options, marker: options.marker, isDisposed: false, dispose() {
      this.isDisposed = true;
    }};
    this.decorations.push(decoration);
    return decoration;
  }

  // The rows the live decorations cover.
  decoratedRows() {
    return this.decorations.filter((d) => !d.isDisposed)
      .flatMap((d) => Array.from({length: d.options.height ?? 1}, (_, i) => d.marker.line + i)).sort((a, b) => a - b);
  }

  onWriteParsed(listener) {
    this.parsedListeners.add(listener);
    return {dispose: () => this.parsedListeners.delete(listener)};
  }

  scrollToLine(y) {
    this.scrolledTo = y;
  }
}
