// The terminal's geometry, and where a tab moves the cursor: the one rule
// that both the screen (following the cursor) and the line discipline
// (erasing a tab's echo) go by.

export const kColumns = 80;
export const kRows = 30;

// The column a tab at `column` (0..kColumns, kColumns while a wrap is due)
// moves to: the next multiple of 8, but never past the last column, as
// xterm.js has it.
export function nextTabStop(column) {
  return Math.min(kColumns - 1, (Math.floor(column / 8) + 1) * 8);
}
