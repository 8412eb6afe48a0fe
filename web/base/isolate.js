// A visitor's words (a name, a text, a link holding them) inside one of the
// page's own sentences, isolated by FSI … PDI (U+2068 … U+2069): words
// written right to left, or holding a direction override such as U+202E,
// then keep their direction to themselves and cannot turn the sentence
// around them. Inside textContent, where <bdi> cannot go.
export function isolated(words) {
  return `\u2068${words}\u2069`;
}
