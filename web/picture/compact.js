// The picture's compact form for paper, made only while the teaching
// section's compact print is chosen (the page's 'print' setting): a table
// a pass, a line of letters a step as the console shows them ("_" the
// space), no codes; the step's position framed, every position it changed
// underlined, the amount beside the label; a ruler of positions in the head,
// which the browser repeats on every page. On the screen it is never shown
// (print.css): the picture's own tables are.

// Letters a line beyond which the sheet is printed small, to keep a step
// on one line across A4 (print.css).
const kWide = 100;

// A step's label: the console's ("12.") and the amount, added or taken away.
const labelOf = (kind, label, amount) => `${label} ${kind === 'encoding' ? '+' : '−'}${amount}`;

// The ruler's two lines for `n` positions: each multiple of ten written so
// that it ends in its column, and every position's last digit.
export function rulerOf(n) {
  let tens = '';
  let units = '';
  for (let position = 1; position <= n; ++position) {
    units += String(position % 10);
    if (position % 10 === 0) tens = tens.padEnd(position - String(position).length) + String(position);
  }
  return [tens.padEnd(n), units];
}

export class CompactSheet {
  // `element`: the picture's own (index.html's #cascade-compact); `glyph(code)`: the model's.
  constructor(document, element, glyph) {
    Object.assign(this, {document, element, glyph});
    element.replaceChildren();
  }

  // `passes`: [{pass, rows}], the model's passes begun and their rows
  // (model/rows.js's passRows()); `texts`: the language's merged table.
  show(passes, texts) {
    const key = this.make('p', 'compact-key', texts.compactKey);
    this.element.replaceChildren(key, ...passes.map(({pass, rows}) => this.tableOf(pass, rows, texts)));
  }

  clear() {
    this.element.replaceChildren();
  }

  make(tag, className, text = '') {
    const element = this.document.createElement(tag);
    if (className) element.className = className;
    if (text) element.textContent = text;
    return element;
  }

  tableOf(pass, rows, texts) {
    const table = this.make('table', rows[0].codes.length > kWide ? 'compact-table wide' : 'compact-table');
    table.append(this.make('caption', '', pass.kind === 'encoding' ? texts.encodingCaption : texts.decodingCaption));
    const head = this.make('thead');
    const ruler = this.make('tr');
    const corner = this.make('th', '', texts.stepHead);
    corner.scope = 'col';
    const positions = this.make('th', 'compact-letters');
    positions.scope = 'col';
    for (const line of rulerOf(rows[0].codes.length)) positions.append(this.make('span', 'compact-ruler', line));
    ruler.append(corner, positions);
    head.append(ruler);
    const body = this.make('tbody');
    for (const row of rows) body.append(this.rowOf(pass.kind, row, texts));
    table.append(head, body);
    return table;
  }

  rowOf(kind, {kind: rowKind, label, codes, step}, texts) {
    const tr = this.make('tr');
    const th = this.make('th', '', rowKind === 'read' ? texts.textRow : rowKind === 'start' ? texts.startRow
      : labelOf(kind, label, step.amount));
    th.scope = 'row';
    const td = this.make('td', 'compact-letters');
    const letters = codes.map((code) => this.glyph(code)).join('');
    if (!step) {
      td.textContent = letters;
    } else {
      const changed = this.make('span', 'changed');
      changed.append(this.make('span', 'at', letters[step.position - 1]), letters.slice(step.position));
      td.append(letters.slice(0, step.position - 1), changed);
    }
    tr.append(th, td);
    return tr;
  }
}
