// Keeps the terminal's cursor in sight: where the terminal is wider than
// its frame (a phone: the terminal keeps its 80 columns) the frame scrolls
// sideways, so that the cursor and the columns just before it show; and the
// page scrolls up or down to the cursor's line when a write takes that line
// out of the window, at any window size, unless the visitor has scrolled
// it out of sight since the last answer (reading elsewhere). Nothing moves
// the page before the visitor's first answer: the page does not scroll
// itself at load.

// The frame's new scrollLeft for a cursor whose cell spans [left, right) in
// the terminal's content, the frame showing `width` pixels from `scroll`
// on: unchanged while the cell shows; otherwise the cell a `margin` from the
// edge it left by.
export function scrollToShow({left, right, scroll, width, margin}) {
  if (left >= scroll && right <= scroll + width) return scroll;
  if (right > scroll + width) return Math.max(0, Math.round(right + margin - width));
  return Math.max(0, Math.round(left - margin));
}

// How far the page scrolls down (up where negative) to show a line spanning
// [top, bottom) of the window, the view spanning [viewTop, viewTop +
// viewHeight): 0 while the line shows; otherwise the line `margin` inside
// the edge it left by, or at the view's top where the view is shorter.
export function pageScrollToShow({top, bottom, viewTop, viewHeight, margin}) {
  if (top >= viewTop && bottom <= viewTop + viewHeight) return 0;
  if (bottom > viewTop + viewHeight) {
    return Math.min(Math.round(bottom - (viewTop + viewHeight) + margin), Math.round(top - viewTop));
  }
  return Math.round(top - viewTop - margin);
}

// Follows `terminal` (an opened xterm.js Terminal) in `frame`, its scrolling
// element, at every cursor move and write. `covered()` gives how many pixels
// at the window's bottom something of the page's own covers (its keys).
// Gives {follow(), answered()}: answered() is to be called whenever the
// visitor sends the run an answer, which has the page follow again.
export function followCursor(terminal, frame, covered = () => 0) {
  let pending = false;
  let following = false;  // an answer was sent, and the visitor has not scrolled the line away since
  // Where the page's own last scroll left the window (scrollY), or null.
  // Its scroll event comes a frame later, when the prompt may have moved
  // the cursor on out of sight: a scroll that finds the window there is the
  // page's, not the visitor's.
  let ownScroll = null;

  const screenBox = () => terminal.element?.querySelector('.xterm-screen')?.getBoundingClientRect() ?? null;
  // The cursor's line in the window, and the window as the visual viewport
  // shows it (a phone's keyboard takes part of it).
  const cursorLine = (box) => {
    const rowHeight = box.height / terminal.rows;
    const top = box.top + terminal.buffer.active.cursorY * rowHeight;
    return {top, bottom: top + rowHeight, rowHeight};
  };
  const view = () => {
    const viewport = window.visualViewport;
    return {viewTop: viewport ? viewport.offsetTop : 0,
            viewHeight: (viewport ? viewport.height : window.innerHeight) - covered()};
  };

  const follow = () => {
    pending = false;
    const box = screenBox();
    if (!box || box.height === 0) return;
    if (frame.scrollWidth > frame.clientWidth + 1) {
      const cell = box.width / terminal.cols;
      const screen = terminal.element.querySelector('.xterm-screen');
      const left = screen.offsetLeft + terminal.buffer.active.cursorX * cell;
      frame.scrollLeft = scrollToShow({left, right: left + cell, scroll: frame.scrollLeft, width: frame.clientWidth,
                                       margin: 12 * cell});
    }
    if (!following) return;
    const line = cursorLine(box);
    const by = pageScrollToShow({...line, ...view(), margin: 2 * line.rowHeight});
    if (by === 0) return;
    window.scrollBy(0, by);
    ownScroll = window.scrollY;
  };
  const soon = () => {
    if (pending) return;
    pending = true;
    requestAnimationFrame(follow);
  };

  // A scroll that leaves the cursor's line out of the window, other than
  // the page's own, is the visitor's: the visitor reads elsewhere, and the
  // page stays where it is until the next answer.
  window.addEventListener('scroll', () => {
    if (ownScroll !== null && Math.abs(window.scrollY - ownScroll) < 1) {
      soon();  // the page's own: it follows on to where the cursor is now
      return;
    }
    ownScroll = null;
    const box = screenBox();
    if (!box) return;
    const line = cursorLine(box);
    const {viewTop, viewHeight} = view();
    if (line.bottom <= viewTop || line.top >= viewTop + viewHeight) following = false;
  }, {passive: true});
  window.visualViewport?.addEventListener('resize', soon);
  terminal.onCursorMove(soon);
  terminal.onWriteParsed(soon);
  return {
    follow: soon,
    answered() {
      following = true;
      soon();
    },
  };
}
