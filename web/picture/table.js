// One pass of the picture as a table: a caption naming the pass, a head row
// numbering the positions, a row per step, its label as the console writes
// it, each cell a letter as the console shows it and its code ("á 2"). A
// step's row marks its position (with the amount added or taken away) and
// every position it changed; the marks are borders and signs, not colour
// alone (page.css). Rows are made on demand (buildRows()), so that a pass
// of 200 steps of 200 letters never holds up the terminal. A row is made
// "fresh": laid out only once it comes near the screen (page.css), which
// keeps the making quick but leaves its cells out of the accessibility
// tree; settleRows() then lays the rows out for good, a few at a time.

export class CascadeTable {
  // `pass`: cascade_model.js's passOf(); `glyph(code)`: a letter;
  // `textCodes`: the text as read for a row above the steps, or null.
  constructor(document, pass, glyph, textCodes) {
    this.document = document;
    this.pass = pass;
    this.glyph = glyph;
    // Every row, in order: {label, codes, step} (step null for the text).
    this.rows = [];
    if (textCodes) this.rows.push({label: null, codes: textCodes, step: null});
    for (const step of pass.steps) this.rows.push({label: `${step.label}.`, codes: step.codes, step});
    this.built = 0;
    this.settled = 0;  // rows laid out for good, from the first
    this.chosen = -1;

    this.table = document.createElement('table');
    this.table.className = 'cascade-table';
    this.table.tabIndex = 0;
    this.caption = document.createElement('caption');
    this.corner = document.createElement('th');
    this.corner.scope = 'col';
    const head = document.createElement('thead');
    const numbers = document.createElement('tr');
    numbers.append(this.corner);
    const n = pass.start.length;
    for (let position = 1; position <= n; ++position) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = String(position);
      numbers.append(th);
    }
    head.append(numbers);
    this.body = document.createElement('tbody');
    this.body.setAttribute('role', 'rowgroup');  // kept where its display is no table's (page.css)
    this.table.append(this.caption, head, this.body);
  }

  get complete() {
    return this.built === this.rows.length;
  }

  // The texts of one language: the caption, the corner, the text row's label.
  render(texts) {
    this.caption.textContent = this.pass.kind === 'encoding' ? texts.encodingCaption : texts.decodingCaption;
    this.corner.textContent = texts.stepHead;
    if (this.rows[0]?.label === null && this.built > 0) this.body.rows[0].cells[0].textContent = texts.textRow;
    this.texts = texts;
  }

  // Makes rows until `more()` says stop (at least one); gives whether all are made.
  buildRows(more) {
    do {
      if (this.complete) return true;
      this.body.append(this.rowOf(this.rows[this.built], this.built));
      this.built += 1;
    } while (more());
    return this.complete;
  }

  // Every row made and laid out for good.
  get settledAll() {
    return this.complete && this.settled === this.built;
  }

  // Lays out for good the next rows made, at most `cells` cells of them (at
  // least one row): their layout falls on the next frame. Gives whether
  // every row is.
  settleRows(cells) {
    const count = Math.max(1, Math.floor(cells / (this.pass.start.length + 1)));
    for (let i = 0; i < count && this.settled < this.built; ++i) {
      this.body.rows[this.settled].classList.remove('fresh');
      this.settled += 1;
    }
    if (this.settledAll) this.table.dataset.settled = '';
    return this.settledAll;
  }

  // A row of empty cells, each with its text node, cloned for every row:
  // cheaper than making 200 cells one by one.
  template() {
    if (!this.blank) {
      const document = this.document;
      this.blank = document.createElement('tr');
      this.blank.className = 'fresh';
      const th = document.createElement('th');
      th.scope = 'row';
      th.append(document.createTextNode(''));
      this.blank.append(th);
      for (let i = 0; i < this.pass.start.length; ++i) {
        const td = document.createElement('td');
        td.append(document.createTextNode(''));
        this.blank.append(td);
      }
    }
    return this.blank.cloneNode(true);
  }

  rowOf({label, codes, step}, index) {
    const tr = this.template();
    if (index === this.chosen) tr.classList.add('chosen');
    const cells = tr.cells;
    cells[0].firstChild.data = label ?? this.texts?.textRow ?? '';
    for (let i = 0; i < codes.length; ++i) cells[i + 1].firstChild.data = `${this.glyph(codes[i])} ${codes[i]}`;
    if (step) {
      for (let i = step.position; i <= codes.length; ++i) cells[i].className = 'changed';
      const at = cells[step.position];
      at.className = 'changed at';
      const amount = this.document.createElement('span');
      amount.className = 'amount';
      amount.textContent = ` ${this.pass.kind === 'encoding' ? '+' : '−'}${step.amount}`;
      at.append(amount);
    }
    return tr;
  }

  // The row of index `index` is the chosen one (-1: none); gives its row
  // element if it is made.
  choose(index) {
    this.body.rows[this.chosen]?.classList.remove('chosen');
    this.chosen = index;
    const row = this.body.rows[index];
    row?.classList.add('chosen');
    return row ?? null;
  }

  // The index of the row element `tr` of this table's body, or -1.
  indexOf(tr) {
    return tr && tr.parentElement === this.body ? tr.sectionRowIndex : -1;
  }

  // The row `index` as the explanation wants it: {label, step, text codes}.
  row(index) {
    return this.rows[index];
  }
}
