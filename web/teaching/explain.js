// A step's cells and row in words: the numbers from the program's own cipher
// layer (a StepsBinding of steps_binding.js, or a stand-in with its methods)
// put into the sentences of teaching_texts.js. Pure: nothing here touches
// the page, and nothing here adds or halves a code.

// The worked arithmetic of the cell at `position` (1..n) of `step` (a step
// of cascade_model.js's passOf(), with its `before`) of pass `kind`: the
// program's cell ({before, amount, unreduced, wraps, result}) with the
// position and the step's, or {untouched: true, ...} for a cell before the
// step's position, which the step leaves as it was.
export function cellArithmetic(steps, kind, step, position) {
  const before = step.before[position - 1];
  if (position < step.position) {
    return {kind, position, stepPosition: step.position, untouched: true, before, result: before};
  }
  return {kind, position, stepPosition: step.position, untouched: false, ...steps.cell(kind, before, step.amount)};
}

// cellArithmetic()'s answer in the words of `texts` (one language of
// teaching_texts.js), `glyph(code)` giving the letters.
export function cellWords(texts, glyph, worked) {
  if (worked.untouched) {
    return texts.cellUntouched({position: worked.position, letter: glyph(worked.before), code: worked.before,
                                stepPosition: worked.stepPosition});
  }
  return texts.cellWorked({...worked, letterBefore: glyph(worked.before), letterResult: glyph(worked.result)});
}

// The sentence of `step`'s row of pass `kind` over `last` positions: where
// the step is, what its position held before it, and why every later
// position changed by the same amount.
export function rowWords(texts, glyph, kind, step, last) {
  const code = step.before[step.position - 1];
  return texts.rowSentence({kind, label: step.label, position: step.position, last, letter: glyph(code), code,
                            amount: step.amount});
}

// The halving of a decoding step worked for its position, in words: what
// the position held, odd or even, and its half (the step's amount). Null
// for an encoding step.
export function halvingWords(texts, steps, kind, step) {
  if (kind !== 'decoding') return null;
  return texts.halvingWorked({position: step.position, ...steps.halving(step.before[step.position - 1])});
}
