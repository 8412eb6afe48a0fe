// The passes of a run as the model holds them, from the program's own
// cipher: every step of the mode at once, grouped by pass, each step with
// the codes before it and after it. Pure: the binding's answers only.

// `steps`: the binding's cascade(codes, mode), [{pass, label, position,
// amount, codes}] in the run's order; `start`: the text's codes. Gives
// [{index, kind, start, steps: [{label, position, amount, before, codes}],
// lines: null}].
export function passesOf(steps, start) {
  const passes = [];
  let before = start;
  for (const step of steps) {
    if (passes.at(-1)?.kind !== step.pass) {
      passes.push({index: passes.length, kind: step.pass, start: before, steps: [], lines: null});
    }
    passes.at(-1).steps.push({label: step.label, position: step.position, amount: step.amount, before,
                              codes: step.codes});
    before = step.codes;
  }
  return passes;
}

// A pass over no letters has no steps, so the program's cipher gives none
// of it: the run's notice says which pass it begins. Adds to `passes` (of
// an empty text) the pass of `kind` the run has begun as its `begun`-th, if
// it is not there yet; gives the pass added, or null.
export function addEmptyPass(passes, kind, begun) {
  if (passes.length >= begun) return null;
  passes.push({index: passes.length, kind, start: [], steps: [], lines: null});
  return passes.at(-1);
}
