// The addons that show nothing before a run's first pass (the picture, the
// teaching section, and any other listed the same way), loaded once the
// page's first prompt is on the screen: each is a dynamic import, a chunk of
// its own, so that nothing of it is fetched, evaluated or installed before
// the first prompt.
//
//   const later = new Later(page);
//   later.add(load);  // load: () => the addon's dynamic import, listed in main.js; in the order of activation
//   later.soon();  // at the first prompt on the screen: loads them after its frame
//
// The first run's model was made before they came: an addon listed here is
// handed it as models.onRun's first model, and a model made before they are
// all active holds its events until then (hold()), so that they see all of
// it in order, whatever the visitor (or a test's typing) did meanwhile;
// `ready` resolves once they are active. A run whose answers come at once
// (a link's) is started once they are active (start()).

export class Later {
  // `page`: what main.js hands every addon; `report(error)` is told of an
  // addon that could not be loaded or activated (the others go on).
  constructor(page, report = (error) => console.error(error)) {
    this.page = page;
    this.report = report;
    this.loads = [];
    this.active = [];  // what each activate() gave, for dispose()
    this.started = null;
    this.waiting = false;
    this.ready = new Promise((resolve) => {
      this.isReady = resolve;
    });
    this.held = [];  // a release function for each model holding its events
    this.activating = false;
    this.state = {run: null, wait: null, end: null};  // the run on the page, as its events tell it
    const {runs, models} = page;
    const following = [
      models.onRun((model) => this.hold(model)),
      runs.on('started', ({run}) => (this.state = {run, wait: null, end: null})),
      runs.on('waiting', (detail) => (this.state.wait = detail)),
      runs.on('running', () => (this.state.wait = null)),
      runs.on('ended', (detail) => Object.assign(this.state, {wait: null, end: detail})),
    ];
    this.holding = () => following.forEach((stop) => stop());
  }

  // Holds `model`'s events (its emit(), model/run_model.js) until the later
  // addons are active, then emits them in their order. The model's state
  // goes on as the run does: a listener reads it as the events come.
  hold(model) {
    const events = [];
    model.emit = (type, detail) => events.push([type, detail]);
    this.held.push(() => {
      delete model.emit;  // its own again
      for (const [type, detail] of events) model.emit(type, detail);
    });
  }

  // The page as an addon of this list is handed it, told what it missed of
  // the run on the page while it activates: models.onRun() calls its
  // listener at once with the run's model (models.onView() with the model
  // on view and its lifetime there), and runs.on() with the state the
  // run is in (its wait or its end: the last 'waiting' or 'ended' event).
  latePage() {
    const {models, runs} = this.page;
    const during = (call) => this.activating && call();
    const lateModels = forward(models, {
      onRun: (listener) => {
        const stop = models.onRun(listener);
        during(() => this.call(listener, this.currentModel()));
        return stop;
      },
      onView: (listener) => {
        const stop = models.onView(listener);
        const {viewed, view} = models;
        during(() => viewed && view && !view.ended && this.call((model) => listener(model, view), viewed));
        return stop;
      },
    });
    const lateRuns = forward(runs, {on: (type, listener) => {
      const stop = runs.on(type, listener);
      during(() => this.call(listener, this.missed(type)));
      return stop;
    }});
    return {...this.page, models: lateModels, runs: lateRuns};
  }

  currentModel() {
    const model = this.page.models.current;
    return model && !model.lifetime.ended ? model : null;
  }

  // The event of `type` that tells the state of the run on the page, or null.
  missed(type) {
    const {run, wait, end} = this.state;
    if (!run || run !== this.currentModel()?.run) return null;
    return (type === 'waiting' && wait) || (type === 'ended' && end) || null;
  }

  call(listener, detail) {
    if (!detail) return;
    try {
      listener(detail);
    } catch (error) {
      this.report(error);
    }
  }

  // `load`: gives a Promise of an addon module (its activate(page)).
  add(load) {
    if (this.started) throw new Error('Later: an addon added after the loading began');
    this.loads.push(load);
  }

  // Loads every addon listed (all at once) and activates each, in the order
  // listed, once all have come; once, whenever it is called. Resolves when
  // all are active (as `ready` does); never rejects.
  start() {
    if (!this.started) {
      const loading = this.loads.map((load) => Promise.resolve().then(load));
      this.started = Promise.allSettled(loading).then((results) => {
        const page = this.latePage();
        this.activating = true;
        for (const result of results) {
          if (result.status === 'rejected') {
            this.report(result.reason);
            continue;
          }
          try {
            this.active.push(result.value.activate(page));
          } catch (error) {
            this.report(error);
          }
        }
        this.activating = false;
        this.holding();
        for (const release of this.held.splice(0)) release();
        this.isReady();
      });
    }
    return this.started;
  }

  // Starts them once the next frame is drawn (a task after it), so that what
  // is on the screen now (the first prompt) is painted first; only the first
  // call counts.
  soon({requestAnimationFrame, setTimeout} = globalThis) {
    if (this.waiting || this.started) return;
    this.waiting = true;
    requestAnimationFrame(() => setTimeout(() => this.start(), 0));
  }

  dispose() {
    for (const addon of this.active.splice(0)) addon?.dispose?.();
  }
}

// `target` with the methods `methods` names replaced by them; its other
// methods called on it.
function forward(target, methods) {
  return new Proxy(target, {
    get(object, key) {
      if (Object.hasOwn(methods, key)) return methods[key];
      const value = object[key];
      return typeof value === 'function' ? value.bind(object) : value;
    },
  });
}
