// What the picture of the cascade does as a run's notices come in (pure):
// the text as read shown, either pass made ahead while the name is typed,
// each pass the run begins added from the codes the one before left (or
// the text), the decoding pass made ahead at the pause, and the rows asked
// for at the pause and the closing prompt. The passes come from the
// program's own cipher (a CascadeBinding, or a stand-in); `panel` is
// cascade_panel.js's CascadePanel, or what has its showText(), prepare(),
// addPass() and build().

import { passAmong, passOf, resultOf } from '../model/cascade.js';

export class CascadePicture {
  constructor(panel) {
    this.panel = panel;
    this.passes = [];  // the passes the run has begun, in order
    this.ahead = [];  // passes made ahead of the run
  }

  prepare(pass) {
    this.ahead.push(pass);
    this.panel.prepare(pass);
  }

  // Takes `notice` (terminal_protocol.js's) of the run whose dialogue is
  // `dialogue` (dialogue.js's, the notice taken in), with `binding` at hand.
  // Gives true where the rows are to be made once the terminal shows what
  // the run wrote (the pause, the closing prompt).
  take(notice, dialogue, binding) {
    if (notice.type === 'text') {
      this.panel.showText(dialogue.text, (code) => binding.glyph(code));
      // Either pass may come next: each is made ahead while the name is typed.
      this.prepare(passOf(binding, 'encoding', dialogue.text.codes));
      this.prepare(passOf(binding, 'decoding', dialogue.text.codes));
    } else if (notice.type === 'pass-begins' && dialogue.text) {
      const start = this.passes.length > 0 ? resultOf(this.passes.at(-1)) : dialogue.text.codes;
      const pass = passAmong(this.ahead, notice.pass, start) ?? passOf(binding, notice.pass, start);
      this.passes.push(pass);
      this.panel.addPass(pass);
    } else if (notice.type === 'awaiting' && (notice.answer === 'pause' || notice.answer === 'closing')) {
      // The pause comes between the passes: the decoding pass is made ahead.
      if (notice.answer === 'pause' && this.passes.length === 1) {
        this.prepare(passOf(binding, 'decoding', resultOf(this.passes[0])));
      }
      return true;
    }
    return false;
  }
}
