// Which cell of the picture's tables a click or a key chooses, as the
// model's {pass, row, position} (row 0 a pass's start: the text as read in
// the body of the run's first table, the text a later pass starts from in
// that table's head; position null for the row's own cell). Pure over the
// tables (table.js's CascadeTable) and the event: the panel hands it on.

const kRowMoves = {ArrowDown: 1, ArrowUp: -1, PageDown: 10, PageUp: -10};

// The cell a click on `target` (an element of the tables) chooses, or null.
export function clickedCell(tables, target) {
  const tr = target.closest?.('tr');
  const pass = tables.findIndex((table) => table?.modelRowOf(tr) >= 0);
  if (pass < 0) return null;
  const td = target.closest?.('td');
  return {pass, row: tables[pass].modelRowOf(tr), position: td ? td.cellIndex : null};
}

// The cell a key pressed in a table chooses, `chosen` the cell chosen now
// (or null), or null for a key that is not the tables': Up and Down (a page
// of rows, Home, End) move the row, Left and Right the cell.
export function keyedCell(tables, chosen, event) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  const pass = tables.findIndex((table) => table?.table === event.target);
  const table = tables[pass];
  if (!table || table.built === 0) return null;
  const here = chosen?.pass === pass ? chosen : null;
  let row = here ? here.row : -1;
  let position = null;
  if (event.key in kRowMoves) row += kRowMoves[event.key];
  else if (event.key === 'Home') row = 0;
  else if (event.key === 'End') row = table.lastRow;
  else if ((event.key === 'ArrowLeft' || event.key === 'ArrowRight') && here) {
    position = here.position + (event.key === 'ArrowLeft' ? -1 : 1);
  } else return null;
  return {pass, row: Math.min(Math.max(row, 0), table.lastRow), position};
}
