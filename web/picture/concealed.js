// A step's row with the results hidden, for a class to predict them (the
// run model's conceal()): every cell the step changes blank but for the
// amount at its position, each saying to a screen reader that it is
// hidden; restored once revealed. The row keeps its marks (the position's
// frame, the bars above the changed cells) and its size.

import { cellText } from '../model/cascade.js';

// Blanks the cells of row `tr` that `step` changes (from its position on),
// `words` what each says instead (the page's language).
export function blankRow(document, tr, step, words) {
  const {cells} = tr;
  for (let position = step.position; position < cells.length; ++position) {
    const td = cells[position];
    if (td.classList.contains('concealed')) continue;
    td.firstChild.data = '';
    td.classList.add('concealed');
    const said = document.createElement('span');
    said.className = 'visually-hidden concealed-words';
    said.textContent = words;
    td.append(said);
  }
}

// Row `tr` whole again: its cells' letters and codes, `codes` the row's.
export function restoreRow(tr, codes, glyph) {
  for (const td of hiddenCells(tr)) {
    td.classList.remove('concealed');
    td.lastChild.remove();  // the words blankRow() added
    td.firstChild.data = cellText(glyph(codes[td.cellIndex - 1]), codes[td.cellIndex - 1]);
  }
}

// The words of row `tr`'s hidden cells, in another language.
export function sayHidden(tr, words) {
  for (const td of hiddenCells(tr)) td.lastChild.textContent = words;
}

function hiddenCells(tr) {
  return Array.from(tr.cells).filter((td) => td.classList.contains('concealed'));
}
