// What a run has shown so far, from the program's own notices
// (protocol.js's notice()) and the lines its reads were given:
// which answer it waits for, the mode, the text as read and the report's
// name (the passes are the model's, web/model/). Pure: the
// status, the replay, the picture and the share link all read it, and none
// of them reads the program's text.

import { joined } from '../base/bytes.js';

const lineEnd = /\r?\n$/;

export class Dialogue {
  constructor() {
    this.awaiting = null;  // 'menu', 'text', 'name', 'pause', 'closing': the answer asked for last
    this.mode = null;  // 1, 2, 3 once chosen
    this.typed = [];  // the bytes given to the reads of the text
    this.text = null;  // textOf()'s, once read
    this.name = null;  // the report's name, as the run created it
    this.reachedClosing = false;  // the closing prompt was asked
  }

  // Takes one notice in; gives it back.
  take(notice) {
    switch (notice.type) {
      case 'awaiting':
        this.awaiting = notice.answer;
        if (notice.answer === 'closing') this.reachedClosing = true;
        break;
      case 'mode':
        this.mode = notice.mode;
        break;
      case 'text':
        this.text = textOf(notice, joined(this.typed));
        break;
      default:
        break;
    }
    return notice;
  }

  // A read was given `bytes`: kept where they are the text's.
  read(bytes) {
    if (this.awaiting === 'text' && this.text === null) this.typed.push(bytes);
  }

  // The run created its report under `name`.
  named(name) {
    this.name = name;
  }

  // The answers that play this run again ({mode, text, name}: the text as
  // the run read it, the name as it created the report), once it reached
  // its closing prompt; else null.
  get answers() {
    if (!this.reachedClosing || this.mode === null || this.text === null || this.name === null) return null;
    return {mode: this.mode, text: this.text.letters, name: this.name};
  }
}

// The text of a text notice ({codes, letters, end, stop}) and the line it
// was read from (`bytes`, UTF-8, as the reads were given it): {codes,
// letters, end, line, stop}. `line` is what was typed, without its line
// end; `stop`, where a character other than the line end ended the text, is
// the notice's {character, at} (the program's words: that character and its
// place on the line) with `why` (the notice's end) and the line cut there:
// `kept` what was typed before it, `dropped` what was dropped from it on.
export function textOf(notice, bytes) {
  const codes = Array.from(notice.codes);
  const line = new TextDecoder('utf-8').decode(bytes).replace(lineEnd, '');
  let stop = null;
  if (notice.stop) {
    const {character, at} = notice.stop;
    const characters = Array.from(line);
    stop = {why: notice.end, character, at, kept: characters.slice(0, at).join(''), dropped: characters.slice(at).join('')};
  }
  return {codes, letters: notice.letters, end: notice.end, line, stop};
}
