// One text of the box as the program read it: what the field held, the
// program's answer (binding.box(): its codes, both passes, the stop) and
// the letters of the results as the console shows them. Pure: the reading
// and the cipher are the program's, the letters its glyphs.

import { kMaxLetters } from '../run/protocol.js';

export class BoxReading {
  // `text`: the field's value; `binding`: model/binding.js's
  // ProgramBinding, or null while it loads (the reading then has no
  // answer). Throws what the binding throws.
  constructor(text, binding) {
    this.text = text;
    this.answer = binding ? binding.box(text) : null;
    const letters = (codes) => codes.map((code) => binding.glyph(code)).join('');
    this.encoded = this.answer ? letters(this.answer.encoded) : '';
    this.decoded = this.answer ? letters(this.answer.decoded) : '';
    this.read = this.answer ? this.asRead(letters(this.answer.codes)) : null;
  }

  // The text as read, as a console run's model holds it (dialogue.js's
  // textOf()): {codes, letters, end, line, stop: null | {why, character,
  // at, kept, dropped}}, `line` the field's text; for the run's model of
  // the box's text (model/run_models.js's ofText()).
  asRead(letters) {
    const parts = this.parts();
    const stop = parts && {why: this.stop.why, character: parts[1], at: this.stop.at, kept: parts[0],
                           dropped: parts[1] + parts[2]};
    const end = !stop ? 'lineEnd' : stop.why === 'full' ? 'full' : 'notALetter';
    return {codes: this.answer.codes, letters, end, line: this.text, stop};
  }

  get stop() {
    return this.answer?.stop ?? null;
  }

  get letters() {
    return this.answer ? this.answer.codes.length : 0;
  }

  // The field's text around its stop: [before, the character, after], the
  // character as the field holds it (a broken one, which the program reads
  // as U+FFFD, too); null where the text has no stop.
  parts() {
    const stop = this.stop;
    if (!stop) return null;
    const before = this.text.slice(0, stop.utf16);
    const character = Array.from(this.text.slice(stop.utf16))[0] ?? stop.character;
    return [before, character, this.text.slice(stop.utf16 + character.length)];
  }

  // What the politely announced region says of it, in `texts`.
  announcement(texts) {
    if (!this.answer) return '';
    const results = this.letters === 0 ? texts.boxAnnounceEmpty : texts.boxAnnounce(this.encoded, this.decoded);
    return this.stop ? `${results} ${texts.boxStopped(this.stop.at)} ${texts.boxWhy[this.stop.why]}` : results;
  }
}

export const kMost = kMaxLetters;
