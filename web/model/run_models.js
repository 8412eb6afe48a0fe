// The page's models of its runs: a RunModel (run_model.js) for each run
// as it starts, fed by that run's notices, and the one binding to the
// program's second instance, loaded once the run's wait leaves the page
// time and tried again at its next wait after a failure.

import { Events } from '../base/events.js';
import { RunModel } from './run_model.js';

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
    this.current = null;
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

  started(run) {
    const model = new RunModel(run, this.report);
    this.current = model;
    if (this.loader.binding) model.binding = this.loader.binding;
    this.events.emit('run', model);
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
