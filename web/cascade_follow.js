// What the picture of the cascade learns from a run as it goes (run.js's
// events): the bytes typed at the text prompt, each pass as the run begins
// it, the report's name and the prompts after the passes. Pure: it reads the
// program's own output and reads, and tells a listener.
//
//   listener.reset(run)        a new run: nothing known yet
//   listener.text(bytes)       the text prompt's answer, whole (as the program
//                              read it), once the run asks for the name
//   listener.pass(kind)        the run begins the pass 'encoding' or 'decoding'
//   listener.name(name)        the report file's name, as the run created it
//   listener.prompt(prompt)    the run waits at 'pause' or 'closing'
//   listener.ended()           the run is over
// Each is optional.

import { joined } from './bytes.js';
import { promptOf } from './status.js';

// What the program writes, as screen.js hands it over: the last line of the
// text prompt's block, and the headings of the passes.
const kTextBlockEnd = '  (hibás betű utáni karakterek mind törlődnek!)';
const kHeadings = new Map([
  [' Kódolás lépésenként: ', 'encoding'],
  [' Dekódolás lépésenként: ', 'decoding'],
]);
const kLongest = Math.max(kTextBlockEnd.length, ...[...kHeadings.keys()].map((heading) => heading.length));

export class CascadeFollower {
  // Follows the runs of `runs` (run.js's Runs, or what has its on()).
  constructor(runs, listener) {
    this.listener = listener;
    this.reset();
    runs.on('started', ({run}) => {
      this.reset();
      this.tell('reset', run);
    });
    runs.on('output', ({text, error}) => {
      if (!error) this.scan(text);
    });
    runs.on('running', ({bytes}) => {
      if (this.typing) this.typed.push(bytes);
    });
    runs.on('waiting', ({line}) => {
      const prompt = promptOf(line);
      if (prompt === 'name' && this.typing) {
        this.typing = false;
        this.tell('text', joined(this.typed));
      }
      if (prompt === 'pause' || prompt === 'closing') this.tell('prompt', prompt);
    });
    runs.on('report-opened', ({name}) => this.tell('name', name));
    runs.on('ended', ({stopped}) => {
      if (!stopped) this.tell('ended');
    });
  }

  reset() {
    this.tail = '';  // the end of the output before, where a heading may begin
    this.typing = false;  // the run reads the text
    this.typed = [];
  }

  tell(what, detail) {
    this.listener[what]?.(detail);
  }

  // The output, for the text prompt and the passes' headings, each found
  // once even when split between writes: a match must end past the tail,
  // which is shorter than any of them.
  scan(text) {
    const before = this.tail.length;
    const seen = this.tail + text;
    this.tail = seen.slice(-(kLongest - 1));
    const found = [];
    const from = (needle) => Math.max(0, before - needle.length + 1);
    let at = seen.indexOf(kTextBlockEnd, from(kTextBlockEnd));
    if (at >= 0) found.push({at, what: 'block'});
    for (const [heading, kind] of kHeadings) {
      at = seen.indexOf(heading, from(heading));
      if (at >= 0) found.push({at, what: kind});
    }
    found.sort((a, b) => a.at - b.at);
    for (const {what} of found) {
      if (what === 'block') {
        this.typing = true;
        this.typed = [];
      } else {
        this.tell('pass', what);
      }
    }
  }
}
