// The rows of a long table that are rendered: those near the view, with a
// margin; the others stay in the table but are "away" (display: none on the
// screen, page.css; on paper every row prints, print.css). A table of 200
// rows of 200 cells laid out whole costs every frame's paint a walk of
// 80,000 cells and the accessibility tree as many nodes, seconds to build;
// a window of a few dozen rows costs a screenful's. The rows away leave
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
    this.windowed = count > kAlways;
    this.from = 0;
    this.to = this.windowed ? kLeast : Infinity;
    this.pitch = 0;  // a row's height, once measured
    this.padding = '';
  }

  // Whether body row `index` is rendered.
  holds(index) {
    return index >= this.from && index < this.to;
  }

  // Renders the body rows [from, to), the rows made outside it away;
  // `room` is how many body rows take room when rendered (made and not
  // held back: a prefix of the body).
  set(from, to, room) {
    if (!this.windowed) return;
    const old = {from: this.from, to: this.to};
    this.from = Math.max(0, from);
    this.to = Math.max(this.from + kLeast, to);
    const rows = this.body.rows;
    for (let index = old.from; index < Math.min(old.to, rows.length); ++index) {
      if (!this.holds(index)) rows[index].classList.add('away');
    }
    for (let index = this.from; index < Math.min(this.to, rows.length); ++index) rows[index].classList.remove('away');
    this.pad(room);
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
    const row = this.body.rows[index];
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
    if (!this.windowed || room <= 0 || this.measure(room) <= 0) return;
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
