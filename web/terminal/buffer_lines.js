// The console's lines on the terminal's buffer: a line longer than the
// terminal's width wraps onto more rows, the rows after its first marked
// isWrapped (xterm.js's IBufferLine). Pure: of xterm.js it reads only
// buffer.getLine(y).isWrapped.

// The row where the line `lines` lines below (above, if negative) the line
// holding `row` starts, in `buffer`, searched no further down than `last`;
// -1 where there is no such row.
export function lineStart(buffer, row, lines, last) {
  let y = row;
  while (y > 0 && buffer.getLine(y)?.isWrapped) y -= 1;
  for (let left = lines; left < 0; ++left) {
    if (y <= 0) return -1;
    y -= 1;
    while (y > 0 && buffer.getLine(y)?.isWrapped) y -= 1;
  }
  for (let left = lines; left > 0; --left) {
    do {
      y += 1;
      if (y > last) return -1;
    } while (buffer.getLine(y)?.isWrapped);
  }
  return y;
}

// The rows of console line `line` (0-based, counted from row 0, where the
// screen was reset): {first, next}, `next` the row after its last; null
// until the terminal holds it whole, the next line begun at `last` or
// before (a line still being written may wrap further).
export function lineRows(buffer, line, last) {
  const first = lineStart(buffer, 0, line, last);
  const next = first < 0 ? -1 : lineStart(buffer, first, 1, last);
  return next < 0 ? null : {first, next};
}
