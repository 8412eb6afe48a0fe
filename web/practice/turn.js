// One step of a run worked by the learner: the cells the step changes
// (its own position and every later one), each with what was typed, the
// program's verdict on it, the hints taken and whether it was shown. Every
// judgement is the program's (the model's binding.judge()), every number
// of a hint the model's cell(); this holds only what the learner did. Pure:
// it touches no DOM.

import { answerOf } from './letters.js';

export class StepTurn {
  // `model`: model/run_model.js's RunModel, bound; `at`: {pass, index} of
  // the step; `codes`: letters.js's letterCodes() of the program's glyphs;
  // `tally`: tally.js's Tally, told of each cell resolved and each slip.
  constructor(model, at, codes, tally) {
    this.model = model;
    this.at = at;
    this.codes = codes;
    this.tally = tally;
    const pass = model.pass(at.pass);
    this.kind = pass.kind;
    this.passStart = pass.start;
    this.step = pass.steps[at.index];
    this.cells = [];
    for (let position = this.step.position; position <= this.step.before.length; ++position) {
      this.cells.push({position, before: this.step.before[position - 1], typed: '', verdict: null, committed: null,
                       tries: 0, hints: 0, shown: false, resolved: false});
    }
  }

  get label() {
    return this.step.label;
  }

  cellAt(position) {
    return this.cells.find((cell) => cell.position === position) ?? null;
  }

  get done() {
    return this.cells.every((cell) => cell.verdict === 'right');
  }

  // `typed` entered at `position`: its verdict ('right', a slip's name,
  // 'unknown' for what is neither a letter nor a number, null for nothing
  // typed). A right answer counts as tried at once.
  enter(position, typed) {
    const cell = this.cellAt(position);
    if (!cell || cell.shown) return cell?.verdict ?? null;
    const previous = cell.typed;
    cell.typed = String(typed ?? '');
    // A wrong answer taken back (not typed on: "3" to "35") was a try,
    // unless it is what is left of a longer one taken back before.
    if (this.judged(cell) && !cell.typed.startsWith(previous) && !(cell.committed ?? '').startsWith(previous)) {
      const now = cell.typed;
      cell.typed = previous;
      this.commit(position);
      cell.typed = now;
    }
    const answer = answerOf(cell.typed, this.codes);
    if (answer === null || answer === undefined) {
      cell.verdict = answer === null ? null : 'unknown';
      return cell.verdict;
    }
    cell.verdict = this.model.binding.judge(this.kind, this.step.position, position, this.step.before, this.passStart,
                                            answer);
    if (cell.verdict === 'right') this.commit(position);
    return cell.verdict;
  }

  judged(cell) {
    return cell.verdict !== null && cell.verdict !== 'unknown' && cell.verdict !== 'right';
  }

  // The answer at `position` is the learner's (Enter, or the focus gone on):
  // a try, counted once per answer; the first try of a cell says whether it
  // was right at once, each wrong one which slip it was.
  commit(position) {
    const cell = this.cellAt(position);
    if (!cell || cell.shown || cell.verdict === null || cell.verdict === 'unknown' || cell.committed === cell.typed) {
      return;
    }
    cell.committed = cell.typed;
    cell.tries += 1;
    if (cell.verdict !== 'right') this.tally.slip(cell.verdict);
    if (!cell.resolved && (cell.verdict === 'right' || cell.tries === 1)) {
      cell.resolved = true;
      this.tally.cell(cell.verdict === 'right' && cell.tries === 1);
    }
  }

  // One more hint at `position` (at most two): {level, kind, before, amount,
  // unreduced}, level 1 the amount to work with, 2 also the sum before the
  // wrap; null for a cell the step does not change.
  hint(position) {
    const cell = this.cellAt(position);
    if (!cell) return null;
    cell.hints = Math.min(cell.hints + 1, 2);
    return this.hintOf(cell);
  }

  hintOf(cell) {
    if (cell.hints === 0) return null;
    const worked = this.model.cell(this.at.pass, this.at.index, cell.position);
    return {level: cell.hints, kind: this.kind, before: worked.before, amount: worked.amount, unreduced: worked.unreduced};
  }

  // The cell at `position` filled with the program's answer: its letter, as
  // the console shows it. A cell shown before any try counts as not right
  // at the first try.
  show(position) {
    const cell = this.cellAt(position);
    if (!cell || cell.verdict === 'right') return;
    const {result} = this.model.cell(this.at.pass, this.at.index, position);
    cell.typed = this.model.glyph(result);
    cell.verdict = 'right';
    cell.shown = true;
    if (!cell.resolved) {
      cell.resolved = true;
      this.tally.cell(false);
    }
  }
}
