// A run played from its answers (a shared link, or "use the result"): each
// answer typed into the terminal as a person types it, a key at a time and
// visibly, once the program waits for it (its notices say which answer a
// read is for), and Enter at the pause and the closing prompt. Whatever an
// answer holds goes in as keys of text. The typing is the run's: its timers
// go with the run's lifetime.

// A key every so often; a long answer faster, so that it takes at most
// about a second and a half.
export const kKeyDelay = 25;
export const kLongest = 1500;

// The delay between the keys of an answer of `count` keys (its Enter included).
export function keyDelay(count) {
  return Math.min(kKeyDelay, kLongest / count);
}

// What is typed, in order: [answer, keys] for each read the run asks for.
export function scriptOf({mode, text, name}) {
  const script = [['menu', `${mode}`], ['text', text], ['name', name]];
  if (mode === 3) script.push(['pause', '']);
  script.push(['closing', '']);
  return script;
}

export class Replay {
  // Plays on `runs` (run.js's Runs).
  constructor(runs) {
    this.runs = runs;
    this.playing = null;  // {run, script, typing}
    runs.on('waiting', ({run, answer}) => this.waiting(run, answer));
  }

  // Starts a run and types `answers` ({mode, text, name}) into it; gives the run.
  play(answers) {
    const run = this.runs.start();
    const playing = {run, script: scriptOf(answers), typing: false};
    this.playing = playing;
    run.lifetime.add(() => {
      if (this.playing === playing) this.playing = null;
    });
    return run;
  }

  // Whether a run is being played (until its last answer is typed, or it ends).
  get active() {
    return this.playing !== null && !this.playing.run.program.ended;
  }

  // Only the run played waits while it plays: another's start ended its lifetime.
  waiting(run, answer) {
    const playing = this.playing;
    if (!playing || playing.typing || playing.script.length === 0) return;
    const [wanted, text] = playing.script[0];
    if (answer !== wanted) return;
    playing.script.shift();
    playing.typing = true;
    const keys = [...Array.from(text), '\r'];
    const delay = keyDelay(keys.length);
    const next = () => {
      this.runs.input(keys.shift());
      if (keys.length > 0) {
        run.program.timeout(next, delay);
      } else {
        playing.typing = false;
        if (playing.script.length === 0 && this.playing === playing) this.playing = null;
      }
    };
    run.program.timeout(next, delay);
  }
}
