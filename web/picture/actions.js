// The picture's buttons for one run: which of them it offers (pure), and
// what each does. Copy the text as read, the result and the chosen row;
// share the link that plays the run again (at the step shown, where one was
// chosen); take the result on in the next run. The link and the result are
// offered only for a run that reached its closing prompt (a run ended at
// the pause never ran its decoding). Everything comes from the run's model.

import { lettersOf, nextAnswersOf, plainText, resultOf, rowText } from '../model/cascade.js';
import { copyText } from '../base/clipboard.js';
import { formatShareLink, parseShareLink } from '../run/share_link.js';

const kButtons = ['copyText', 'copyResult', 'copyRow', 'share', 'useResult'];

// The answers of the link that plays `dialogue`'s run again (dialogue.js),
// or null where it has none: before its closing prompt, or answers no link
// can carry (a name with a control character).
export function shareAnswersOf(dialogue) {
  const answers = dialogue.answers;
  return answers && parseShareLink(formatShareLink(answers))?.answers ? answers : null;
}

// The fragment of the link that plays `model`'s run again: its answers,
// and the step shown where someone chose one (a run that follows its end
// opens at its end anyway); null where it has none.
export function shareFragmentOf(model) {
  const answers = shareAnswersOf(model.run.dialogue);
  return answers && formatShareLink(answers, model.following ? null : model.shown);
}

// Which buttons are offered: `dialogue` the run's, `passes` the passes the
// model has, `chosen` whether a row is chosen. Gives {copyText,
// copyResult, copyRow, share, useResult} (true: offered) and `use`, what
// the result's button does: 'decode' the last pass's encoding, 'encode'
// its decoding.
export function offeredActions(dialogue, passes, chosen) {
  const last = passes.at(-1);
  return {
    copyText: Boolean(dialogue?.text),
    copyResult: passes.length > 0,
    copyRow: chosen,
    share: Boolean(dialogue && shareAnswersOf(dialogue)),
    useResult: Boolean(dialogue?.reachedClosing && last && dialogue.name),
    use: last?.kind === 'decoding' ? 'encode' : 'decode',
  };
}

// The label a copied row carries: the console's, or the text read's or the
// start's in the page's words.
function labelOf(row, texts) {
  return row.kind === 'read' ? texts.textRow : row.kind === 'start' ? texts.startRow : row.label;
}

export class PictureActions {
  // `elements`: the buttons {copyText, copyResult, copyRow, useResult,
  // share}; `model`: the RunModel on view; `lifetime`: its on view, which
  // the listeners go with; `page`: {replay, say(key, value), location (the document's, for
  // the link's address), ask() (whether a new run may throw this one and
  // its report away: it asks the visitor where that loses work)}. A button's action never throws: one the run no
  // longer offers does nothing, a copy refused is said.
  constructor(elements, model, lifetime, page) {
    Object.assign(this, {elements, model, lifetime, page});
    this.texts = null;
    const glyph = (code) => model.glyph(code);
    const on = (name, act) => lifetime.listen(elements[name], 'click', () => {
      if (this.offered()[name]) act();
    });
    on('copyText', () => this.copy(plainText(model.text.letters)));
    on('copyResult', () => this.copy(plainText(lettersOf(glyph, resultOf(model.passes().at(-1))))));
    on('copyRow', () => {
      const {pass, row} = model.chosen;
      const chosen = model.rows(pass)[row];
      this.copy(rowText(glyph, labelOf(chosen, this.texts), chosen.codes));
    });
    on('share', async () => {
      const link = new URL(shareFragmentOf(model), page.location.href).href;
      page.say((await copyText(link)) ? 'shared' : 'copyRefused', link);
    });
    on('useResult', () => {
      if (page.ask()) page.replay.play(nextAnswersOf(glyph, model.passes(), model.run.dialogue.name));
    });
  }

  async copy(text) {
    this.page.say((await copyText(text)) ? 'copied' : 'copyRefused', text);
  }

  offered() {
    const {model} = this;
    // Copying a row needs its letters: the binding is there once a pass is.
    return offeredActions(model.run.dialogue, model.passes(), model.chosen !== null && model.binding !== null);
  }

  // Offers the buttons as the run stands, in `texts` (the merged table).
  show(texts = this.texts) {
    this.texts = texts;
    if (!texts || this.lifetime.ended) return;
    const offered = this.offered();
    for (const name of kButtons) this.elements[name].disabled = !offered[name];
    // A text pictured without a console run (the box's) has no dialogue to
    // share or to go on from: those buttons go, rather than stay dead.
    const dialogueLess = this.model.run.console === false;
    for (const name of ['share', 'useResult']) this.elements[name].hidden = dialogueLess;
    this.elements.useResult.textContent = offered.use === 'encode' ? texts.useEncode : texts.useDecode;
  }
}
