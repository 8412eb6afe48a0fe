// The teaching section's page-long part: its controls, made and listened
// to once (the stepper's buttons and keys, the pace, the projector view,
// the results hidden for a class to predict, what is printed, the
// exports), the code chart, and the texts of the page's language. A control
// acts on the current run's TeachingRun, which holds all that belongs to
// the run. The print chosen is the document root's data-print ('full',
// 'compact', 'shown': print.css prints by it) and the page's 'print'
// setting, by which the picture makes its compact form.

import { Lifetime } from '../base/lifetime.js';
import { CodeChart, kAlphabetSize } from './code_chart.js';
import { TeachingPictures } from './pictures.js';
import { kDefaultPace, kPaces, remoteAction, stepAction } from './step_through.js';

const kButtons = [['start', 'start'], ['previous', 'previous'], ['next', 'next'], ['end', 'end'], ['play', 'toggle'],
                  ['reveal', 'reveal']];
export const kPrints = ['full', 'compact', 'shown'];

// `listener` for xterm.js to call: what it throws is reported on the
// console and never reaches the terminal's own work.
const apart = (listener) => (...args) => {
  try {
    listener(...args);
  } catch (error) {
    console.error(error);
  }
};

export class TeachingControls {
  // `page`: what main.js hands every addon (its document, window, terminal,
  // probe, texts and elements are used here).
  constructor(page) {
    this.document = page.document;
    this.window = page.window;
    this.terminal = page.terminal ?? null;
    this.probe = page.probe;
    this.settings = page.settings;
    this.$ = page.elements;
    this.texts = page.texts.current;
    this.apart = apart;
    this.chart = null;
    this.pictures = null;
    this.run = null;  // the current run's TeachingRun
    this.lifetime = new Lifetime();
    // xterm.js counts decorations among its proposed calls, which it refuses unless asked for.
    if (this.terminal) this.terminal.options.allowProposedApi = true;
    this.makePace();
    this.makePrints();
    this.listen();
    this.lifetime.add(page.texts.on('language', (current) => this.render(current)));
    // For the tests and the benchmark: the stepper's state, a move as the buttons make it.
    this.probe.teaching = {state: () => this.run?.state ?? {shown: 0, total: 0, playing: false, pace: this.pace},
                           act: (action) => this.run?.act(action)};
    this.probe.teachingLine = null;
    this.probe.teachingRows = [];
    this.render(this.texts);
  }

  get pace() {
    return Number(this.$('teaching-pace').value) || kDefaultPace;
  }

  // Whether the results of the step shown are to be hidden, for every run.
  get concealing() {
    return this.$('teaching-conceal').checked === true;
  }

  // `run` is the current run's now, until its lifetime ends.
  attach(run) {
    this.run = run;
    run.lifetime.add(() => {
      if (this.run === run) this.run = null;
    });
  }

  makePace() {
    const pace = this.$('teaching-pace');
    for (const seconds of kPaces) {
      const option = this.document.createElement('option');
      option.value = String(seconds);
      pace.append(option);
    }
    pace.value = String(kDefaultPace);
  }

  makePrints() {
    const choice = this.$('teaching-print-choice');
    for (const print of kPrints) {
      const option = this.document.createElement('option');
      option.value = print;
      choice.append(option);
    }
    choice.value = kPrints[0];
    this.choosePrint(kPrints[0]);
  }

  choosePrint(print) {
    this.document.documentElement.dataset.print = print;
    this.settings.set('print', print);
  }

  listen() {
    const on = (id, type, listener) => this.lifetime.listen(this.$(id), type, listener);
    for (const [id, action] of kButtons) on(`teaching-${id}`, 'click', () => this.run?.act(action));
    on('teaching-stepper', 'keydown', (event) => {
      if (event.target.tagName === 'SELECT') return;
      const action = stepAction(event);
      if (!action) return;
      event.preventDefault();
      this.run?.act(action);
    });
    on('teaching-pace', 'change', () => this.run?.setPace(this.pace));
    on('teaching-conceal', 'change', () => this.run?.conceal(this.concealing));
    on('teaching-print-choice', 'change', (event) => this.choosePrint(event.target.value));
    on('teaching-projector', 'change', (event) => {
      this.document.documentElement.classList.toggle('projector', event.target.checked);
      this.document.documentElement.classList.remove('blank');
    });
    // A presenter's remote, in the projector view, whatever has the focus: taken before the terminal sees it.
    this.lifetime.listen(this.document, 'keydown', (event) => this.remote(event), {capture: true});
    on('teaching-copy-pass', 'click', () => this.run?.copyPass());
    on('teaching-csv', 'click', () => this.run?.downloadCsv());
    on('teaching-copy-encoded', 'click', () => this.run?.copyEncoded());
    on('teaching-print', 'click', () => this.window?.print());
  }

  remote(event) {
    const root = this.document.documentElement;
    if (!root.classList.contains('projector')) return;
    const active = this.document.activeElement;
    const where = active && this.terminal?.element?.contains(active) ? 'terminal'
      : !active || active === this.document.body || active === root ? 'page' : 'field';
    const action = remoteAction(event, where);
    if (!action) return;
    event.preventDefault();
    event.stopPropagation();
    if (action === 'blank') {
      root.classList.toggle('blank');
      return;
    }
    root.classList.remove('blank');
    this.run?.act(action);
  }

  // The code chart and the pictures, once: their letters are the program's,
  // the same for every run.
  makeChart(glyph) {
    if (this.chart) return;
    const letters = Array.from({length: kAlphabetSize}, (_, code) => glyph(code));
    this.chart = new CodeChart(this.document, {chart: this.$('teaching-chart'), marked: this.$('teaching-marked')},
                               (code) => letters[code], this.lifetime);
    this.chart.render(this.texts);
    this.pictures = new TeachingPictures(this.document, {pictures: this.$('teaching-pictures'),
      wheel: this.$('teaching-wheel'), halvingFigure: this.$('teaching-halving-figure'),
      halving: this.$('teaching-halving-picture')}, (code) => letters[code]);
    this.pictures.render(this.texts);
  }

  // What is drawn of the texts, in `texts` (the language's whole table):
  // the static ones are the page's to apply (data-text).
  render(texts) {
    this.texts = texts;
    for (const option of this.$('teaching-pace').options) {
      option.textContent = texts.teachPaceSeconds(Number(option.value));
    }
    for (const option of this.$('teaching-print-choice').options) option.textContent = texts.teachPrintChoices[option.value];
    this.chart?.render(texts);
    this.pictures?.render(texts);
    this.run?.render();
  }

  dispose() {
    this.run?.dispose();
    this.run = null;
    this.lifetime.end();
  }
}
