// The code chart: the 31 letters with their codes 0 to 30, as a table of
// four column pairs (letter, code), the codes running across the rows so that
// a screen reader, reading row by row, reads them in order; the
// letters of the chosen cell marked (a frame and bold, not colour alone) and
// named in a line below it. The letters are the program's (`glyph(code)`).
// Where it is wider than its box (a phone), it scrolls sideways within it,
// and says so: a cue at the box's right edge while columns are out of sight
// there, as the picture's tables have, and a hint above it, which the table
// names as its description.

export const kAlphabetSize = 31;
const kGroups = 4;
const kRowsPerGroup = Math.ceil(kAlphabetSize / kGroups);

export class CodeChart {
  // `elements`: {chart (a container), marked (the line naming the marked
  // letters)}; `glyph(code)`: a letter as the console shows it; `lifetime`
  // (base/lifetime.js's): the page's, which its listeners go with.
  constructor(document, elements, glyph, lifetime) {
    this.elements = elements;
    this.glyph = glyph;
    this.marked = [];
    this.texts = null;
    this.table = document.createElement('table');
    this.table.className = 'code-chart';
    this.table.tabIndex = 0;  // reachable by keyboard, and scrolled with it where narrow
    this.caption = document.createElement('caption');
    this.makeRows(document);
    this.makeScroll(document, lifetime);
  }

  makeRows(document) {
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
          letter.textContent = this.glyph(code);
          number.textContent = String(code);
          this.cells[code] = [letter, number];
        }
        tr.append(letter, number);
      }
      body.append(tr);
    }
    this.table.append(this.caption, head, body);
  }

  // The box the table scrolls in, its cue and its hint.
  makeScroll(document, lifetime) {
    const make = (tag, className) => Object.assign(document.createElement(tag), {className});
    this.hint = make('p', 'hint code-chart-hint screen-only');
    this.hint.id = 'teaching-chart-hint';
    this.hint.hidden = true;
    this.scroller = make('div', 'code-chart-scroll');
    this.more = make('div', 'code-chart-more screen-only');
    this.more.setAttribute('aria-hidden', 'true');
    this.more.textContent = '›';
    this.more.hidden = true;
    this.scroller.append(this.table);
    const box = make('div', 'code-chart-box');
    box.append(this.scroller, this.more);
    this.elements.chart.replaceChildren(this.hint, box);
    lifetime.listen(this.scroller, 'scroll', () => this.showCue(), {passive: true});
    if (globalThis.ResizeObserver) {
      const observer = new ResizeObserver(() => this.showCue());
      observer.observe(this.scroller);
      lifetime.add(() => observer.disconnect());
    }
    this.showCue();
  }

  // The hint while the table is wider than its box; the cue while it
  // reaches past the box's right edge.
  showCue() {
    const {scrollLeft = 0, scrollWidth = 0, clientWidth = 0} = this.scroller;
    const wide = scrollWidth > clientWidth + 1;
    const more = wide && scrollLeft + clientWidth < scrollWidth - 1;
    if (this.hint.hidden === wide) this.hint.hidden = !wide;
    if (this.more.hidden === more) this.more.hidden = !more;
    if (wide) this.table.setAttribute('aria-describedby', this.hint.id);
    else this.table.removeAttribute('aria-describedby');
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
    this.hint.textContent = texts.teachChartScrolls;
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
