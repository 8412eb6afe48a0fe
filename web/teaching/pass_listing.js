// Where a pass's listing stands on the terminal, found by the rule the
// dialogue keeps beside its pass notices (terminal_protocol.js): after
// 'pass-begins', the console's next output other than line ends is that
// pass's listing, its heading line and then one line for each step. Lines
// are counted from the line the output stood on at the notice, so that no
// text of the program is needed to find them. Pure: the terminal's buffer
// is what of xterm.js's it reads (getLine(y).isWrapped).

export class PassListings {
  constructor() {
    this.passes = [];  // [{pass, ends, heading}], as begun: line ends since the point, the heading's line
  }

  // One of the run's notices, in the order they came with its output.
  notice(notice) {
    if (notice.type === 'pass-begins') this.passes.push({pass: notice.pass, ends: 0, heading: null});
  }

  // The console's output as the program wrote it (LF line ends; the page's
  // CR, if any, counts for nothing).
  write(text) {
    const listing = this.passes.at(-1);
    if (!listing) return;
    let from = 0;
    if (listing.heading === null) {
      from = text.search(/[^\r\n]/);
      listing.ends += lineEnds(text, 0, from < 0 ? text.length : from);
      if (from < 0) return;
      listing.heading = listing.ends;
    }
    listing.ends += lineEnds(text, from, text.length);
  }

  // Line `n` of the listing of `pass` (the last one begun of it: 0 its
  // heading, 1 its first step): how many lines below the point's line it
  // stands, or null until it has been written whole (its line end too).
  line(pass, n) {
    const listing = this.passes.findLast((candidate) => candidate.pass === pass);
    if (!listing || listing.heading === null) return null;
    const line = listing.heading + n;
    return listing.ends > line ? line : null;
  }
}

// The row where the line `lines` lines below (above, if negative) the line
// holding `row` starts, in `buffer` (rows that a long line wrapped onto
// continue it), searched no further down than `last`; -1 where there is no
// such row.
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

function lineEnds(text, from, to) {
  let count = 0;
  for (let at = text.indexOf('\n', from); at >= 0 && at < to; at = text.indexOf('\n', at + 1)) count += 1;
  return count;
}
