// A run played from its answers (a shared link, or "use the result"): each
// answer typed into the terminal as a person types it, a key at a time and
// visibly, once the program waits at its prompt, and Enter at the pause and
// the closing prompt. Whatever an answer holds goes in as keys of text.

import { promptOf } from './status.js';

// A key every so often; a long answer faster, so that it takes at most
// about a second and a half.
const kKeyDelay = 25;
const kLongest = 1500;

export class Replay {
  // Plays on `runs` (run.js's Runs).
  constructor(runs) {
    this.runs = runs;
    this.playing = null;  // {run, script, timer}
    runs.on('waiting', ({run, line}) => this.waiting(run, line));
    runs.on('started', ({run}) => {
      if (this.playing && this.playing.run !== run) this.cancel();
    });
    runs.on('ended', ({run}) => {
      if (this.playing?.run === run) this.cancel();
    });
  }

  // Starts a run and types `answers` ({mode, text, name}) into it; gives the run.
  play({mode, text, name}) {
    this.cancel();
    const script = [['menu', `${mode}`], ['text', text], ['name', name]];
    if (mode === 3) script.push(['pause', '']);
    script.push(['closing', '']);
    // Playing once its run has started: the start stops the run before.
    const playing = {run: this.runs.start(), script, timer: null};
    this.playing = playing;
    return playing.run;
  }

  get active() {
    return this.playing !== null;
  }

  cancel() {
    if (this.playing) clearTimeout(this.playing.timer);
    this.playing = null;
  }

  waiting(run, line) {
    const playing = this.playing;
    if (!playing || playing.run !== run || playing.timer !== null) return;
    const [prompt, answer] = playing.script[0];
    // The text is asked for below an empty line, which the status calls so.
    if (promptOf(line) !== prompt) return;
    playing.script.shift();
    const keys = [...Array.from(answer), '\r'];
    const delay = Math.min(kKeyDelay, kLongest / keys.length);
    const next = () => {
      if (this.playing !== playing) return;
      this.runs.input(keys.shift());
      if (keys.length > 0) {
        playing.timer = setTimeout(next, delay);
      } else {
        playing.timer = null;
        if (playing.script.length === 0) this.playing = null;
      }
    };
    playing.timer = setTimeout(next, delay);
  }
}
