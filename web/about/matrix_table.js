// One pass's matrix as a table (about_run.js's table()): a row for each
// position after the pass, headed by its number; a column for each position
// before it, headed by its letter and code (the diagonal, where the two are
// one position, marked); then the row's sum and that sum modulo 31 with its
// letter. Below it, the last row worked out in words.
// Text reaches the DOM only as text.

function cell(document, tag, text, attributes = {}) {
  const element = document.createElement(tag);
  element.textContent = text;
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  return element;
}

function head(document, texts, table) {
  const thead = document.createElement('thead');
  const top = document.createElement('tr');
  top.append(cell(document, 'td', ''),
             cell(document, 'th', texts.aboutCipherBefore, {scope: 'colgroup', colspan: String(table.shown)}),
             cell(document, 'td', ''), cell(document, 'td', ''));
  const names = document.createElement('tr');
  names.append(cell(document, 'th', texts.aboutCipherCorner, {scope: 'col'}),
               ...table.columns.map((column) => cell(document, 'th', texts.aboutCipherColumn(column), {scope: 'col', lang: 'hu'})),
               cell(document, 'th', texts.aboutCipherSum, {scope: 'col'}),
               cell(document, 'th', texts.aboutCipherResult, {scope: 'col'}));
  thead.append(top, names);
  return thead;
}

function body(document, texts, table) {
  const tbody = document.createElement('tbody');
  for (const row of table.rows) {
    const tr = document.createElement('tr');
    tr.append(cell(document, 'th', String(row.position), {scope: 'row'}));
    row.coefficients.forEach((coefficient, j) => {
      const td = cell(document, 'td', String(coefficient));
      td.className = [coefficient === 0 ? 'zero' : '', j + 1 === row.position ? 'diagonal' : ''].filter(Boolean).join(' ');
      tr.append(td);
    });
    tr.append(cell(document, 'td', String(row.sum), {class: 'sum'}),
              cell(document, 'td', texts.aboutCipherResultCell(row), {class: 'result', lang: 'hu'}));
    tbody.append(tr);
  }
  return tbody;
}

// The words of the last row worked out, a term for each column: the last
// row is the one that takes every code before the pass.
export function workedWords(texts, table) {
  const row = table.rows.at(-1);
  const terms = row.coefficients.map((coefficient, i) => ({coefficient, code: table.columns[i].code}));
  return texts.aboutCipherWorked({position: row.position, terms, sum: row.sum, code: row.code, letter: row.letter});
}

// The table of `table` with its caption and its worked row, in a box of
// its own that scrolls sideways where the page is narrow; `id` names it.
// The caption is shown above the box, where a phone shows it whole (a
// caption is as wide as its table), and read out from the table.
export function matrixFigure(document, texts, table, id) {
  const caption = texts.aboutCipherCaption(table);
  const box = cell(document, 'div', '', {class: 'about-matrix', role: 'region', tabindex: '0',
                                         'aria-labelledby': `${id}-caption`});
  const element = document.createElement('table');
  element.id = id;
  element.append(cell(document, 'caption', caption, {id: `${id}-caption`, class: 'visually-hidden'}),
                 head(document, texts, table), body(document, texts, table));
  box.append(element);
  return [cell(document, 'p', caption, {class: 'about-caption', 'aria-hidden': 'true'}), box,
          cell(document, 'p', workedWords(texts, table), {class: 'about-worked'})];
}
