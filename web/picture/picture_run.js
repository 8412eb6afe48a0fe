// The picture of one run: its panel and buttons fed by the run's model
// (model/run_model.js) alone. Every variable of the run lives here, and
// everything it starts (listeners, idle work, frames, waits on the screen)
// goes with the model's lifetime: the next run makes a PictureRun of its own.

import { CascadePanel } from './panel.js';
import { PictureActions } from './actions.js';
import { CompactSheet } from './compact.js';
import { passRows } from '../model/rows.js';

// The panel's elements and the buttons, by index.html's ids.
const kPanel = {waiting: 'cascade-waiting', stop: 'cascade-stop', tables: 'cascade-tables',
                explanation: 'cascade-explanation', more: 'cascade-more'};
const kButtons = {copyText: 'copy-text', copyResult: 'copy-result', copyRow: 'copy-row', useResult: 'use-result',
                  share: 'share'};
const byId = (elements, ids) => Object.fromEntries(Object.entries(ids).map(([key, id]) => [key, elements(id)]));

export class PictureRun {
  // `model`: the run's RunModel; `page`: the page object the addon was
  // activated with ({document, runs, screen, replay, texts, view, probe,
  // elements}). Empties the panel for the run. A listener of it that throws
  // is reported by the model's events and never reaches the program.
  constructor(model, page) {
    this.model = model;
    this.page = page;
    this.asked = false;  // the run waits at the pause or the closing prompt, or has ended: its rows are due
    const {lifetime} = model;
    page.probe.pictureComplete = null;
    page.probe.pictureDrawn = null;
    page.view.say(null, null, 'cascade');
    this.panel = new CascadePanel(page.document, byId(page.elements, kPanel), lifetime, {
      glyph: (code) => model.glyph(code),
      onComplete: () => this.pictured(),
      onChoose: (pass, row, position) => model.choose(pass, row, position),
      scroll: page.window?.matchMedia?.('(prefers-reduced-motion: reduce)').matches ? 'auto' : 'smooth',
    });
    this.actions = new PictureActions(byId(page.elements, kButtons), model, {
      replay: page.replay, say: (key, value) => page.view.say(key, value, 'cascade'), location: page.document.location,
      ask: () => !page.view.losesWork() || page.window.confirm(page.texts.current.newRunAsk),
    });
    this.sheet = new CompactSheet(page.document, page.elements('cascade-compact'), (code) => model.glyph(code));
    this.follow();
    this.followRun();
    this.render(page.texts.current);
    lifetime.add(page.texts.on('language', (texts) => this.render(texts)));
    lifetime.add(page.settings.on('print', () => this.makeSheet()));
  }

  // The compact form for paper, while the teaching section's compact print
  // is chosen (the page's 'print' setting): made anew from the model's
  // passes begun, or taken away.
  makeSheet() {
    const {model, sheet} = this;
    if (this.page.settings.get('print') !== 'compact' || !model.binding) {
      sheet.clear();
      return;
    }
    sheet.show(model.passes().map((pass) => ({pass, rows: model.rows(pass.index)})), this.page.texts.current);
  }

  // The model's events, each drawn in the panel.
  follow() {
    const {model, panel} = this;
    model.on('text', ({text}) => {
      panel.showText(text);
      this.prepare();
      this.actions.show();
    });
    model.on('bound', () => {
      panel.showFailed(false);
      this.prepare();
    });
    model.on('binding-failed', () => panel.showFailed(true));
    model.on('rows-added', ({pass}) => {
      // Whole no longer: a pass more is to be made.
      this.page.probe.pictureComplete = null;
      this.page.probe.pictureDrawn = null;
      panel.addPass(pass, model.rows(pass.index));
      this.makeSheet();
      if (this.asked) panel.build();
      this.actions.show();
    });
    model.on('step-shown', ({shown, at}) => this.stepShown(shown, at));
    model.on('concealment', ({hidden}) => panel.conceal(hidden));
    model.on('cell-chosen', ({chosen}) => {
      panel.mark(chosen);
      this.actions.show();
    });
  }

  // The run's own events: no rows are made while it runs (the terminal
  // shows what it writes); the rows begun are made once the terminal shows
  // its pause or closing prompt, or it has ended.
  followRun() {
    const {model, panel, page} = this;
    const {lifetime} = model;
    const own = (type, listener) => lifetime.add(page.runs.on(type, (detail) => {
      if (detail.run === model.run) listener(detail);
    }));
    own('waiting', ({answer}) => lifetime.then(page.screen.shown()).then(() => {
      if (model.run.state !== 'waiting') return;
      if (answer === 'pause' || answer === 'closing') {
        this.asked = true;
        panel.build();
      }
      panel.hold(false);
    }));
    own('running', () => {
      this.asked = false;
      panel.hold(true);
    });
    own('ended', ({stopped}) => {
      panel.hold(false);
      if (!stopped) {
        this.asked = true;
        panel.build();
      }
      this.actions.show();
    });
    own('notice', () => this.actions.show());  // the dialogue's answers: the link, the result
  }

  // The passes of the mode not begun yet, their rows made ahead.
  prepare() {
    for (const pass of this.model.coming()) this.panel.prepare(pass, passRows(pass, pass.index === 0));
  }

  // The step shown: the rows after it held back, and, once someone moved
  // it (the picture no longer follows the run's end, and no link's step is
  // still to come), its row chosen through the model, or the text read's.
  stepShown(shown, at) {
    const {model} = this;
    this.panel.showUpTo(shown);
    if (model.following || model.wanted !== null) return;
    // The amount flows as a step happens: one step on, not a jump or a step back.
    const on = shown === this.lastShown + 1;
    this.lastShown = shown;
    this.panel.flow(on && at ? at.pass : -1, on && at ? at.index + 1 : null);
    if (at) model.choose(at.pass, at.index + 1, null);
    else if (model.passes().length > 0) model.choose(0, 0, 1);
  }

  // For the tests and the benchmark (page/probe.js): when the picture of
  // every pass begun is whole in the page, and the frame after, once drawn.
  // Not before the model has every pass the run has begun: before the
  // binding comes, a panel with no table is no whole picture.
  pictured() {
    const {probe} = this.page;
    const {lifetime, begun} = this.model;
    if (this.model.passes().length < begun) return;
    probe.pictureComplete = performance.now();
    probe.pictureDrawn = null;
    lifetime.frame(() => lifetime.timeout(() => {
      probe.pictureDrawn = performance.now();
    }, 0));
  }

  render(texts) {
    if (!texts) return;
    this.panel.render(texts);
    this.actions.show(texts);
    if (this.model.passes().length > 0) this.makeSheet();
  }
}
