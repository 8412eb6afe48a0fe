// The picture of a run's cascade as data: the steps of each pass it ran
// from the text as read (dialogue.js), every code from the program itself (a
// CascadeBinding of cascade_binding.js, or a stand-in with its methods).
// Pure: nothing here touches the page.

// The pass `kind` ('encoding' or 'decoding') over `codes`, as the run takes
// it: {kind, start, steps}, each step {label, position, amount, before,
// codes}, `before` the codes it started from.
export function passOf(binding, kind, codes) {
  const steps = binding.cascade(codes, kind === 'encoding' ? 1 : 2);
  let before = codes;
  for (const step of steps) {
    step.before = before;
    before = step.codes;
  }
  return {kind, start: codes, steps};
}

// The pass `kind` from `codes` among `passes` (passOf()'s), or undefined.
export function passAmong(passes, kind, codes) {
  return passes.find((pass) => pass.kind === kind && pass.start.length === codes.length &&
                               pass.start.every((code, i) => code === codes[i]));
}

// The codes a pass ends with: its last step's, or its start for no steps.
export function resultOf(pass) {
  return pass.steps.length > 0 ? pass.steps[pass.steps.length - 1].codes : pass.start;
}

// The letters of `codes` as the console shows them ("_" for the space).
export function lettersOf(binding, codes) {
  return codes.map((code) => binding.glyph(code));
}

// The letters of `codes` as plain text, the space as a space.
export function plainTextOf(binding, codes) {
  return lettersOf(binding, codes).map((letter) => (letter === '_' ? ' ' : letter)).join('');
}

// A row of the picture as text: its label, then each position's letter and
// code, tab-separated (as a spreadsheet takes it).
export function rowTextOf(binding, label, codes) {
  return [label, ...codes.map((code) => `${binding.glyph(code)} ${code}`)].join('\t');
}

// The answers of the next run that takes on the result of `passes` (the
// passes that ran, in order): decoding what was last encoded, encoding what
// was last decoded, its letters typed as the console shows them, into the
// report `name`. Null before any pass.
export function nextAnswersOf(binding, passes, name) {
  if (passes.length === 0) return null;
  const last = passes[passes.length - 1];
  return {mode: last.kind === 'encoding' ? 2 : 1, text: lettersOf(binding, resultOf(last)).join(''), name};
}
