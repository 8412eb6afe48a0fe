// What the page's addons and view stand on in node: runs as run/runs.js has
// them (a run's events, its dialogue from the program's notices, its two
// lifetimes), the run models over them with a stand-in binding already
// loaded (teaching_fakes.mjs's abc), a window with an address and a
// history, a screen whose waits the test lets go, and the page object
// main.js hands every addon.

import { Dialogue } from '../../web/run/dialogue.js';
import { Events } from '../../web/base/events.js';
import { Lifetime } from '../../web/base/lifetime.js';
import { RunModels } from '../../web/model/run_models.js';
import { Texts } from '../../web/page/texts.js';
import { Settings } from '../../web/page/settings.js';
import { standInBinding } from './teaching_fakes.mjs';

export class FakeRuns {
  constructor() {
    this.events = new Events((error) => {
      throw error;
    });
    this.count = 0;
    this.current = null;
  }

  on(type, listener) {
    return this.events.on(type, listener);
  }

  emit(type, detail) {
    this.events.emit(type, detail);
  }

  start() {
    if (this.current?.live) this.end({stopped: true});
    this.current?.lifetime.end();
    this.count += 1;
    const lifetime = new Lifetime();
    const run = {number: this.count, lifetime, program: lifetime.child(), dialogue: new Dialogue(), state: 'loading',
                 status: null, signal: 0, failure: null, stopped: false, linesRead: 0, report: null,
                 get live() {
                   return this.state !== 'ended';
                 }};
    this.current = run;
    this.emit('started', {run});
    return run;
  }

  notice(notice) {
    const run = this.current;
    this.emit('notice', {run, notice: run.dialogue.take(notice)});
  }

  // The program waits for `answer`: its awaiting notice, then the read.
  wait(answer) {
    const run = this.current;
    this.notice({type: 'awaiting', answer});
    run.state = 'waiting';
    this.emit('waiting', {run, answer, line: 0});
  }

  // The read answered with `text`.
  read(text) {
    const run = this.current;
    const bytes = new TextEncoder().encode(text);
    run.state = 'running';
    run.linesRead += 1;
    run.dialogue.read(bytes);
    this.emit('running', {run, bytes});
  }

  named(name) {
    this.current.dialogue.named(name);
    this.emit('report-opened', {run: this.current, name});
  }

  reportClosed(name, bytes, complete = true) {
    this.emit('report-closed', {run: this.current, name, bytes, complete});
  }

  end({status = 0, signal = 0, failure = null, stopped = false} = {}) {
    const run = this.current;
    if (!run.live) return;
    Object.assign(run, {state: 'ended', status: stopped ? null : status, signal, failure, stopped});
    run.program.end();
    this.emit('ended', {run, status: run.status, signal, failure, stopped});
  }
}

// abc's text notice, as the program sends it.
export const kAbcText = {type: 'text', codes: [1, 3, 4], letters: 'abc', end: 'lineEnd', stop: null};

// A whole run typed (on the run started last where `start` is false: a
// link's): `mode` (1..3), abc, the report `name`, each prompt answered, up
// to its closing prompt (not answered: `close()` ends it).
export function typedRun(runs, {mode = 3, name = 'r.txt', closing = true, start = true} = {}) {
  if (start) runs.start();
  runs.wait('menu');
  runs.read(`${mode}\n`);
  runs.notice({type: 'mode', mode});
  runs.wait('text');
  runs.read('abc\n');
  runs.notice(kAbcText);
  runs.wait('name');
  runs.read(`${name}\n`);
  runs.named(name);
  const kinds = mode === 3 ? ['encoding', 'decoding'] : [mode === 1 ? 'encoding' : 'decoding'];
  kinds.forEach((pass, i) => {
    runs.notice({type: 'pass-begins', pass});
    runs.notice({type: 'pass-ends', pass, heading: 10 + 5 * i, steps: [11 + 5 * i, 12 + 5 * i, 13 + 5 * i]});
    if (i + 1 < kinds.length) {
      runs.wait('pause');
      runs.read('\n');
    }
  });
  if (closing) runs.wait('closing');
  return runs.current;
}

// The run at its closing prompt answered, and ended as the program ends it.
export function close(runs) {
  runs.read('\n');
  runs.notice({type: 'ended', how: 'completed'});
  runs.end({status: 0});
}

// A window at `hash`, under /p/?q=1: its address as location has it, its
// history's replaceState() noted, its events dispatched by the test, and
// confirm() answered `confirms` (noted in `asked`).
export function fakeWindow(hash = '') {
  const listeners = new Map();
  const window = {
    location: {pathname: '/p/', search: '?q=1', hash},
    replaced: [],
    asked: [],
    confirms: true,
    history: {
      state: null,
      replaceState(state, title, url) {
        this.state = state;
        if (url === undefined) return;
        window.replaced.push(url);
        const at = url.indexOf('#');
        window.location.hash = at < 0 ? '' : url.slice(at);
      },
    },
    addEventListener(type, listener, options = {}) {
      if (!listeners.has(type)) listeners.set(type, new Set());
      listeners.get(type).add(listener);
      // As a browser does: a listener given a signal goes once it aborts.
      options.signal?.addEventListener('abort', () => listeners.get(type).delete(listener));
    },
    removeEventListener(type, listener) {
      listeners.get(type)?.delete(listener);
    },
    listening: (type) => listeners.get(type)?.size ?? 0,
    dispatch(type, event = {}) {
      for (const listener of [...(listeners.get(type) ?? [])]) listener({type, ...event});
    },
    confirm(text) {
      window.asked.push(text);
      return window.confirms;
    },
    // A link opened in this tab: a new history entry at `fragment`, then hashchange.
    open(fragment) {
      window.history.state = null;
      window.location.hash = fragment;
      window.dispatch('hashchange');
    },
  };
  return window;
}

// A screen whose shown() and drawn() wait until the test lets them go
// (`screen.show()`), as the terminal draws what the run wrote.
export function fakeScreen() {
  const waits = [];
  const wait = () => new Promise((resolve) => waits.push(resolve));
  return {
    transcript: '',
    shown: wait,
    drawn: wait,
    waiting: () => waits.length,
    // Lets every wait so far go, and the Promise callbacks after them run.
    async show() {
      for (let round = 0; round < 4; ++round) {
        for (const resolve of waits.splice(0)) resolve();
        await new Promise((resolve) => setImmediate(resolve));
      }
    },
  };
}

// The page main.js hands an addon, over fakes: its view notes what is said
// and offered; `elements(id)` gives each id one element made by `make`.
export function fakePage({window = fakeWindow(), make = () => ({}), losesWork = false} = {}) {
  const runs = new FakeRuns();
  const loader = {binding: standInBinding, load: () => Promise.resolve(standInBinding)};
  const models = new RunModels({runs, loader, quiet: (run, load) => load(), report: (error) => {
    throw error;
  }});
  const made = new Map();
  const view = {
    said: [], offers: [], guards: new Set(), losesWorkNow: losesWork,
    say(key, value = null, where = 'cascade', then = undefined) {
      this.said.push([key, value, where, then]);
    },
    offer(run, element) {
      this.offers.push([run, element]);
    },
    guard(losesWork) {
      this.guards.add(losesWork);
      return () => this.guards.delete(losesWork);
    },
    losesWork() {
      return this.losesWorkNow || [...this.guards].some((guard) => guard());
    },
  };
  const played = [];
  const replay = {
    play(answers) {
      played.push(answers);
      return runs.start();
    },
  };
  return {
    document: {}, window, runs, models, screen: fakeScreen(), terminal: null, replay, played, texts: new Texts('en'),
    view, probe: {}, settings: new Settings(),
    elements: (id) => {
      if (!made.has(id)) made.set(id, make(id));
      return made.get(id);
    },
  };
}
