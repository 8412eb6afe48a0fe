// The box's results on the page: the letters read, the text with the
// character that ended it marked where it stands (the visitor's text only
// as text, isolated in a <bdi>), why it ended, both results, and which
// actions can be taken. The elements are the box's own (index.html).

import { kMost } from './reading.js';

export class BoxView {
  // `elements`: {count, stop, marked, why, lower, encoded, decoded,
  // copyEncoded, copyDecoded, report}: the box's elements.
  constructor(document, elements) {
    this.document = document;
    this.elements = elements;
  }

  // Shows `reading` (reading.js's BoxReading) in `texts`; `failed`: the
  // program could not be loaded.
  render(texts, reading, failed = false) {
    const {elements} = this;
    const answered = reading.answer !== null;
    elements.count.textContent = answered ? texts.boxCount(reading.letters, kMost)
      : failed ? texts.boxFailed : texts.boxLoading;
    elements.encoded.textContent = reading.encoded;
    elements.decoded.textContent = reading.decoded;
    for (const button of [elements.copyEncoded, elements.copyDecoded, elements.report]) button.disabled = !answered;
    this.showStop(texts, reading);
  }

  showStop(texts, reading) {
    const {elements, document} = this;
    const parts = reading.parts();
    elements.stop.hidden = parts === null;
    elements.lower.hidden = reading.stop?.why !== 'capital';
    if (parts === null) {
      elements.marked.replaceChildren();
      elements.why.textContent = '';
      return;
    }
    const [before, character, after] = parts;
    const isolated = document.createElement('bdi');
    const mark = document.createElement('mark');
    mark.textContent = character;
    isolated.append(before, mark, after);
    elements.marked.replaceChildren(isolated);
    elements.why.textContent = `${texts.boxStopped(reading.stop.at)} ${texts.boxWhy[reading.stop.why]}`;
  }
}
