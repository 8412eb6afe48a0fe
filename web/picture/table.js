// One pass of the picture as a table: a caption naming the pass, a head row
// numbering the positions, a row per step, its label as the console writes
// it, each cell a letter as the console shows it and its code ("á 2"). A
// step's row marks its position (with the amount added or taken away) and
// every position it changed; the marks are borders and signs, not colour
// alone (page.css). A later pass has a second head row, the text it starts
// from; a decoding row names the position it undoes beside its label
// (data-undoes, shown by page.css, so the label's text stays the
// console's). The rows after the step shown are held back (teach-later).
//
// Rows are made on demand (buildRows()), so that a pass of 200 steps of 200
// letters never holds up the terminal. Of a long table only the rows near
// the view are in the body (row_window.js, moved by the panel and by
// choose()), every row for paper; the table's aria-rowcount
// and each row's aria-rowindex say to a screen reader how many rows there
// are and which it is in. Every row made is marked as the model has it,
// in the body or not.

import { cellTexts, drawRow, markFlow, rowTemplate, startRowOf } from './row_cells.js';
import { blankRow, restoreRow, sayHidden } from './concealed.js';
import { RowWindow } from './row_window.js';

// Its methods never throw for the model's rows: a letter comes from
// `glyph`, which the model answers once the binding has come (a table is
// made only then); what glyph() throws reaches the model's event that
// called, which reports it.
export class CascadeTable {
  // `rows`: the model's rows of the pass (model/rows.js's passRows(), row 0
  // the text read or the start); `kind` the pass's; `glyph(code)` a letter
  // (throws before the binding: a table is made only after it). Never throws
  // for rows of the model's.
  constructor(document, {rows, kind}, glyph) {
    this.document = document;
    this.kind = kind;
    this.glyph = glyph;
    this.model = rows;
    // A later pass's start stands in the head; the body holds the rest.
    this.first = rows[0].kind === 'read';
    this.rows = this.first ? rows : rows.slice(1);
    this.width = rows[0].codes.length;
    this.built = 0;
    this.chosen = null;  // the model's row chosen
    this.cell = 0;  // its cell marked (1..n), 0 none
    this.upTo = Infinity;  // the steps of this pass shown; later ones are held back
    this.concealed = -1;  // the body's row whose results are hidden, -1 none
    this.texts = null;

    this.table = document.createElement('table');
    this.table.className = 'cascade-table';
    this.table.tabIndex = 0;
    this.caption = document.createElement('caption');
    this.corner = document.createElement('th');
    this.corner.scope = 'col';
    const head = document.createElement('thead');
    const numbers = document.createElement('tr');
    numbers.append(this.corner);
    for (let position = 1; position <= this.width; ++position) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = String(position);
      numbers.append(th);
    }
    head.append(numbers);
    this.start = this.first ? null : this.startRow(head, rows[0].codes);
    this.body = document.createElement('tbody');
    this.body.setAttribute('role', 'rowgroup');  // kept where its display is no table's (page.css)
    this.table.append(this.caption, head, this.body);
    this.heads = head.rows.length;  // rows before the body's, for aria-rowindex
    head.rows[0].setAttribute('aria-rowindex', '1');
    this.startTr?.setAttribute('aria-rowindex', '2');
    this.window = new RowWindow(this.body, this.rows.length);
    this.countRows();
  }

  // The body rows that take room once made and rendered: those not held
  // back (a prefix of the body). A long table keeps the room of those not
  // made yet from the start, so that nothing below it moves as they are.
  get room() {
    return this.upTo < 0 ? 0 : Math.min(this.rows.length, this.upTo + (this.first ? 1 : 0));
  }

  // aria-rowcount: the head's rows and the body's not held back.
  countRows() {
    this.table.setAttribute('aria-rowcount', String(this.heads + this.room));
  }

  // The body rows made, in the body or not (`window`: row_window.js's, the panel's to move).
  get made() {
    return this.window.made;
  }

  // The head row of the text a later pass starts from.
  startRow(head, codes) {
    this.startTr = startRowOf(this.document, codes, this.glyph);
    head.append(this.startTr);
    return this.startTr.cells[0];
  }

  get complete() {
    return this.built === this.rows.length;
  }

  // The model's row of body row `index` (its index in model.rows()).
  modelRow(index) {
    return this.first ? index : index + 1;
  }

  // The body's row of the model's row `row`, or -1 (a later pass's start).
  bodyRow(row) {
    return this.first ? row : row - 1;
  }

  // The model's row of the row element `tr`: a body row's, 0 for the head
  // row of the text a later pass starts from, -1 for any other.
  modelRowOf(tr) {
    if (tr && tr === this.startTr) return 0;
    const index = this.indexOf(tr);
    return index < 0 ? -1 : this.modelRow(index);
  }

  // The model's last row made.
  get lastRow() {
    return this.first ? this.built - 1 : this.built;
  }

  // The element of the model's row `row`: a later pass's start in the head,
  // else a body row (undefined until it is made).
  rowElement(row) {
    return !this.first && row === 0 ? this.startTr : this.made[this.bodyRow(row)];
  }

  // The texts of one language (the merged table): the caption, the corner,
  // the text row's or the start's label, what each decoding row undoes.
  render(texts) {
    // Again in the same words changes nothing: 200 rows' attributes written
    // anew would have the browser lay them out anew.
    if (texts === this.texts) return;
    this.texts = texts;
    this.caption.textContent = this.kind === 'encoding' ? texts.encodingCaption : texts.decodingCaption;
    this.corner.textContent = texts.stepHead;
    if (this.start) this.start.textContent = texts.startRow;
    if (this.made[this.concealed]) sayHidden(this.made[this.concealed], texts.pictureConcealed);
    if (this.first && this.built > 0) this.made[0].cells[0].firstChild.data = texts.textRow;
    if (this.kind !== 'decoding') return;
    for (let index = 0; index < this.built; ++index) {
      const {undoes} = this.rows[index];
      if (undoes !== null) this.made[index].cells[0].dataset.undoes = texts.undoes(undoes);
    }
  }

  // Makes rows until `more()` says stop (at least one); gives whether all are made.
  buildRows(more) {
    do {
      if (this.complete) break;
      this.window.add(this.rowOf(this.rows[this.built], this.built));
      this.built += 1;
    } while (more());
    return this.complete;
  }

  rowOf(row, index) {
    this.blank ??= rowTemplate(this.document, this.width);
    const tr = this.blank.cloneNode(true);
    tr.setAttribute('aria-rowindex', String(this.heads + index + 1));
    const chosen = this.modelRow(index) === this.chosen;
    if (chosen) tr.classList.add('chosen');
    if (this.later(index)) tr.classList.add('teach-later');
    this.text ??= cellTexts(this.glyph);
    drawRow(this.document, tr, row, {passKind: this.kind, text: this.text, texts: this.texts});
    if (chosen && this.cell > 0) tr.cells[this.cell]?.classList.add('teach-cell');
    if (index === this.concealed && row.step) blankRow(this.document, tr, row.step, this.texts?.pictureConcealed ?? '');
    return tr;
  }

  // The results of body row `index` hidden (the cells its step changes
  // blank), those of the row hidden before restored; -1: none hidden.
  conceal(index) {
    const old = this.made[this.concealed];
    if (old && this.concealed !== index) restoreRow(old, this.rows[this.concealed].codes, this.glyph);
    this.concealed = index;
    const {step} = this.rows[index] ?? {};
    const row = this.made[index];
    if (row && step) blankRow(this.document, row, step, this.texts?.pictureConcealed ?? '');
  }

  // Whether body row `index` is a step after the `upTo`-th of this pass.
  later(index) {
    const step = this.first ? index - 1 : index;
    return step >= 0 && step + 1 > this.upTo;
  }

  // The first `upTo` steps of this pass are shown (negative: the pass is
  // not reached, the whole table held back); only the rows between the
  // last mark and this one change.
  showUpTo(upTo) {
    const before = this.upTo;
    this.upTo = upTo;
    this.table.classList.toggle('teach-later', upTo < 0);
    const offset = this.first ? 1 : 0;
    const low = Math.max(0, Math.min(before, upTo) + offset);
    const high = Math.min(this.built, Math.max(before, upTo) + offset);
    for (let index = low; index < high; ++index) {
      this.made[index].classList.toggle('teach-later', this.later(index));
    }
    this.countRows();
    this.window.pad(this.room);
  }

  // The model's row `row` chosen (null: none), a later pass's start too,
  // its cell `position` (1..n) marked; gives that cell's element if its row
  // is made, else the row's, or null.
  choose(row, position = 0) {
    const old = this.chosen === null ? null : this.rowElement(this.chosen);
    old?.classList.remove('chosen');
    old?.cells[this.cell]?.classList.remove('teach-cell');
    this.chosen = row;
    this.cell = position;
    const element = row === null ? null : this.rowElement(row);
    if (!element) return null;
    if (row > 0 || this.first) this.window.reveal(this.bodyRow(row), this.room);
    element.classList.add('chosen');
    const cell = position > 0 ? element.cells[position] : null;
    cell?.classList.add('teach-cell');
    return cell ?? element;
  }

  // Model row `row`'s amount flowing from its step's position on (page.css
  // animates it where motion is welcome): each changed cell `pace` ms after
  // the one before, all within `within` ms; the row before no longer.
  flow(row, {pace = 40, within = 800} = {}) {
    this.flowing?.classList.remove('flowing');
    this.flowing = null;
    const step = row === null ? null : this.model[row]?.step;
    const element = step ? this.rowElement(row) : null;
    if (!element) return;
    markFlow(element, step.position, this.width - step.position + 1, Math.min(pace, within / (this.width - step.position + 1)));
    this.flowing = element;
  }

  // The body's index of the row element `tr`, or -1.
  indexOf(tr) {
    return tr && tr.parentElement === this.body ? this.made.indexOf(tr) : -1;
  }
}
