// A run played from its answers (a shared link, or "use the result"): at
// each read the program says it waits for (its 'awaiting' notice: run.
// dialogue.awaiting), the answer for that kind of read is typed into the
// terminal as a person types it, a key at a time and visibly: the mode at
// the menu, the text, the report's name, Enter at the pause and at the
// closing prompt. Each kind is answered once: a read asked for again (the
// menu after a number out of range, the name after an empty line) is the
// visitor's, and the replay ends there. Whatever an answer holds goes in as
// keys of text. The typing is the run's: its timers go with the run's
// lifetime.

// A key every so often; a long answer faster, so that it takes at most
// about a second and a half.
export const kKeyDelay = 25;
export const kLongest = 1500;

// The delay between the keys of an answer of `count` keys (its Enter included).
export function keyDelay(count) {
  return Math.min(kKeyDelay, kLongest / count);
}

// What each kind of read is answered with, from the answers {mode, text, name}.
const kAnswerOf = {
  menu: ({mode}) => `${mode}`,
  text: ({text}) => text,
  name: ({name}) => name,
  pause: () => '',
  closing: () => '',
};

// The keys that answer a read of `kind` (an 'awaiting' notice's answer) from
// `answers`, its Enter included; null for a kind no answer is for.
export function keysFor(answers, kind) {
  const answer = Object.hasOwn(kAnswerOf, kind) ? kAnswerOf[kind](answers) : null;
  return answer === null ? null : [...Array.from(answer), '\r'];
}

export class Replay {
  // Plays on `runs` (runs.js's Runs).
  constructor(runs) {
    this.runs = runs;
    this.playing = null;  // {run, answers, answered: Set of kinds, typing}
    runs.on('waiting', ({run, answer}) => this.waiting(run, answer));
  }

  // Starts a run and types `answers` ({mode, text, name}) into it; gives the run.
  play(answers) {
    const run = this.runs.start();
    const playing = {run, answers, answered: new Set(), typing: false};
    this.playing = playing;
    run.lifetime.add(() => this.done(playing));
    return run;
  }

  // Whether a run is being played (until its last answer is typed, or it ends).
  get active() {
    return this.playing !== null && !this.playing.run.program.ended;
  }

  done(playing) {
    if (this.playing === playing) this.playing = null;
  }

  // Only the run played waits while it plays: another's start ended its lifetime.
  waiting(run, kind) {
    const playing = this.playing;
    if (!playing || playing.run !== run || playing.typing) return;
    const keys = playing.answered.has(kind) ? null : keysFor(playing.answers, kind);
    if (keys === null) {
      this.done(playing);  // the visitor's from here
      return;
    }
    playing.answered.add(kind);
    playing.typing = true;
    const delay = keyDelay(keys.length);
    const next = () => {
      this.runs.input(keys.shift());
      if (keys.length > 0) {
        run.program.timeout(next, delay);
        return;
      }
      playing.typing = false;
      if (kind === 'closing') this.done(playing);
    };
    run.program.timeout(next, delay);
  }
}
