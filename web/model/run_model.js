// The model of what a run has shown, for every part of the page that
// pictures it: the mode, the text as read, the passes the run has begun
// (every step's codes from the program's own cipher), where each pass's
// lines stand on the console (from the program's notices); and, from its
// base (shown.js), the step shown, the cell chosen and whether the step's
// results are hidden for a class to predict. Fed by the run's notices and
// by the one binding to the program's second instance (binding.js). Pure:
// it touches no DOM, and no part of the page reads another's DOM to learn
// a row.
//
//   const models = new RunModels({runs, loader});  // run_models.js
//   models.onRun((model) => {            // at each run's start
//     model.on('rows-added', ({pass}) => ...);
//   });
//   model.showStep(4);  model.choose(0, 4, 2);  // what the page moves
//   model.conceal(true);  model.reveal();  // the results of the step shown hidden, then shown
//
// Events of a RunModel, each released with its run's lifetime:
//   text           {text}: the text as read (dialogue.js's textOf())
//   rows-added     {pass}: a pass the run has begun, whole (its start and
//                  every step); passes come in the run's order
//   pass-complete  {pass}: the run has written that pass's listing;
//                  pass.lines is where it stands ({heading, steps})
//   step-shown     {shown, total, at, restated}: the step shown (0: none
//                  yet, the text as read), of `total`, at {pass, index} or null
//   cell-chosen    {chosen, restated}: {pass, row, position} (row 0 the
//                  pass's start)
//   concealment    {concealing, hidden}: whether the results are hidden for
//                  a class to predict (conceal(on)), and the step whose
//                  changed cells are hidden now, {pass, index}, or null (none,
//                  or revealed: reveal()); told as the switch or that step
//                  changes
//   bound          {}: the binding has come; glyph(), cell() work from now
//   binding-failed {error}: the binding could not be loaded; the model tries
//                  again at the run's next wait
// `restated`: the event tells a view made anew what the model holds
// (run_models.js's show()): what it draws then moves nothing on the page.
//
// A listener is called apart from the others (base/events.js): one that
// throws is reported, and nothing of it reaches the program.

import { Events } from '../base/events.js';
import { addEmptyPass, passesOf } from './passes.js';
import { passRows, stepAt, stepCount } from './rows.js';
import { ShownState } from './shown.js';

export class RunModel extends ShownState {
  // `run`: run/runs.js's Run, or run_models.js's TextRun (a text no console
  // run shows); the model's listeners go with its lifetime.
  constructor(run, report) {
    super();
    this.run = run;
    this.lifetime = run.lifetime;
    this.events = new Events(report);
    this.lifetime.add(() => this.events.clear());
    this.binding = null;
    this.mode = null;
    this.text = null;
    this.all = null;  // every pass of the mode, once computed: [{index, kind, start, steps, lines}]
    this.begun = 0;  // passes the run has begun
    this.kinds = [];  // their kinds, as the run's notices name them
    this.listings = [];  // where each pass's listing stands, as the run wrote it: [{heading, steps}]
    this.settled = false;  // the run will begin no more passes
  }

  // `listener(detail)` at each event of `type` while the run lasts; gives a
  // function that ends that sooner.
  on(type, listener) {
    if (this.lifetime.ended) return () => {};
    return this.lifetime.add(this.events.on(type, listener));
  }

  emit(type, detail) {
    if (!this.lifetime.ended) this.events.emit(type, detail);
  }

  // The passes the run has begun, whole, in its order.
  passes() {
    return this.all ? this.all.slice(0, this.begun) : [];
  }

  // The passes of the mode the run has not begun yet, whole, once computed
  // (the text, the mode and the binding known; [] before): what a picture
  // may make ahead of them. Never throws.
  coming() {
    return this.all ? this.all.slice(this.begun) : [];
  }

  pass(index) {
    return this.passes()[index] ?? null;
  }

  // The rows of pass `index` (rows.js's passRows()), or [].
  rows(index) {
    const pass = this.pass(index);
    return pass ? passRows(pass, index === 0) : [];
  }

  get total() {
    return stepCount(this.passes());
  }

  // Where the `shown`-th step of the run is: {pass, index}, or null.
  at(shown = this.shown) {
    return stepAt(this.passes(), shown);
  }

  // The letter that shows `code` ('_' the space). Throws TypeError before the
  // binding has come, RangeError for a code no letter has.
  glyph(code) {
    return this.binding.glyph(code);
  }

  // The worked arithmetic of the cell at `position` (1..n) of step `index`
  // of pass `pass`: {kind, position, stepPosition, untouched, before,
  // amount, unreduced, wraps, result}, from the program; a cell before the
  // step's position is untouched. Null for a step or position out of range
  // or before the binding.
  cell(pass, index, position) {
    const kind = this.pass(pass)?.kind;
    const step = this.pass(pass)?.steps[index];
    if (!step || !this.binding || position < 1 || position > step.before.length) return null;
    const before = step.before[position - 1];
    if (position < step.position) {
      return {kind, position, stepPosition: step.position, untouched: true, before, result: before};
    }
    return {kind, position, stepPosition: step.position, untouched: false, ...this.binding.cell(kind, before, step.amount)};
  }

  // The halving that undoes decoding step `index` of pass `pass` at its
  // position ({value, odd, even, half}); null for an encoding step.
  halving(pass, index) {
    const step = this.pass(pass)?.steps[index];
    if (!step || this.pass(pass).kind !== 'decoding' || !this.binding) return null;
    return this.binding.halving(step.before[step.position - 1]);
  }

  // One of the run's notices (run/protocol.js), after run.dialogue took it.
  take(notice) {
    switch (notice.type) {
      case 'mode':
        this.mode = notice.mode;
        break;
      case 'text':
        this.text = this.run.dialogue.text;
        this.compute();
        this.emit('text', {text: this.text});
        break;
      case 'pass-begins':
        this.begun += 1;
        this.kinds.push(notice.pass);
        this.emptyPass(notice.pass);
        if (this.all) this.added(this.all[this.begun - 1]);
        break;
      case 'pass-ends': {
        this.listings.push({heading: notice.heading, steps: notice.steps});
        const pass = this.all?.[this.listings.length - 1];
        if (!pass) break;
        pass.lines = this.listings.at(-1);
        this.emit('pass-complete', {pass});
        if (this.listings.length === this.all.length) this.settle();
        break;
      }
      case 'ended':
        this.settle();
        break;
      default:
        break;
    }
  }

  // The binding has come: what waited for it is done now.
  bind(binding) {
    if (this.binding || this.lifetime.ended) return;
    this.binding = binding;
    this.compute();
    this.emit('bound', {});
    for (const pass of this.passes()) this.added(pass);
    for (const pass of this.passes().slice(0, this.listings.length)) this.emit('pass-complete', {pass});
    this.takeWanted();
  }

  failed(error) {
    this.emit('binding-failed', {error});
  }

  // Every pass of the mode, at once and once: the text and the mode known,
  // and the binding there.
  compute() {
    if (this.all || !this.binding || !this.text || this.mode === null) return;
    this.all = passesOf(this.binding.cascade(this.text.codes, this.mode), this.text.codes);
    this.kinds.forEach((kind, i) => this.emptyPass(kind, i + 1));
    this.all.forEach((pass, i) => (pass.lines = this.listings[i] ?? null));
  }

  // A pass over no letters is the run's notice's alone (passes.js).
  emptyPass(kind, begun = this.kinds.length) {
    if (!this.all || this.text.codes.length > 0) return;
    const pass = addEmptyPass(this.all, kind, begun);
    if (pass) pass.lines = this.listings[pass.index] ?? null;
  }

  added(pass) {
    this.emit('rows-added', {pass});
    if (this.following) this.moveTo(this.total);
    else if (!this.takeWanted()) this.moveTo(this.shown);  // the total has grown
  }

  settle() {
    this.settled = true;
    this.takeWanted();
  }
}
