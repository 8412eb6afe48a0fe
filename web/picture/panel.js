// The panel of the cascade's picture (index.html's <section id="cascade">):
// a table per pass as the run begins it, where the text stopped, and the
// explanation of the row chosen (a click, or the arrow keys in a table) in a
// live region. Rows are made in idle time once asked (build()), so that the
// terminal's prompt is drawn first.

import { CascadeTable } from './table.js';
import { Lifetime } from '../base/lifetime.js';

const kSlice = 25;  // ms
const kSettleCells = 1500;  // cells laid out for good a frame: about 15 ms of layout

export class CascadePanel {
  // `elements`: {waiting, stop, tables, explanation, more}, the panel's own
  // elements (more, the cue that columns are out of sight at the tables'
  // right, if any); `onComplete()` once
  // every row of every pass is made; `onChoose(row)` when a row is chosen
  // ({label, codes, step}).
  constructor(document, elements, {onComplete = () => {}, onChoose = () => {}} = {}) {
    this.document = document;
    this.elements = elements;
    this.more = elements.more ?? null;
    this.onComplete = onComplete;
    this.onChoose = onChoose;
    this.texts = null;
    this.glyph = null;
    // The teaching picture's hook (cascade_teaching.js): ({table, index,
    // position}) once a row is chosen, `position` the cell clicked (1..n),
    // or null where a key chose the row.
    this.onCell = () => {};
    this.reset(new Lifetime());
    elements.tables.addEventListener('click', (event) => this.clicked(event));
    elements.tables.addEventListener('keydown', (event) => this.key(event));
    elements.tables.addEventListener('scroll', () => this.showCue(), {passive: true});
    if (globalThis.ResizeObserver) new ResizeObserver(() => this.showCue()).observe(elements.tables);
  }

  // The cue shows while the tables reach past the right edge of their box.
  showCue() {
    if (!this.more) return;
    const {scrollLeft, scrollWidth, clientWidth} = this.elements.tables;
    const hidden = scrollLeft + clientWidth >= scrollWidth - 1;
    if (this.more.hidden !== hidden) this.more.hidden = hidden;
  }

  // Empty, for a run: its rows are made in idle time of `lifetime` (the
  // run's), which ends that work with it.
  reset(lifetime) {
    this.lifetime = lifetime;
    this.text = null;
    this.tables = [];
    this.prepared = new Map();  // tables made ahead of their pass, by passKey()
    this.chosen = null;  // {table, index}
    this.wanted = false;  // the rows of the passes begun are asked for
    this.held = false;
    this.scheduled = false;
    this.elements.tables.replaceChildren();
    this.elements.explanation.textContent = '';
    this.showCue();
    this.render();
  }

  // `text`: dialogue.js's textOf(); `glyph(code)` gives its letters.
  showText(text, glyph) {
    this.text = text;
    this.glyph = glyph;
    this.render();
  }

  static passKey(pass, first) {
    return `${pass.kind} ${pass.start.join(',')} ${first}`;
  }

  tableOf(pass, first) {
    const table = new CascadeTable(this.document, pass, this.glyph, first ? this.text.codes : null);
    if (this.texts) table.render(this.texts);
    return table;
  }

  // A pass the run may begin next: its rows are made in idle time ahead of
  // it, off the page, so that the picture is whole soon after the run's
  // closing prompt however long the pass.
  prepare(pass) {
    const first = this.tables.length === 0;
    const key = CascadePanel.passKey(pass, first);
    if (!this.prepared.has(key)) this.prepared.set(key, this.tableOf(pass, first));
    this.schedule();
  }

  // A pass the run has begun (cascade_model.js's passOf()): its table, made
  // ahead or now, its rows made at the next build() if not yet.
  addPass(pass) {
    const first = this.tables.length === 0;
    const key = CascadePanel.passKey(pass, first);
    const table = this.prepared.get(key) ?? this.tableOf(pass, first);
    this.prepared.delete(key);
    if (this.texts) table.render(this.texts);
    this.tables.push(table);
    this.render();
  }

  // The tables of the passes begun, on the page: only once the run waits,
  // for a table's styles take a frame of their own.
  attach() {
    for (const table of this.tables) if (!table.table.isConnected) this.elements.tables.append(table.table);
    this.elements.waiting.hidden = this.tables.length > 0;
    this.showCue();
  }

  get complete() {
    return this.tables.every((table) => table.complete);
  }

  // Makes the rows of the passes begun that are not yet made, in idle time;
  // onComplete() once they all are.
  build() {
    this.attach();
    this.wanted = true;
    this.schedule();
  }

  // The tables to make rows for now: those begun once asked for, then
  // those made ahead.
  due() {
    return [...(this.wanted ? this.tables : []), ...this.prepared.values()].filter((table) => !table.complete);
  }

  // While `held`, no rows are made: the run is busy, and the terminal
  // shows what it writes.
  hold(held) {
    this.held = held;
    if (!held) this.schedule();
  }

  schedule() {
    if (this.scheduled || this.held) return;
    if (this.wanted && this.complete) {
      this.wanted = false;
      this.onComplete();
    }
    const unsettled = () => this.tables.filter((table) => table.table.isConnected && table.complete && !table.settledAll);
    if (this.due().length === 0 && unsettled().length === 0) return;
    this.scheduled = true;
    this.lifetime.idle((deadline) => {
      // At most a slice of kSlice at a time, so that a key pressed meanwhile waits little.
      const until = performance.now() + kSlice;
      const more = () => !this.held && deadline.timeRemaining() > 1 && performance.now() < until;
      const due = this.due();
      for (const table of due) {
        if (!table.buildRows(more) || !more()) break;
      }
      // Once every row is made, a few of them laid out for good each frame.
      if (due.length === 0 && !this.held) unsettled()[0]?.settleRows(kSettleCells);
      this.scheduled = false;
      this.schedule();
    });
  }

  // In `texts` (one language of texts.js), or again in the last one.
  render(texts = this.texts) {
    this.texts = texts;
    if (!texts) return;
    const {waiting, stop} = this.elements;
    waiting.hidden = this.tables.some((table) => table.table.isConnected);
    waiting.textContent = texts.cascadeWaiting;
    const stopped = this.text?.stop;
    stop.hidden = !stopped;
    stop.textContent = !stopped ? '' : stopped.why === 'full' ? texts.stoppedFull(stopped) : texts.stoppedAt(stopped);
    for (const table of this.tables) table.render(texts);
    if (this.chosen) this.explain();
  }

  clicked(event) {
    const tr = event.target.closest?.('tbody tr');
    const table = this.tables.find((candidate) => candidate.indexOf(tr) >= 0);
    if (table) {
      this.choose(table, table.indexOf(tr));
      const td = event.target.closest?.('td');
      this.onCell({table, index: table.indexOf(tr), position: td ? td.cellIndex : null});
    }
  }

  key(event) {
    const table = this.tables.find((candidate) => candidate.table === event.target);
    if (!table || table.built === 0) return;
    const now = this.chosen?.table === table ? this.chosen.index : -1;
    const moves = {ArrowDown: now + 1, ArrowUp: Math.max(now - 1, 0), Home: 0, End: table.built - 1,
                   PageDown: now + 10, PageUp: Math.max(now - 10, 0)};
    if (!(event.key in moves)) return;
    event.preventDefault();
    this.choose(table, Math.min(moves[event.key], table.built - 1));
    this.onCell({table, index: this.chosen.index, position: null});
  }

  choose(table, index) {
    if (this.chosen && this.chosen.table !== table) this.chosen.table.choose(-1);
    this.chosen = {table, index};
    table.choose(index)?.scrollIntoView({block: 'nearest', inline: 'nearest'});
    this.explain();
    this.onChoose(table.row(index));
  }

  explain() {
    const {table, index} = this.chosen;
    const {codes, step} = table.row(index);
    const texts = this.texts;
    if (!step) {
      this.elements.explanation.textContent = texts.explainText(codes.length);
      return;
    }
    const code = step.before[step.position - 1];
    const values = {label: step.label, position: step.position, last: codes.length, letter: this.glyph(code), code,
                    amount: step.amount};
    this.elements.explanation.textContent =
      table.pass.kind === 'encoding' ? texts.explainEncoding(values) : texts.explainDecoding(values);
  }

  // The row chosen last ({label, codes, step}), or null.
  get chosenRow() {
    return this.chosen ? this.chosen.table.row(this.chosen.index) : null;
  }
}
