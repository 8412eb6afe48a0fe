// What the page shows of the run around the terminal, in the language
// shown: the status line, what the program waits for (on <body
// data-waiting-for>, for the layout), the short messages (messages.js),
// what a screen reader is told, and where the focus goes at the run's end
// (the report's offer where an addon made one, else Run again). The view
// is handed its elements; no other module looks them up.
//
// What belongs to one run (what it wrote to standard error, the prompt it
// waits at, the offer) lives in a RunView released with the run's lifetime;
// the view itself holds only what lasts as long as the page.

import { Messages } from './messages.js';
import { openPrompt } from '../terminal/open_prompt.js';
import { statusOf } from './status.js';
import { glossAt, glossOf } from './glosses.js';

class RunView {
  constructor(run) {
    this.run = run;
    this.errors = '';  // what the run wrote to standard error
    this.prompt = '';  // the paragraph of the prompt the run waits at
    this.offer = null;  // the element the focus goes to at the run's end
    this.clearRunning = () => {};  // the wait before "Running" is said, for the read answered last
  }
}

export class PageView {
  // `elements`: {status, gloss (optional), announce, again, messages:
  // {where: element}};
  // `runs`, `screen`, `terminal` (xterm.js's), `texts` (texts.js's Texts).
  constructor({document, elements, runs, screen, terminal, texts, fromFile = false}) {
    this.document = document;
    this.elements = elements;
    this.runs = runs;
    this.screen = screen;
    this.terminal = terminal;
    this.texts = texts;
    this.messages = new Messages(elements.messages, {fromFile});
    this.current = null;  // the current run's RunView
    this.guards = new Set();  // functions that tell whether leaving loses work
    texts.on('language', () => this.render());
    this.follow(runs);
    this.render();
  }

  follow(runs) {
    runs.on('started', ({run}) => {
      this.current = new RunView(run);
      run.lifetime.add(() => {
        if (this.current?.run === run) this.current = null;
      });
      this.waitingFor(null);
      this.say(null, null, 'link');
      this.showStatus();
    });
    runs.on('output', ({run, text, error}) => {
      if (error && this.current?.run === run) this.current.errors += text;
    });
    runs.on('waiting', ({run, answer}) => {
      const view = this.current;
      view.clearRunning();
      view.prompt = openPrompt(this.screen.transcript.slice(-4096));  // a prompt's paragraph is short
      this.afterShown(run, () => {
        this.waitingFor(answer);
        this.showStatus();
      });
    });
    // "Running" only where the program takes long enough to see it, after
    // the read it answered last.
    runs.on('running', ({run}) => {
      this.waitingFor(null);
      const view = this.current;
      if (view?.run !== run) return;
      view.clearRunning();
      view.clearRunning = run.program.timeout(() => {
        if (run.state === 'running') this.showStatus();
      }, 100);
    });
    runs.on('ended', ({run, stopped}) => {
      this.waitingFor(null);
      if (stopped) return;
      this.afterShown(run, () => {
        this.showStatus();
        this.focusNext();
      });
    });
  }

  // What the page shows of the run beside the terminal changes once the
  // terminal has taken in what the run wrote: a page laid out anew before
  // that would hold the prompt back.
  afterShown(run, show) {
    run.lifetime.then(this.screen.shown()).then(show);
  }

  // What the program waits for now, as its notices tell it ('menu', 'text',
  // 'name', 'pause', 'closing'), null while it runs, loads or has ended.
  waitingFor(answer) {
    this.document.body.dataset.waitingFor = answer ?? '';
  }

  showStatus() {
    const {text, failed} = statusOf(this.texts.current, this.runs.current, this.current?.errors ?? '');
    this.elements.status.textContent = text;
    this.elements.status.classList.toggle('failed', failed);
    const gloss = this.elements.gloss;
    if (!gloss) return;
    const said = glossOf(this.texts.current, this.runs.current);
    // Until the first gloss comes (the menu's, at the page's first prompt),
    // the menu's keeps its room, unseen: its coming then moves nothing.
    const reserved = gloss.classList.contains('reserved');
    if (reserved && said === '') {
      gloss.textContent = glossAt(this.texts.current, 'menu');
      return;
    }
    gloss.classList.remove('reserved');
    if (gloss.textContent !== said) gloss.textContent = said;
    gloss.hidden = said === '';
  }

  // The focus moves on at the run's end to what comes next: the offer made
  // for `run` (offer()), else a new run; only where the visitor left it on
  // the terminal or nowhere.
  focusNext() {
    const active = this.document.activeElement;
    if (active !== null && active !== this.document.body && !this.terminal.element?.contains(active)) return;
    (this.current?.offer ?? this.elements.again).focus();
  }

  // `element` is where the focus goes at `run`'s end (the report's offer),
  // while the run lasts.
  offer(run, element) {
    if (this.current?.run === run) this.current.offer = element;
  }

  // Says texts[key] (of `value`) at `where` ('cascade', 'link'), in the
  // language shown, again at each switch; a null key clears it.
  say(key, value = null, where = 'cascade', then = undefined) {
    this.messages.say(key, value, where, then);
  }

  // Tells a screen reader `text` now, even where it was the last thing told.
  announce(text) {
    const region = this.elements.announce;
    region.textContent = '';
    setTimeout(() => {
      region.textContent = text;
    }, 50);
  }

  // What a screen reader is told as its mode is turned on: the prompt the
  // run waits at, else the status.
  announceWhere() {
    const view = this.current;
    this.announce(view?.run.state === 'waiting' && view.prompt ? view.prompt : this.elements.status.textContent);
  }

  // `losesWork()` tells whether leaving the page now loses work (an addon's
  // say); gives a function that ends that.
  guard(losesWork) {
    this.guards.add(losesWork);
    return () => this.guards.delete(losesWork);
  }

  losesWork() {
    return [...this.guards].some((losesWork) => losesWork());
  }

  render() {
    this.messages.render(this.texts.current);
    this.showStatus();
  }
}
