// The terminal's line of the step shown, marked: every row of it, since a
// step line longer than the terminal's width wraps, and xterm.js keys a
// decoration's cells by its marker's row. What it marks is the run's: its
// markers and decorations go with the run's lifetime. Scrolled to, it is
// brought into the rows of the terminal that the window shows: where the
// page is scrolled down to the picture and the worked sentence, the
// terminal's top rows are above the window, and a line in them is out of
// sight though the terminal's own viewport holds it.

import { lineRows } from '../terminal/buffer_lines.js';

const kLineColour = '#6b5800';  // behind the terminal's light text
const kContext = 2;  // rows shown above a line scrolled to, where there is room

// The row the terminal's viewport is to begin at so that the buffer's rows
// [first, next) stand within its rows [top, bottom) (those in the window),
// `kContext` rows below `top` where there is room; the viewport begins at
// `viewportY` now and at `baseY` at most. Null where they stand there
// already, or no scroll brings them nearer.
export function viewportToShow({first, next, viewportY, baseY, top, bottom}) {
  if (first >= viewportY + top && next <= viewportY + bottom) return null;
  const room = Math.max(0, Math.min(kContext, bottom - top - (next - first)));
  const y = Math.min(Math.max(0, first - top - room), baseY);
  return y === viewportY ? null : y;
}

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
    if (scroll) this.show(rows);
    return true;
  }

  // Scrolls the terminal's scrollback so that `rows` stand in the rows the
  // window shows of it (all of them where the page gives no layout).
  show(rows) {
    const buffer = this.terminal.buffer.active;
    const y = viewportToShow({...rows, viewportY: buffer.viewportY, baseY: buffer.baseY, ...this.rowsInWindow()});
    if (y !== null) this.terminal.scrollToLine(y);
  }

  // The terminal's rows the window shows, as {top, bottom} (0-based in its
  // viewport, `bottom` the row after the last).
  rowsInWindow() {
    const all = {top: 0, bottom: this.terminal.rows};
    const screen = this.terminal.element?.querySelector?.('.xterm-screen');
    const view = screen?.ownerDocument?.defaultView;
    if (!screen || !view) return all;
    const box = screen.getBoundingClientRect();
    if (box.height === 0) return all;
    const rowHeight = box.height / this.terminal.rows;
    const viewTop = view.visualViewport?.offsetTop ?? 0;
    const viewBottom = viewTop + (view.visualViewport?.height ?? view.innerHeight);
    const top = Math.max(0, Math.ceil((viewTop - box.top) / rowHeight - 0.01));
    const bottom = Math.min(this.terminal.rows, Math.floor((viewBottom - box.top) / rowHeight + 0.01));
    return bottom > top ? {top, bottom} : all;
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
