// Which cell a click or a key in the picture's tables chooses, as the
// model counts rows: pure apart from the event it reads (and whose default
// a key it takes prevents). `tables`: the panel's CascadeTables by the
// pass's index (table.js); the model does the choosing (model.choose()).

const kRowMoves = {ArrowDown: 1, ArrowUp: -1, PageDown: 10, PageUp: -10};

// The cell a click chose: {pass, row (the model's), position (null for the
// row's own)}, or null where it was on no body row.
export function clickedCell(tables, event) {
  const tr = event.target.closest?.('tbody tr');
  const pass = tr ? tables.findIndex((table) => table?.indexOf(tr) >= 0) : -1;
  if (pass < 0) return null;
  const td = event.target.closest?.('td');
  return {pass, row: tables[pass].modelRow(tables[pass].indexOf(tr)), position: td ? td.cellIndex : null};
}

// The cell a key in a table moves to from `chosen` (the model's, or null):
// Up and Down (a page of rows, Home, End) move the row, Left and Right the
// cell. Null for any other key, or a table with no row made.
export function movedCell(tables, chosen, event) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  const pass = tables.findIndex((table) => table?.table === event.target);
  const table = tables[pass];
  if (!table || table.built === 0) return null;
  const here = chosen?.pass === pass ? chosen : null;
  const now = here ? table.bodyRow(here.row) : -1;
  let index = now;
  let position = null;
  if (event.key in kRowMoves) index = now + kRowMoves[event.key];
  else if (event.key === 'Home') index = 0;
  else if (event.key === 'End') index = table.built - 1;
  else if ((event.key === 'ArrowLeft' || event.key === 'ArrowRight') && here) {
    position = here.position + (event.key === 'ArrowLeft' ? -1 : 1);
  } else return null;
  event.preventDefault();
  index = Math.min(Math.max(index, 0), table.built - 1);
  return {pass, row: table.modelRow(index), position};
}

// The sentence of row `row` of `table` (the model's row): the text as read
// or a pass's start, or what its step did, in `texts`; `glyph(code)` the
// model's.
export function explanationOf(texts, glyph, table, row) {
  const {kind, codes, step} = table.model[row];
  if (!step) return kind === 'read' ? texts.explainText(codes.length) : texts.explainStart(codes.length);
  const code = step.before[step.position - 1];
  const values = {label: step.label, position: step.position, last: codes.length, letter: glyph(code), code,
                  amount: step.amount};
  return table.kind === 'encoding' ? texts.explainEncoding(values) : texts.explainDecoding(values);
}
