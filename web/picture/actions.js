// The picture's buttons: which of them a run offers (pure), and what each
// does. Copy the text as read, the result and the chosen row; share the
// link that plays the run again; take the result on in the next run. The
// link and the result are offered only for a run that reached its closing
// prompt (a run ended at the pause never ran its decoding).

import { nextAnswersOf, plainTextOf, resultOf, rowTextOf } from '../model/cascade.js';
import { copyText } from '../base/clipboard.js';
import { formatShareLink, parseShareLink } from '../run/share_link.js';

// The answers of the link that plays `dialogue`'s run again (dialogue.js),
// or null where it has none: before its closing prompt, or answers no link
// can carry (a name with a control character).
export function shareAnswersOf(dialogue) {
  const answers = dialogue.answers;
  return answers && parseShareLink(formatShareLink(answers))?.answers ? answers : null;
}

// Which buttons are offered: `dialogue` the run's, `passes` the passes the
// picture holds, `chosen` whether a row is chosen. Gives {copyText,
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

export class CascadeActions {
  // `elements`: the buttons {copyText, copyResult, copyRow, useResult,
  // share}; `page`: {current() the run's {run, picture}, chosenRow() the
  // panel's, later(run, use) work on the second instance, replay, say(key,
  // value), location (the document's, for the link's address)}.
  constructor(elements, page) {
    this.elements = elements;
    this.page = page;
    this.texts = null;
    const {later, replay} = page;
    const run = () => page.current().run;
    const passes = () => page.current().picture.passes;
    elements.copyText.addEventListener('click', () => later(run(), (b) => {
      this.copy(plainTextOf(b, run().dialogue.text.codes));
    }));
    elements.copyResult.addEventListener('click', () => later(run(), (b) => {
      this.copy(plainTextOf(b, resultOf(passes().at(-1))));
    }));
    elements.copyRow.addEventListener('click', () => later(run(), (b) => {
      const row = page.chosenRow();
      this.copy(rowTextOf(b, row.step ? `${row.step.label}.` : this.texts.textRow, row.codes));
    }));
    elements.share.addEventListener('click', async () => {
      const answers = shareAnswersOf(run().dialogue);
      if (!answers) return;
      const link = new URL(formatShareLink(answers), page.location.href).href;
      page.say((await copyText(link)) ? 'shared' : 'copyRefused', link);
    });
    elements.useResult.addEventListener('click', () => later(run(), (b) => {
      replay.play(nextAnswersOf(b, passes(), run().dialogue.name));
    }));
  }

  async copy(text) {
    this.page.say((await copyText(text)) ? 'copied' : 'copyRefused', text);
  }

  // Offers the buttons as the current run stands.
  show(texts = this.texts) {
    this.texts = texts;
    if (!texts) return;
    const {run, picture} = this.page.current();
    const offered = offeredActions(run?.dialogue, picture?.passes ?? [], this.page.chosenRow() !== null);
    for (const name of ['copyText', 'copyResult', 'copyRow', 'share', 'useResult']) {
      this.elements[name].disabled = !offered[name];
    }
    this.elements.useResult.textContent = offered.use === 'encode' ? texts.useEncode : texts.useDecode;
  }
}
