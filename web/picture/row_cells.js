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

// Fills `tr` (a clone of rowTemplate()'s) with the model's row; `kind` its
// pass's, `glyph(code)` the model's, `texts` the page's (or null before
// them: the labels then wait).
export function drawRow(document, tr, {kind, label, undoes, codes, step}, {passKind, glyph, texts}) {
  const cells = tr.cells;
  cells[0].firstChild.data = kind === 'read' ? (texts?.textRow ?? '') : label;
  if (undoes !== null && texts) cells[0].dataset.undoes = texts.undoes(undoes);
  for (let i = 0; i < codes.length; ++i) cells[i + 1].firstChild.data = cellText(glyph(codes[i]), codes[i]);
  if (!step) return;
  for (let i = step.position; i <= codes.length; ++i) cells[i].className = 'changed';
  const at = cells[step.position];
  at.className = 'changed at';
  const amount = document.createElement('span');
  amount.className = 'amount';
  amount.textContent = ` ${passKind === 'encoding' ? '+' : '−'}${step.amount}`;
  at.append(amount);
}
