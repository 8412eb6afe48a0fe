// The panel of the cascade's picture (index.html's <section id="cascade">)
// for one run: a table per pass as the run begins it, where the text
// stopped, the waiting line (or that the picture could not be loaded), and
// the explanation of the row chosen in a live region. Rows are made in idle
// time once asked (build()), so that the terminal's prompt is drawn first;
// a pass not begun yet may have its rows made ahead, off the page
// (prepare()). Everything it starts goes with the run's lifetime.

import { CascadeTable } from './table.js';
import { rowSentence } from './chosen.js';
import { clickedCell, keyedCell } from './choosing.js';
import { TablesView } from './tables_view.js';

const kSlice = 25;  // ms
const inputPending = () => globalThis.navigator?.scheduling?.isInputPending?.() ?? false;

export class CascadePanel {
  // `elements`: {waiting, stop, tables, explanation, more}, the panel's own
  // (more, the cue that columns are out of sight at the tables' right, if
  // any); `lifetime`: the run's; `glyph(code)`: the model's; `onComplete()`
  // once every row of every pass begun is made; `onChoose(pass, row,
  // position)` at a click or a key in a table (row: the model's, position
  // null for the row's own); `scroll`: how the chosen cell is scrolled to
  // ('smooth', or 'auto' where less motion is asked for). Empties the
  // panel. Never throws.
  constructor(document, elements, lifetime, {glyph, onComplete = () => {}, onChoose = () => {}, scroll = 'smooth'}) {
    Object.assign(this, {document, elements, lifetime, glyph, onComplete, onChoose, scroll});
    this.more = elements.more ?? null;
    this.texts = null;
    this.text = null;  // the text as read
    this.failed = false;  // the binding could not be loaded, and has not come since
    this.tables = [];  // by the pass's index, the passes begun
    this.prepared = new Map();  // tables made ahead, by the pass's index
    this.chosen = null;  // {pass, row, position}: the model's, as last marked
    this.hidden = null;  // {pass, index}: the step whose results are hidden (the model's), or null
    this.wanted = false;  // the rows of the passes begun are asked for
    this.held = false;
    this.scheduled = false;
    elements.tables.replaceChildren();
    elements.explanation.textContent = '';
    lifetime.listen(elements.tables, 'click', (event) => this.clicked(event));
    lifetime.listen(elements.tables, 'keydown', (event) => this.key(event));
    this.view = new TablesView(document, {box: elements.tables, more: this.more}, lifetime, () => this.tables);
  }

  // Each table's rows near the view rendered (tables_view.js).
  follow(unmeasured = false) {
    this.view.follow(unmeasured);
  }

  // `text`: the model's text as read (dialogue.js's textOf()).
  showText(text) {
    this.text = text;
    this.render();
  }

  // Whether the binding has failed (and not come since).
  showFailed(failed) {
    this.failed = failed;
    this.render();
  }

  tableOf(pass, rows) {
    const table = new CascadeTable(this.document, {rows, kind: pass.kind}, this.glyph);
    if (this.texts) table.render(this.texts);
    return table;
  }

  // A pass of the mode the run has not begun (the model's coming()), with
  // its rows: made ahead, off the page, so that the picture is whole soon
  // after the run's closing prompt however long the pass.
  prepare(pass, rows) {
    if (this.tables[pass.index] || this.prepared.has(pass.index)) return;
    this.prepared.set(pass.index, this.tableOf(pass, rows));
    this.schedule();
  }

  // A pass the run has begun: its table, made ahead or now, its rows made
  // at the next build() if not yet. Gives the table.
  addPass(pass, rows) {
    if (this.tables[pass.index]) return this.tables[pass.index];
    const table = this.prepared.get(pass.index) ?? this.tableOf(pass, rows);
    this.prepared.delete(pass.index);
    this.tables[pass.index] = table;
    if (this.chosen?.pass === pass.index) this.mark(this.chosen);
    if (this.hidden?.pass === pass.index) this.conceal(this.hidden);
    return table;
  }

  // The tables of the passes begun, on the page, once the run waits.
  attach() {
    for (const table of this.tables) if (table && !table.table.isConnected) this.elements.tables.append(table.table);
    this.elements.waiting.hidden = this.tables.length > 0;
    this.follow();  // and the cue, in the frame that lays the tables out anyway
  }

  get complete() {
    return this.tables.every((table) => table.complete);
  }

  // Makes the rows of the passes begun that are not yet made, in idle time;
  // onComplete() once they all are; a table begun goes on the page then.
  // Both in idle time after the next frame: their style and layout then
  // take frames of their own, neither the one that draws the prompt the
  // run waits at nor the one after it.
  build() {
    this.wanted = true;
    this.lifetime.frame(() => this.lifetime.idle(() => {
      this.attach();
      this.schedule();
    }));
  }

  // The tables to make rows for now: those begun once asked for, then
  // those made ahead.
  due() {
    return [...(this.wanted ? this.tables : []), ...this.prepared.values()].filter((table) => table && !table.complete);
  }

  // While `held`, no rows are made: the run is busy, and the terminal
  // shows what it writes. Let go, they are made after the next frame, which
  // draws what the terminal shows then.
  hold(held) {
    this.held = held;
    if (!held) this.lifetime.frame(() => this.schedule());
  }

  schedule() {
    if (this.scheduled || this.held || this.lifetime.ended) return;
    if (this.wanted && this.complete && this.tables.every((table) => !table || table.table.isConnected)) {
      this.wanted = false;
      this.onComplete();
    }
    if (this.due().length === 0) return;
    this.scheduled = true;
    this.lifetime.idle((deadline) => {
      // At most a slice of kSlice at a time, and none once a key waits (where the browser tells), so
      // that a key pressed meanwhile (in the box's field above, say) waits little.
      const until = performance.now() + kSlice;
      const more = () => !this.held && deadline.timeRemaining() > 1 && performance.now() < until && !inputPending();
      const due = this.due();
      for (const table of due) {
        if (!table.buildRows(more) || !more()) break;
      }
      this.follow(true);
      this.scheduled = false;
      this.schedule();
    });
  }

  // In `texts` (the language's merged table), or again in the last one.
  render(texts = this.texts) {
    this.texts = texts;
    if (!texts) return;
    const {waiting, stop} = this.elements;
    waiting.hidden = this.tables.some((table) => table.table.isConnected);
    waiting.textContent = this.failed ? texts.pictureFailed
      : this.text?.codes.length === 0 ? texts.cascadeNoLetters : texts.cascadeWaiting;
    const stopped = this.text?.stop;
    stop.hidden = !stopped;
    stop.textContent = !stopped ? '' : stopped.why === 'full' ? texts.stoppedFull(stopped) : texts.stoppedAt(stopped);
    for (const table of [...this.tables, ...this.prepared.values()]) table?.render(texts);
    this.explain();
  }

  // A click or a key that chooses a cell (choosing.js) hands it on.
  clicked(event) {
    const cell = clickedCell(this.tables, event.target);
    if (cell) this.onChoose(cell.pass, cell.row, cell.position);
  }

  // A key in a table moves the choice there (choosing.js).
  key(event) {
    const cell = keyedCell(this.tables, this.chosen, event);
    if (!cell) return;
    event.preventDefault();
    this.onChoose(cell.pass, cell.row, cell.position);
  }

  // The model's chosen cell ({pass, row, position}, or null) marked: its
  // row and cell, scrolled into view where `scroll`, and explained.
  mark(chosen, scroll = true) {
    const old = this.chosen && this.tables[this.chosen.pass];
    if (old && old !== this.tables[chosen?.pass]) old.choose(null);
    this.chosen = chosen;
    const table = chosen && this.tables[chosen.pass];
    const cell = table?.choose(chosen.row, chosen.position);
    if (!scroll) {
      this.explain();
      return;
    }
    // The row at once, then the cell along it: a jump to the far end of a
    // long row, made at once, would lay out a whole screen of cells in the
    // key's own frame.
    cell?.parentElement?.scrollIntoView?.({block: 'nearest', inline: 'nearest'});
    cell?.scrollIntoView?.({block: 'nearest', inline: 'nearest', behavior: this.scroll});
    this.explain();
  }

  // The sentence of the chosen row.
  explain() {
    const table = this.chosen && this.tables[this.chosen.pass];
    if (!table || !this.texts) return;
    this.elements.explanation.textContent = rowSentence(this.texts, this.glyph, table.kind, table.model[this.chosen.row]);
  }

  // Model row `row` of pass `pass` shown by a step of step-through: its
  // amount flows along the row (table.js's flow()).
  flow(pass, row) {
    this.tables.forEach((table, index) => table?.flow(index === pass ? row : null));
  }

  // The steps shown: `shown` in all, over the passes begun in the run's
  // order (the model's step-shown); the rows and tables after it held back.
  showUpTo(shown) {
    let offset = 0;
    for (const table of this.tables) {
      if (!table) continue;
      table.showUpTo(shown - offset);
      offset += table.model.length - 1;
    }
    this.follow(true);  // a table held back whole until now
  }

  // The model's hidden step ({pass, index}, or null): the cells it changes
  // blank in its row, those of the step hidden before whole again.
  conceal(hidden) {
    this.hidden = hidden;
    this.tables.forEach((table, pass) => table?.conceal(hidden?.pass === pass ? table.bodyRow(hidden.index + 1) : -1));
  }
}
