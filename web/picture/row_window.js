// The rows of a long table that are rendered: those near the view, with a
// margin, in the table's body; the others are made and kept here, out of
// the document (a row hidden by style alone is still walked by the
// accessibility tree: 40,000 cells a table, seconds once a screen reader
// is on). For paper every row goes in (all()). A table of 200 rows of 200
// cells laid out whole costs every frame's paint a walk of 80,000 cells;
// a window of a few dozen rows costs a screenful's. The rows out leave
// their room as the body's padding, so that the scroll bar and every row's
// place stay as if all were rendered; the table's aria-rowcount and each
// row's aria-rowindex (table.js) tell a screen reader where it is, and the
// table's keys move the window to the row they choose (reveal()).
//
// A table of at most kAlways body rows is never windowed: every row is
// rendered, as before, and nothing here is measured.

const kAlways = 60;  // body rows a table renders whole
const kLeast = 16;  // body rows a window holds at least

export class RowWindow {
  // `body`: the table's tbody, which must outlive the window; `count`: the
  // body rows the table has in all (made or not).
  constructor(body, count) {
    this.body = body;
    this.made = [];  // every body row made, in or out of the body
    this.whole = false;  // every row in the body, for paper
    this.windowed = count > kAlways;
    this.from = 0;
    this.to = this.windowed ? kLeast : Infinity;
    this.pitch = 0;  // a row's height, once measured
    this.padding = '';
  }

  // Whether the rows' height is still to be measured (follow()) for the
  // room of the rows out.
  get unmeasured() {
    return this.windowed && this.pitch <= 0 && this.made.length > 0 && this.body.isConnected;
  }

  // Whether body row `index` is rendered.
  holds(index) {
    return this.whole || (index >= this.from && index < this.to);
  }

  // The next body row made, `tr`: in the body if the window holds it.
  add(tr) {
    this.made.push(tr);
    if (this.holds(this.made.length - 1)) this.body.append(tr);
  }

  // Every row made in the body (`whole`, for paper), or the window's alone.
  all(whole) {
    if (!this.windowed || whole === this.whole) return;
    this.whole = whole;
    this.body.replaceChildren(...(whole ? this.made : this.made.slice(this.from, this.to)));
  }

  // Renders the body rows [from, to), the rows made outside it out of the
  // body; `room` is how many body rows take room when rendered (made and
  // not held back: a prefix of the body). The rows that stay are not
  // touched: one taken out and put back would be laid out anew.
  set(from, to, room) {
    if (!this.windowed) return;
    const old = {from: this.from, to: this.to};
    this.from = Math.max(0, from);
    this.to = Math.max(this.from + kLeast, to);
    this.pad(room);
    if (this.whole) return;
    const made = this.made;
    if (this.to <= old.from || this.from >= old.to) {
      this.body.replaceChildren(...made.slice(this.from, this.to));
      return;
    }
    for (let index = old.from; index < Math.min(old.to, made.length); ++index) if (!this.holds(index)) made[index].remove();
    this.body.prepend(...made.slice(this.from, Math.min(old.from, made.length)));
    this.body.append(...made.slice(Math.max(old.to, this.from), this.to));
  }

  // The room of the rows away above and below the window, as the body's
  // padding (which print.css takes away).
  pad(room) {
    if (!this.windowed || this.pitch <= 0) return;
    const before = Math.min(this.from, room) * this.pitch;
    const after = Math.max(0, room - Math.max(this.to, this.from)) * this.pitch;
    const padding = `${before} ${after}`;
    if (padding === this.padding) return;
    this.padding = padding;
    // Not custom properties: those are inherited, and one changed would
    // restyle every cell rendered.
    this.body.style.paddingTop = `${before}px`;
    this.body.style.paddingBottom = `${after}px`;
  }

  // A rendered row's height, measured anew (the projector view's rows are
  // taller); 0 where none is rendered. Forces the layout of the frame.
  measure(room) {
    const index = Math.min(this.from, room - 1);
    const row = this.made[index];
    const height = row && this.holds(index) ? row.getBoundingClientRect().height : 0;
    if (height > 0) this.pitch = height;
    return this.pitch;
  }

  // The window moved to hold the rows in `view` ({top, bottom}, the part
  // of the viewport the tables show, in its coordinates) and a margin of a
  // quarter as many again on each side (each row rendered costs the layout
  // of its 200 cells); left where it is while it still holds them with
  // half that margin, or while the table is out of view (its first rows,
  // or those last chosen, rendered).
  follow(view, room) {
    if (!this.windowed || !this.body.isConnected || room <= 0 || this.measure(room) <= 0) return;
    this.pad(room);
    const top = this.body.getBoundingClientRect().top;
    const first = Math.max(0, Math.floor((view.top - top) / this.pitch));
    const last = Math.min(room, Math.ceil((view.bottom - top) / this.pitch));
    if (last <= first) return;
    const margin = Math.max(4, Math.ceil((last - first) / 4));
    const near = Math.ceil(margin / 2);
    const wanted = {from: Math.max(0, first - near), to: Math.min(room, last + near)};
    if (this.from <= wanted.from && this.to >= wanted.to) return;
    this.set(first - margin, last + margin, room);
  }

  // The window moved to hold body row `index` (a key chose it), centred on
  // it unless it holds it already.
  reveal(index, room) {
    if (!this.windowed || this.holds(index)) return;
    if (this.pitch <= 0) this.measure(room);
    const half = Math.ceil(Math.max(kLeast, this.to - this.from) / 2);
    this.set(index - half, index + half, room);
  }
}

// Calls `change(whole)` as the page goes to paper (whole: true) and back:
// the print dialog (beforeprint, afterprint) or print media (as a PDF of
// the page is made). Its listeners go with `lifetime`. Nothing where the
// window has no matchMedia.
export function onPaper(window, lifetime, change) {
  const print = window?.matchMedia?.('print');
  if (!print) return;
  let printing = false;
  const tell = () => change(printing || print.matches);
  lifetime.listen(window, 'beforeprint', () => {
    printing = true;
    tell();
  });
  lifetime.listen(window, 'afterprint', () => {
    printing = false;
    tell();
  });
  lifetime.listen(print, 'change', tell);
}

// Each of `tables` (table.js's) rendering the rows in view: `box` the
// tables' box, `height` the viewport's, the part of it the tables show.
export function followView(box, height, tables) {
  const view = {top: Math.max(box.top, 0), bottom: Math.min(box.bottom, height)};
  for (const table of tables) table?.window.follow(view, table.room);
}
