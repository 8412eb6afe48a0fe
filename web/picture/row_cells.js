// A row of a pass's table as the console shows it: its label (the text
// read's own word, or the console's label, with the position a decoding
// row undoes beside it), each cell a letter and its code ("á 2"), and for
// a step its position marked with the amount and every position it changed.
// Pure over the DOM it is given: the table (table.js) adds its own marks.

import { cellText } from '../model/cascade.js';

// A row of `width` empty cells, each with its text node: cloned for every
// row, cheaper than making 200 cells one by one.
export function rowTemplate(document, width) {
  const tr = document.createElement('tr');
  const th = document.createElement('th');
  th.scope = 'row';
  th.append(document.createTextNode(''));
  tr.append(th);
  for (let i = 0; i < width; ++i) {
    const td = document.createElement('td');
    td.append(document.createTextNode(''));
    tr.append(td);
  }
  return tr;
}

// The text of a cell of each code ("á 2"), `glyph(code)` the model's:
// made once a table, not once a cell.
export function cellTexts(glyph) {
  const texts = [];
  return (code) => (texts[code] ??= cellText(glyph(code), code));
}

// Fills `tr` (a clone of rowTemplate()'s) with the model's row; `kind` its
// pass's, `text(code)` a cell's (cellTexts()), `texts` the page's (or null
// before them: the labels then wait). Walks the cells as siblings, quicker
// than the row's collection of cells over 200 cells a row.
export function drawRow(document, tr, {kind, label, undoes, codes, step}, {passKind, text, texts}) {
  const head = tr.firstChild;
  head.firstChild.data = kind === 'read' ? (texts?.textRow ?? '') : label;
  if (undoes !== null && texts) head.dataset.undoes = texts.undoes(undoes);
  let at = null;
  let td = head.nextSibling;
  for (let i = 0; i < codes.length; ++i, td = td.nextSibling) {
    td.firstChild.data = text(codes[i]);
    if (step && i + 1 >= step.position) {
      td.className = i + 1 === step.position ? 'changed at' : 'changed';
      at ??= td;
    }
  }
  if (!at) return;
  const amount = document.createElement('span');
  amount.className = 'amount';
  amount.textContent = ` ${passKind === 'encoding' ? '+' : '−'}${step.amount}`;
  at.append(amount);
}

// The head row of the text a later pass starts from (`codes`): its header
// cell, then each letter and code.
export function startRowOf(document, codes, glyph) {
  const tr = document.createElement('tr');
  tr.className = 'teach-start';
  const th = document.createElement('th');
  th.scope = 'row';
  tr.append(th);
  for (const code of codes) {
    const td = document.createElement('td');
    td.textContent = cellText(glyph(code), code);
    tr.append(td);
  }
  return tr;
}

// Row `tr`'s `count` cells from `position` on marked as its amount flowing
// along them, each `each` ms after the one before (page.css's 'flowing').
export function markFlow(tr, position, count, each) {
  for (let i = 0; i < count; ++i) tr.cells[position + i].style.setProperty('--flow', `${Math.round(i * each)}ms`);
  tr.classList.add('flowing');
}
