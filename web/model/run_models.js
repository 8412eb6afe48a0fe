// The page's models of its runs: a RunModel (run_model.js) for each run
// as it starts, fed by that run's notices, and the one binding to the
// program's second instance, loaded once the run's wait leaves the page
// time and tried again at its next wait after a failure. Beside them, a
// model of a text that no console run shows (the box's, ofText()), and
// which model is on view: the console run's, or such a text's (show()).
//
//   models.onView((model, lifetime) => ...);  // a model comes on view, for `lifetime`
//   const model = models.ofText(text, {lifetime, binding});
//   models.show(model);  // on view: the picture, the teaching section, Your turn picture it
//   models.show();  // the console run's again

import { Events } from '../base/events.js';
import { RunModel } from './run_model.js';

// The "run" of a text that no console run shows: it never runs (it has
// ended, and not been stopped, from its start), it wrote no console line,
// and its dialogue holds the text and nothing a link or a next run could
// play. `lifetime`: what the model goes with.
export class TextRun {
  constructor(lifetime, text, mode) {
    this.lifetime = lifetime;
    this.state = 'ended';
    this.stopped = false;
    this.dialogue = {awaiting: null, mode, text, name: null, reachedClosing: false, answers: null};
    this.console = false;  // no dialogue on the console: nothing of it to share or to take on
  }
}

export class RunModels {
  // `runs`: run/runs.js's Runs; `loader`: binding.js's BindingLoader;
  // `quiet(run, load)`: calls `load()` once the run's wait leaves the page
  // time (its prompt drawn, in idle time), for the run's lifetime.
  constructor({runs, loader, quiet = (run, load) => run.lifetime.idle(load), report = (error) => console.error(error)}) {
    this.runs = runs;
    this.loader = loader;
    this.quiet = quiet;
    this.report = report;
    this.events = new Events(report);
    this.current = null;  // the console run's model
    this.viewed = null;  // the model on view
    this.view = null;  // its lifetime on view: until another comes on view, or it goes
    this.console = true;  // the console run's model is the one on view
    runs.on('started', ({run}) => this.started(run));
    runs.on('notice', ({run, notice}) => {
      if (run === this.current?.run) this.current.take(notice);
    });
    runs.on('waiting', ({run}) => this.load(run));
    runs.on('ended', ({run, stopped}) => {
      if (!stopped) this.load(run);
    });
  }

  // `listener(model)` at each run's start, before any of its notices;
  // gives a function that ends that.
  onRun(listener) {
    return this.events.on('run', listener);
  }

  // `listener(model, lifetime)` each time a model comes on view: what it
  // pictures of the model goes with `lifetime`, which ends once another
  // comes on view (or the model goes). A model that holds a text already
  // (one back on view, or a text's) is restated: its state told again as
  // events, marked `restated`. Gives a function that ends that.
  onView(listener) {
    return this.events.on('view', ({model, lifetime}) => listener(model, lifetime));
  }

  started(run) {
    const model = new RunModel(run, this.report);
    this.current = model;
    if (this.loader.binding) model.binding = this.loader.binding;
    this.events.emit('run', model);
    if (this.console) this.show(model);
  }

  // Puts `model` on view (by default the console run's, which the next run's
  // model then follows); nothing where it is already. Never throws.
  show(model = this.current) {
    this.console = model === this.current;
    if (model === this.viewed && this.view && !this.view.ended) return;
    this.view?.end();
    this.viewed = model;
    this.view = null;
    if (!model || model.lifetime.ended) return;
    this.view = model.lifetime.child();
    this.events.emit('view', {model, lifetime: this.view});
    if (model.text !== null) restate(model);  // one back on view, or a text's, fed before
  }

  // A model of `text` (dialogue.js's textOf() shape: {codes, letters, end,
  // line, stop}) that no console run shows, in `mode`, fed as a run of it
  // that ends at once would feed it, with no console lines: every pass of
  // the mode begun, from `binding`'s cascade() (none for a text of no
  // letters). It goes with `lifetime`; not on view until show(). Throws
  // what the binding throws.
  ofText(text, {lifetime, binding, mode = 3}) {
    const model = new RunModel(new TextRun(lifetime, text, mode), this.report);
    model.binding = binding;
    model.take({type: 'mode', mode});
    model.take({type: 'text'});  // the text its run holds
    for (const pass of model.coming()) model.take({type: 'pass-begins', pass: pass.kind});
    model.take({type: 'ended', how: 'completed'});
    return model;
  }

  // The binding for the run's model, once the run leaves the page time; a
  // load that fails is said, and tried again at the run's next wait.
  load(run) {
    const model = this.current;
    if (!model || model.run !== run || model.binding) return;
    if (this.loader.binding) {
      model.bind(this.loader.binding);
      return;
    }
    this.quiet(run, () => {
      this.loader.load().then((binding) => model.bind(binding), (error) => model.failed(error));
    });
  }
}

// What `model` holds, told again as its events to a view made anew, each
// marked `restated` (the step shown and the cell chosen kept as they were).
function restate(model) {
  const chosen = model.chosen;
  model.restating = true;
  try {
    if (model.text) model.emit('text', {text: model.text});
    if (model.binding) model.emit('bound', {});
    for (const pass of model.passes()) model.emit('rows-added', {pass});
    for (const pass of model.passes()) if (pass.lines) model.emit('pass-complete', {pass});
    model.emit('step-shown', {shown: model.shown, total: model.total, at: model.at(), restated: true});
    if (model.concealing) model.emit('concealment', {concealing: true, hidden: model.hidden});
    if (chosen) model.choose(chosen.pass, chosen.row, chosen.position);
  } finally {
    model.restating = false;
  }
}
