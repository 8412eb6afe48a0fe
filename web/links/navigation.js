// What a change of the page's fragment does to the run on the page. The
// page's own anchors (#report) are no share links; an entry of the tab's
// history the page has been at before (Back, Forward) plays nothing by
// itself; a share link newly opened plays, but asks first where leaving
// the run would lose work (leave_guard.js), and a link refused is said so
// and leaves the run alone.

// `link`: share_link.js's parseShareLink() of the new fragment; `seen`:
// the page was at this history entry before; `losesWork`: leaving the run
// now loses work. Gives 'none', 'play', 'ask' (play if the visitor agrees)
// or 'refuse'.
export function linkAction({link, seen, losesWork}) {
  if (seen || link === null) return 'none';
  if (link.refused) return 'refuse';
  return losesWork ? 'ask' : 'play';
}

// Marks the history entry the page is at as seen, keeping its state; gives
// whether it was seen before. `history`: the window's.
export function markSeen(history) {
  const state = history.state;
  const seen = state !== null && typeof state === 'object' && state.trivelandoramSeen === true;
  if (!seen) history.replaceState({...(typeof state === 'object' ? state : {}), trivelandoramSeen: true}, '');
  return seen;
}

// The address of the page at `location` with the fragment `fragment`
// ("#…", or '' for none): its path and query kept.
export function addressOf(location, fragment) {
  return `${location.pathname}${location.search}${fragment}`;
}
