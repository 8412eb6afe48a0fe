// The sentence that says what the picture's chosen row is or its step did.
// Pure: the panel (panel.js) draws what it gives; where a click or a key
// moves the choice is choosing.js's.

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
