// The row chosen in the picture: where a key pressed in a table moves the
// choice, and the sentence that says what the chosen row is or its step
// did. Pure: the panel (panel.js) draws what these give.

const kRowMoves = {ArrowDown: 1, ArrowUp: -1, PageDown: 10, PageUp: -10};

// Up and Down (a page of rows, Home, End) move the row, Left and Right the
// cell. `built`: the table's rows made; `now`: the chosen row's body index
// in that table (-1 none); `here`: the choice there, {position}, or null.
// Gives {index, position} (position null for the row's own), or null for
// a key that is not the table's.
export function keyMove(event, built, now, here) {
  if (event.ctrlKey || event.metaKey || event.altKey || built === 0) return null;
  let index = now;
  let position = null;
  if (event.key in kRowMoves) index = now + kRowMoves[event.key];
  else if (event.key === 'Home') index = 0;
  else if (event.key === 'End') index = built - 1;
  else if ((event.key === 'ArrowLeft' || event.key === 'ArrowRight') && here) {
    position = here.position + (event.key === 'ArrowLeft' ? -1 : 1);
  } else return null;
  return {index: Math.min(Math.max(index, 0), built - 1), position};
}

// The sentence of a chosen row, `row` the model's ({kind, codes, step}),
// `kind` its pass's, in `texts`: the text as read or a pass's start, or
// what its step did; `glyph(code)` the model's.
export function rowSentence(texts, glyph, kind, {kind: rowKind, codes, step}) {
  if (!step) return rowKind === 'read' ? texts.explainText(codes.length) : texts.explainStart(codes.length);
  const code = step.before[step.position - 1];
  const values = {label: step.label, position: step.position, last: codes.length, letter: glyph(code), code,
                  amount: step.amount};
  return kind === 'encoding' ? texts.explainEncoding(values) : texts.explainDecoding(values);
}
