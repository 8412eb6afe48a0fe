// The rows of a pass as the picture and the teaching section show them, as data: first the
// text the pass starts from (the text as read, for the run's first pass),
// then a row per step, its label as the console writes it kept, and, for a
// decoding step, the position it undoes (the console labels decoding steps
// n-1 down to 0 while they undo positions n down to 1). Pure.

// `pass`: cascade_model.js's passOf() (cascade.js); `first`: whether it is the run's
// first pass. Gives [{kind: 'read' | 'start' | 'step', label, undoes,
// codes, step}], `label` the console's ("2.") or null, `undoes` a decoding
// step's position or null, `step` the model's step or null.
export function passRows(pass, first) {
  const rows = [{kind: first ? 'read' : 'start', label: null, undoes: null, codes: pass.start, step: null}];
  for (const step of pass.steps) {
    rows.push({kind: 'step', label: `${step.label}.`, undoes: pass.kind === 'decoding' ? step.position : null,
               codes: step.codes, step});
  }
  return rows;
}

// Where the run's `shown`-th step (1-based, in the run's order over
// `passes`) is: {pass, index} (index into the pass's steps), or null for
// none (0, or past the end).
export function stepAt(passes, shown) {
  let left = shown;
  for (let pass = 0; pass < passes.length; ++pass) {
    const count = passes[pass].steps.length;
    if (left >= 1 && left <= count) return {pass, index: left - 1};
    left -= count;
  }
  return null;
}

// How many steps `passes` hold in all.
export function stepCount(passes) {
  return passes.reduce((sum, pass) => sum + pass.steps.length, 0);
}
