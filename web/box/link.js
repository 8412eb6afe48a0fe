// The box's own link, #box=TEXT: the text percent-encoded, never sent to a
// server (a fragment).

// The text `hash` (location.hash, with or without its "#") opens the box
// with, or null where it names no box (or its percent-encoding is broken).
// Never throws.
export function boxTextOf(hash) {
  const match = /^#?box=(.*)$/s.exec(String(hash ?? ''));
  if (!match) return null;
  try {
    return decodeURIComponent(match[1]);
  } catch (error) {
    return null;
  }
}

// The fragment that opens the box with `text`.
export function boxLink(text) {
  return `#box=${encodeURIComponent(text)}`;
}
