// A step's cells and row in words: the numbers are the run model's answers
// (model/run_model.js's cell() and halving(), from the program's own cipher
// layer) put into the sentences of words.js. Pure: nothing here touches the
// page, and nothing here adds or halves a code.

// The model's cell() answer in the words of `texts` (one language's table),
// `glyph(code)` giving the letters.
export function cellWords(texts, glyph, worked) {
  if (worked.untouched) {
    return texts.teachCellUntouched({position: worked.position, letter: glyph(worked.before), code: worked.before,
                                     stepPosition: worked.stepPosition});
  }
  return texts.teachCellWorked({...worked, letterBefore: glyph(worked.before), letterResult: glyph(worked.result)});
}

// The sentence of `step`'s row of pass `kind` over `last` positions: where
// the step is, what its position held before it, and why every later
// position changed by the same amount; for a decoding step, that its
// amount (the half) is the code the encoding step found at its position.
export function rowWords(texts, glyph, kind, step, last) {
  const code = step.before[step.position - 1];
  return texts.teachRowSentence({kind, label: step.label, position: step.position, last, letter: glyph(code), code,
                                 amount: step.amount, halfLetter: glyph(step.amount)});
}

// The model's halving() of a decoding step at `position`, in words: what
// the position held, odd or even, and its half (the step's amount). Null
// where there is none (an encoding step).
export function halvingWords(texts, position, halving) {
  return halving ? texts.teachHalvingWorked({position, ...halving}) : null;
}
