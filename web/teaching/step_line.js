// The terminal's line of the step shown, marked: every row of it, since a
// step line longer than the terminal's width wraps, and xterm.js keys a
// decoration's cells by its marker's row. What it marks is the run's: its
// markers and decorations go with the run's lifetime.

import { lineRows } from '../terminal/buffer_lines.js';

const kLineColour = '#6b5800';  // behind the terminal's light text

export class StepLine {
  // `terminal`: xterm.js's Terminal (allowProposedApi on, for decorations);
  // `lifetime`: the run's; `probe`: page/probe.js's object, whose
  // teachingLine is the marked line's text (null: none) and teachingRows
  // the buffer's rows marked.
  constructor(terminal, lifetime, probe) {
    this.terminal = terminal;
    this.probe = probe;
    this.marks = [];  // markers and decorations, one of each per row
    this.rows = [];  // the buffer's rows marked
    this.line = null;  // the console line marked
    lifetime.add(() => this.clear());
  }

  get marked() {
    return this.line !== null;
  }

  // Marks console line `line` (0-based from the run's start), scrolled into
  // view where `scroll`; gives whether it could: not before the terminal
  // holds the line whole.
  mark(line, scroll = false) {
    this.clear();
    const buffer = this.terminal.buffer.active;
    const cursor = buffer.baseY + buffer.cursorY;
    const rows = lineRows(buffer, line, cursor);
    if (!rows) return false;
    let text = '';
    for (let y = rows.first; y < rows.next; ++y) {
      text += buffer.getLine(y).translateToString(y === rows.next - 1);
      const marker = this.terminal.registerMarker(y - cursor);
      if (!marker) continue;  // scrolled out of the buffer
      this.marks.push(marker);
      this.rows.push(y);
      const decoration = this.terminal.registerDecoration({marker, width: this.terminal.cols, height: 1,
                                                           backgroundColor: kLineColour, layer: 'bottom'});
      if (decoration) this.marks.push(decoration);
    }
    this.line = line;
    this.probe.teachingLine = text;
    this.probe.teachingRows = this.rows;
    if (scroll && (rows.first < buffer.viewportY || rows.next > buffer.viewportY + this.terminal.rows)) {
      this.terminal.scrollToLine(Math.max(0, rows.first - 2));
    }
    return true;
  }

  clear() {
    for (const mark of this.marks) mark.dispose();
    this.marks = [];
    this.rows = [];
    this.line = null;
    this.probe.teachingLine = null;
    this.probe.teachingRows = [];
  }
}
