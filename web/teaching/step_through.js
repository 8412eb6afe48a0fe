// Step by step at a class's pace: how many of a run's steps the picture
// shows, moved on and back by a person or played at a chosen pace. Pure
// state: the page draws what onChange() says; timers are handed in. (The
// step in the page's fragment is run/share_link.js's.)

export const kPaces = [1, 2, 3, 5];  // seconds a step, the choices offered
export const kDefaultPace = 2;

export class StepThrough {
  // `onChange(state)` after every change ({shown, total, playing, pace});
  // `timers`: {setTimeout, clearTimeout}; `reducedMotion`: the visitor asks
  // for less motion (prefers-reduced-motion): the picture then jumps where
  // it would scroll smoothly.
  constructor({onChange = () => {}, timers = globalThis, reducedMotion = false} = {}) {
    this.onChange = onChange;
    this.timers = timers;
    this.reducedMotion = reducedMotion;
    this.total = 0;
    this.shown = 0;
    this.pace = kDefaultPace;
    this.timer = null;
  }

  get playing() {
    return this.timer !== null;
  }

  get state() {
    return {shown: this.shown, total: this.total, playing: this.playing, pace: this.pace};
  }

  // How a move scrolls the picture: smoothly, unless less motion is asked for.
  get scrollBehavior() {
    return this.reducedMotion ? 'auto' : 'smooth';
  }

  changed() {
    this.onChange(this.state);
  }

  // The run now has `total` steps (more come as it goes); what is shown
  // stays, within them. `shown` given: that many are shown (a link's).
  setTotal(total, shown = this.shown) {
    this.total = Math.max(0, total);
    this.shown = clamp(shown, this.total);
    this.changed();
  }

  // What is shown was moved elsewhere (the run's model): taken as it is,
  // nothing told; playing goes on from there.
  sync(shown, total) {
    this.total = Math.max(0, total);
    this.shown = clamp(shown, this.total);
  }

  go(shown) {
    const next = clamp(shown, this.total);
    if (next === this.shown) return;
    this.shown = next;
    this.changed();
  }

  next() {
    this.go(this.shown + 1);
  }

  previous() {
    this.stop();
    this.go(this.shown - 1);
  }

  start() {
    this.stop();
    this.go(0);
  }

  end() {
    this.stop();
    this.go(this.total);
  }

  // Plays on from the step shown (from the start where it shows the last),
  // a step every `pace` seconds, until the last.
  play(pace = this.pace) {
    this.stop();
    this.pace = pace;
    if (this.total === 0) return this.changed();
    if (this.shown >= this.total) this.shown = 0;
    // The next timer is set before the change is told: what draws the
    // change sees it still playing (Pause) until the last step.
    const tick = () => {
      this.shown = clamp(this.shown + 1, this.total);
      this.timer = this.shown < this.total ? this.timers.setTimeout(tick, this.pace * 1000) : null;
      this.changed();
    };
    this.timer = this.timers.setTimeout(tick, this.pace * 1000);
    this.changed();
  }

  // Stops playing; what is shown stays.
  pause() {
    if (this.stop()) this.changed();
  }

  toggle() {
    if (this.playing) this.pause();
    else this.play();
  }

  stop() {
    if (this.timer === null) return false;
    this.timers.clearTimeout(this.timer);
    this.timer = null;
    return true;
  }
}

function clamp(shown, total) {
  const n = Number.isInteger(shown) ? shown : 0;
  return Math.min(Math.max(n, 0), total);
}

// What a key pressed with the focus in the step-by-step control does:
// 'next', 'previous', 'start', 'end', 'toggle' or null (the key is not the
// control's). Modifier keys leave every key to the browser.
export function stepAction(event) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  const actions = {ArrowRight: 'next', ArrowLeft: 'previous', Home: 'start', End: 'end', p: 'toggle', P: 'toggle'};
  return actions[event.key] ?? null;
}

// The move a presenter's remote asks of the projector view by `event` (a
// keydown anywhere on the page), `where` the focus is: 'terminal', 'field'
// (a control or a table with keys of its own) or 'page' (nothing focused).
// PageDown and PageUp, what a remote sends, a step on and back wherever the
// focus is (the terminal has no use for them); the arrow keys, B or "." for
// a blank screen, and R or Enter to reveal the results hidden, only where
// nothing else takes keys. 'next', 'previous', 'blank', 'reveal' or null.
export function remoteAction(event, where) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  const anywhere = {PageDown: 'next', PageUp: 'previous'};
  const unfocused = {ArrowRight: 'next', ArrowDown: 'next', ArrowLeft: 'previous', ArrowUp: 'previous', b: 'blank',
                     B: 'blank', '.': 'blank', r: 'reveal', R: 'reveal', Enter: 'reveal'};
  return anywhere[event.key] ?? (where === 'page' ? unfocused[event.key] ?? null : null);
}
