// The teaching section's pictures of the chosen cell, where a look says
// more than a sentence: the wheel of the 31 codes (wheel.js) and, for a
// decoding step, its halving (halving_picture.js). What they show is the
// run model's answers (cell(), halving(), glyph(): the program's), gathered
// by cellPicture(); the figures are made once for the page, like the code
// chart, and redrawn for each cell chosen and in each language.

import { HalvingPicture } from './halving_picture.js';
import { Wheel } from './wheel.js';

// What the pictures show of the cell chosen at {pass, row, position} of
// `model` (model/run_model.js's RunModel, its binding come): {kind, shape,
// position, before, result, letterBefore, letterResult, and for a worked
// cell amount, unreduced, wraps; halving: the model's halving() of a
// decoding step with the step's position, else null}. `shape` is 'held'
// (a pass's start or the text as read), 'untouched' (before the step's
// position) or 'worked'. Null where there is no such cell.
export function cellPicture(model, {pass, row, position}) {
  const chosen = model.rows(pass)[row];
  const kind = model.pass(pass)?.kind;
  if (!chosen) return null;
  const letters = (picture) => ({...picture, letterBefore: model.glyph(picture.before),
                                 letterResult: model.glyph(picture.result)});
  if (!chosen.step) {
    const code = chosen.codes[position - 1];
    return code === undefined ? null
      : letters({kind, shape: 'held', position, before: code, result: code, wraps: false, halving: null});
  }
  const worked = model.cell(pass, row - 1, position);
  if (!worked) return null;
  const halving = model.halving(pass, row - 1);
  return letters({...worked, shape: worked.untouched ? 'untouched' : 'worked', wraps: worked.wraps === true,
                  halving: halving && {...halving, position: chosen.step.position}});
}

export class TeachingPictures {
  // `elements`: {pictures (what holds both figures), wheel, halvingFigure,
  // halving (where each SVG goes)}; `glyph(code)`: a letter as the console
  // shows it.
  constructor(document, elements, glyph) {
    this.elements = elements;
    this.wheel = new Wheel(document, glyph);
    this.halving = new HalvingPicture(document);
    elements.wheel.replaceChildren(this.wheel.element);
    elements.halving.replaceChildren(this.halving.element);
    this.picture = null;
    this.texts = null;
  }

  // Shows `picture` (cellPicture()'s; null: none chosen, nothing shown).
  show(picture) {
    this.picture = picture;
    this.draw();
  }

  // In `texts` (one language of the teaching words).
  render(texts) {
    this.texts = texts;
    this.draw();
  }

  draw() {
    if (!this.texts) return;
    const {picture} = this;
    this.elements.pictures.hidden = picture === null;
    this.wheel.show(picture, this.texts);
    this.elements.halvingFigure.hidden = !picture?.halving;
    if (picture?.halving) this.halving.show(picture.halving, this.texts);
  }
}
