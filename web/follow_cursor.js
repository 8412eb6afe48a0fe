// Keeps the terminal's cursor in sight where the terminal is wider than its
// frame (a phone: the terminal keeps its 80 columns): the frame scrolls
// sideways, and the page up or down, so that the cursor and the columns
// just before it show.

// The frame's new scrollLeft for a cursor whose cell spans [left, right) in
// the terminal's content, the frame showing `width` pixels from `scroll`
// on: unchanged while the cell shows; otherwise the cell a `margin` from the
// edge it left by.
export function scrollToShow({left, right, scroll, width, margin}) {
  if (left >= scroll && right <= scroll + width) return scroll;
  if (right > scroll + width) return Math.max(0, Math.round(right + margin - width));
  return Math.max(0, Math.round(left - margin));
}

// Follows `terminal` (an opened xterm.js Terminal) in `frame`, its scrolling
// element, at every cursor move and write. `covered()` gives how many pixels
// at the window's bottom something of the page's own covers (its keys).
export function followCursor(terminal, frame, covered = () => 0) {
  let pending = false;
  const follow = () => {
    pending = false;
    const screen = terminal.element.querySelector('.xterm-screen');
    if (!screen || frame.scrollWidth <= frame.clientWidth + 1 && window.innerHeight >= frame.offsetHeight) return;
    const cell = screen.getBoundingClientRect().width / terminal.cols;
    const rowHeight = screen.getBoundingClientRect().height / terminal.rows;
    const buffer = terminal.buffer.active;
    const left = screen.offsetLeft + buffer.cursorX * cell;
    frame.scrollLeft = scrollToShow({left, right: left + cell, scroll: frame.scrollLeft, width: frame.clientWidth,
                                     margin: 12 * cell});
    // The cursor's row within the window, seen as the visual viewport shows
    // it (a phone's keyboard takes part of the window).
    const top = screen.getBoundingClientRect().top + buffer.cursorY * rowHeight;
    const viewport = window.visualViewport;
    const viewTop = viewport ? viewport.offsetTop : 0;
    const viewHeight = (viewport ? viewport.height : window.innerHeight) - covered();
    if (top < viewTop || top + rowHeight > viewTop + viewHeight) {
      window.scrollBy(0, top + rowHeight - (viewTop + viewHeight) + 2 * rowHeight);
    }
  };
  const soon = () => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(follow);
  };
  terminal.onCursorMove(soon);
  terminal.onWriteParsed(soon);
  window.visualViewport?.addEventListener('resize', soon);
  return soon;
}
