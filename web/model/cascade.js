// What every part of the page shows or copies of a run's cascade, written
// once: a cell as text, the letters of codes, plain text with the space as
// a space, a row as tab-separated text, and the next run's answers. The
// letters are the program's own (`glyph(code)`, the model's glyph(): "_"
// the space). Pure: nothing here touches the page.

// A cell as the picture shows it and a copy holds it: the letter and its
// code, "á 2".
export function cellText(letter, code) {
  return `${letter} ${code}`;
}

// `letters` as plain text: the console's "_" for the space as a space.
export function plainText(letters) {
  return Array.from(letters, (letter) => (letter === '_' ? ' ' : letter)).join('');
}

// The codes a pass ends with: its last step's, or its start for no steps.
export function resultOf(pass) {
  return pass.steps.length > 0 ? pass.steps[pass.steps.length - 1].codes : pass.start;
}

// The letters of `codes` as the console shows them ("_" for the space);
// throws as `glyph` does (before the binding, a code no letter has).
export function lettersOf(glyph, codes) {
  return codes.map((code) => glyph(code));
}

// A row as text: its label, then each position's cell (cellText()),
// tab-separated, as a spreadsheet takes it pasted.
export function rowText(glyph, label, codes) {
  return [label, ...codes.map((code) => cellText(glyph(code), code))].join('\t');
}

// The answers of the next run that takes on the result of `passes` (the
// passes that ran, in order): decoding what was last encoded, encoding what
// was last decoded, its letters typed as the console shows them, into the
// report `name`. Null before any pass.
export function nextAnswersOf(glyph, passes, name) {
  if (passes.length === 0) return null;
  const last = passes[passes.length - 1];
  return {mode: last.kind === 'encoding' ? 2 : 1, text: lettersOf(glyph, resultOf(last)).join(''), name};
}
