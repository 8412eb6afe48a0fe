// The code chart: the 31 letters with their codes 0 to 30, as a table of
// four column pairs (letter, code), the codes running across the rows so that
// a screen reader, reading row by row, reads them in order; the
// letters of the chosen cell marked (a frame and bold, not colour alone) and
// named in a line below it. The letters are the program's (`glyph(code)`).

export const kAlphabetSize = 31;
const kGroups = 4;
const kRowsPerGroup = Math.ceil(kAlphabetSize / kGroups);

export class CodeChart {
  // `elements`: {chart (a container), marked (the line naming the marked
  // letters)}; `glyph(code)`: a letter as the console shows it.
  constructor(document, elements, glyph) {
    this.elements = elements;
    this.glyph = glyph;
    this.marked = [];
    this.texts = null;
    this.table = document.createElement('table');
    this.table.className = 'code-chart';
    this.table.tabIndex = 0;  // reachable by keyboard, and scrolled with it where narrow
    this.caption = document.createElement('caption');
    const head = document.createElement('thead');
    const headRow = document.createElement('tr');
    this.heads = [];
    for (let group = 0; group < kGroups; ++group) {
      for (const kind of ['letter', 'code']) {
        const th = document.createElement('th');
        th.scope = 'col';
        th.dataset.kind = kind;
        this.heads.push(th);
        headRow.append(th);
      }
    }
    head.append(headRow);
    const body = document.createElement('tbody');
    this.cells = [];  // by code: [letter cell, code cell]
    for (let row = 0; row < kRowsPerGroup; ++row) {
      const tr = document.createElement('tr');
      for (let group = 0; group < kGroups; ++group) {
        const code = row * kGroups + group;  // across, then down: read row by row, in code order
        const letter = document.createElement('td');
        const number = document.createElement('td');
        if (code < kAlphabetSize) {
          letter.lang = 'hu';
          letter.textContent = glyph(code);
          number.textContent = String(code);
          this.cells[code] = [letter, number];
        }
        tr.append(letter, number);
      }
      body.append(tr);
    }
    this.table.append(this.caption, head, body);
    elements.chart.replaceChildren(this.table);
  }

  // Marks the letters of `codes` (the chosen cell's: before and after),
  // each once, in their order; none for [].
  mark(codes) {
    for (const code of this.marked) for (const cell of this.cells[code]) cell.classList.remove('marked');
    this.marked = [...new Set(codes)].filter((code) => Number.isInteger(code) && code >= 0 && code < kAlphabetSize);
    for (const code of this.marked) for (const cell of this.cells[code]) cell.classList.add('marked');
    this.renderMarked();
  }

  // In `texts` (one language of words.js).
  render(texts) {
    this.texts = texts;
    this.caption.textContent = texts.teachChartCaption;
    for (const th of this.heads) th.textContent = th.dataset.kind === 'letter' ? texts.teachChartLetter : texts.teachChartCode;
    this.renderMarked();
  }

  renderMarked() {
    if (!this.texts) return;
    this.elements.marked.textContent =
      this.texts.teachChartMarked(this.marked.map((code) => ({letter: this.glyph(code), code})));
    // With nothing marked it asks for a click: that is for the screen, not for paper.
    this.elements.marked.classList.toggle('screen-only', this.marked.length === 0);
  }
}
