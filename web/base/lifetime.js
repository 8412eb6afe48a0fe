// What something started for a while (a run, a replay) holds, released
// together when it ends, as xterm.js's addons keep their disposables: every
// listener, timer, frame, idle callback, object URL and Promise it waits on
// is taken through its Lifetime, and none of them acts once it has ended.
//
//   const lifetime = new Lifetime();
//   lifetime.timeout(() => ..., 100);
//   lifetime.then(screen.shown()).then(() => ...);  // never, once ended
//   lifetime.end();  // clears, cancels, revokes and removes all of it
//
// Pure apart from the browser's own timers and URL; node has all it uses but
// requestIdleCallback and requestAnimationFrame, for which it waits a turn.

const never = new Promise(() => {});

// requestIdleCallback where the browser has it (Safari has not), else a
// timer; gives a function that cancels it. `callback(deadline)` gets
// timeRemaining() either way.
export function idleCallback(callback, timeout = 50) {
  if (globalThis.requestIdleCallback) {
    const id = globalThis.requestIdleCallback(callback, {timeout});
    return () => globalThis.cancelIdleCallback(id);
  }
  const id = setTimeout(() => callback({timeRemaining: () => 8, didTimeout: false}), 0);
  return () => clearTimeout(id);
}

function animationFrame(callback) {
  if (globalThis.requestAnimationFrame) {
    const id = globalThis.requestAnimationFrame(callback);
    return () => globalThis.cancelAnimationFrame(id);
  }
  const id = setTimeout(callback, 16);
  return () => clearTimeout(id);
}

export class Lifetime {
  // `report(error)`: where a release that throws is told (the console).
  constructor(report = (error) => console.error(error)) {
    this.controller = new AbortController();
    this.disposables = new Set();
    this.report = report;
  }

  // An AbortSignal that aborts as the lifetime ends, for addEventListener
  // and fetch.
  get signal() {
    return this.controller.signal;
  }

  get ended() {
    return this.controller.signal.aborted;
  }

  // Calls `dispose()` as the lifetime ends (at once if it has); gives a
  // function that calls it now instead, once.
  add(dispose) {
    if (this.ended) {
      this.release(dispose);
      return () => {};
    }
    const once = () => {
      if (!this.disposables.delete(once)) return;
      this.release(dispose);
    };
    this.disposables.add(once);
    return once;
  }

  release(dispose) {
    try {
      dispose();
    } catch (error) {
      this.report(error);
    }
  }

  // `listener` on `target` while the lifetime lasts.
  listen(target, type, listener, options = {}) {
    if (this.ended) return;
    target.addEventListener(type, listener, {...options, signal: this.signal});
  }

  // A function that calls `use` while the lifetime lasts, and does nothing
  // after.
  bind(use) {
    return (...args) => (this.ended ? undefined : use(...args));
  }

  // setTimeout, cleared as the lifetime ends; gives a function that clears
  // it now.
  timeout(callback, ms) {
    let clear = () => {};
    const id = setTimeout(() => {
      clear();
      callback();
    }, ms);
    clear = this.add(() => clearTimeout(id));
    return clear;
  }

  // The next animation frame, likewise.
  frame(callback) {
    let cancel = () => {};
    const stop = animationFrame((time) => {
      cancel();
      callback(time);
    });
    cancel = this.add(stop);
    return cancel;
  }

  // Idle time (idleCallback()), likewise.
  idle(callback, timeout) {
    let cancel = () => {};
    const stop = idleCallback((deadline) => {
      cancel();
      callback(deadline);
    }, timeout);
    cancel = this.add(stop);
    return cancel;
  }

  // An object URL of `blob`, revoked as the lifetime ends.
  objectUrl(blob) {
    const url = URL.createObjectURL(blob);
    this.add(() => URL.revokeObjectURL(url));
    return url;
  }

  // A Promise that settles as `promise` does while the lifetime lasts, and
  // never once it has ended: what waits on it is let go with the lifetime.
  then(promise) {
    return Promise.resolve(promise).then(
      (value) => (this.ended ? never : value),
      (error) => (this.ended ? never : Promise.reject(error)));
  }

  // A Lifetime that ends with this one, or on its own before.
  child() {
    const child = new Lifetime(this.report);
    const dispose = this.add(() => child.end());
    child.add(dispose);
    return child;
  }

  // Releases everything, each apart: one that throws is reported and the
  // others still go. Once only.
  end() {
    if (this.ended) return;
    this.controller.abort();
    for (const dispose of [...this.disposables]) dispose();
    this.disposables.clear();
  }
}
