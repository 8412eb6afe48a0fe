// The picture of one run's model on view: its panel and buttons fed by the
// model (model/run_model.js) alone. Every variable of it lives here, and
// everything it starts (listeners, idle work, frames, waits on the screen)
// goes with the model's lifetime on view: the next model on view (the next
// run's, the box's text's, or this one's again) makes a PictureRun of its own.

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
  // `model`: the RunModel on view; `page`: the page object the addon was
  // activated with ({document, runs, screen, replay, texts, view, probe,
  // elements}); `lifetime`: the model's on view. Empties the panel for it. A
  // listener of it that throws is reported by the model's events and never
  // reaches the program.
  constructor(model, page, lifetime) {
    this.model = model;
    this.page = page;
    this.lifetime = lifetime;
    this.asked = false;  // the run waits at the pause or the closing prompt, or has ended: its rows are due
    page.probe.pictureComplete = null;
    page.probe.pictureDrawn = null;
    page.view.say(null, null, 'cascade');
    this.panel = new CascadePanel(page.document, byId(page.elements, kPanel), lifetime, {
      glyph: (code) => model.glyph(code),
      onComplete: () => this.pictured(),
      onChoose: (pass, row, position) => model.choose(pass, row, position),
      scroll: page.window?.matchMedia?.('(prefers-reduced-motion: reduce)').matches ? 'auto' : 'smooth',
    });
    this.actions = new PictureActions(byId(page.elements, kButtons), model, lifetime, {
      replay: page.replay, say: (key, value) => page.view.say(key, value, 'cascade'), location: page.document.location,
      ask: () => !page.view.losesWork() || page.window.confirm(page.texts.current.newRunAsk),
    });
    this.sheet = new CompactSheet(page.document, page.elements('cascade-compact'), (code) => model.glyph(code));
    this.follow();
    this.followRun();
    this.caughtUp();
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
    const {model, panel, lifetime} = this;
    const on = (type, listener) => lifetime.add(model.on(type, listener));
    on('text', ({text}) => {
      panel.showText(text);
      this.prepare();
      this.actions.show();
    });
    on('bound', () => {
      panel.showFailed(false);
      this.prepare();
    });
    on('binding-failed', () => panel.showFailed(true));
    on('rows-added', ({pass}) => {
      // Whole no longer: a pass more is to be made.
      this.page.probe.pictureComplete = null;
      this.page.probe.pictureDrawn = null;
      panel.addPass(pass, model.rows(pass.index));
      this.makeSheet();
      if (this.asked) panel.build();
      this.actions.show();
    });
    on('step-shown', ({shown, at, restated}) => this.stepShown(shown, at, restated));
    on('concealment', ({hidden}) => panel.conceal(hidden));
    on('cell-chosen', ({chosen, restated}) => {
      panel.mark(chosen, !restated);
      this.actions.show();
    });
  }

  // The run's own events: no rows are made while it runs (the terminal
  // shows what it writes); the rows begun are made once the terminal shows
  // its pause or closing prompt, or it has ended.
  followRun() {
    const {model, panel, page, lifetime} = this;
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

  // What the run's state tells at once: where a model comes on view again,
  // or a text's (whose run never runs, and has ended from its start), its
  // rows may be due already, or held while the run is busy.
  caughtUp() {
    const {run} = this.model;
    if (run.state === 'running') this.panel.hold(true);
    const asked = run.state === 'ended' ? !run.stopped
      : run.state === 'waiting' && ['pause', 'closing'].includes(run.dialogue.awaiting);
    if (!asked) return;
    this.asked = true;
    this.panel.build();
  }

  // The passes of the mode not begun yet, their rows made ahead.
  prepare() {
    for (const pass of this.model.coming()) this.panel.prepare(pass, passRows(pass, pass.index === 0));
  }

  // The step shown: the rows after it held back, and, once someone moved
  // it (the picture no longer follows the run's end, and no link's step is
  // still to come), its row chosen through the model, or the text read's;
  // not where the model is restated (it tells its cell chosen itself).
  stepShown(shown, at, restated) {
    const {model} = this;
    this.panel.showUpTo(shown);
    // The amount flows as a step happens: one step on, not a jump or a step back.
    const on = shown === this.lastShown + 1;
    this.lastShown = shown;
    if (restated || model.following || model.wanted !== null) return;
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
    const {lifetime} = this;
    const {begun} = this.model;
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
