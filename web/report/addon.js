// The report the run has made, as an addon of the page: its panel and the
// notice beside the terminal (panel.js), its UTF-8 copy (utf8.js), and the
// browser's leave-page prompt while leaving would lose work (leave_guard.js).
// The report is offered once the terminal has drawn the prompt the run
// writes after it (or at once where the run ends first), its text put in a
// frame later; the focus goes to its notice at the run's end (the view's).
// What it offers goes with the run's lifetime; the panel (the page's
// elements) is emptied at each run's start.

import { guardLeaving, leavingLosesWork } from './leave_guard.js';
import { ReportPanel } from './panel.js';
import { ReportUtf8 } from './utf8.js';

// What the addon does for one run, from the run's model to its lifetime's
// end (or the addon's, sooner): the report the run closed, kept until the
// prompt after it is drawn, and what the run's events do to the panel.
// Everything it starts goes with `lifetime`.
export class ReportRun {
  // `model`: the run's RunModel (its run's events are this object's);
  // `page`: {runs, panel, utf8, screen, view, probe, guard}.
  constructor(model, {runs, panel, utf8, screen, view, probe, guard}) {
    this.run = model.run;
    this.lifetime = model.lifetime.child();
    Object.assign(this, {panel, utf8, screen, view, probe, guard});
    this.pending = null;  // the report closed, offered once the prompt after it is drawn
    panel.reset();
    guard();
    const own = (type, listener) => this.lifetime.add(runs.on(type, (detail) => {
      if (detail.run === this.run) listener(detail);
    }));
    own('waiting', () => this.waiting());
    own('report-closed', (report) => this.closed(report));
    own('ended', ({stopped}) => this.ended(stopped));
  }

  dispose() {
    this.lifetime.end();
  }

  // The report's text goes in once the terminal has drawn what the run wrote
  // before it (the closing prompt): a frame, then the panel.
  fillSoon() {
    this.lifetime.then(this.screen.drawn()).then(() => {
      this.panel.fill();
      this.probe.reportFilled = performance.now();
    });
  }

  // The report closed is offered (its link, its notice) once the prompt the
  // run writes after it is drawn, or at once where the run ends first.
  offerNow() {
    const report = this.pending;
    if (!report) return;
    this.pending = null;
    this.panel.offer(report, this.lifetime);
    if (report.bytes) this.view.offer(this.run, this.panel.elements.noticeLink);
    this.fillSoon();
  }

  closed({name, bytes, complete}) {
    this.pending = {name, bytes, complete};
    // The UTF-8 copy once the prompt written after the report is drawn: the
    // run's next prompt comes first.
    this.lifetime.then(this.screen.drawn()).then(() => {
      this.offerNow();
      if (bytes) this.utf8.offer(name, bytes, this.lifetime);
    });
  }

  waiting() {
    this.lifetime.then(this.screen.shown()).then(() => {
      if (this.panel.report) this.fillSoon();
    });
  }

  ended(stopped) {
    this.guard();
    if (stopped) return;
    this.offerNow();
    this.lifetime.then(this.screen.shown()).then(() => {
      if (this.panel.report) this.fillSoon();
    });
  }
}

// `page` as main.js hands it; its own elements: #report-state, -link,
// -text, -notice, -notice-text, -notice-link, -utf8.
export function activate(page) {
  const {runs, models, screen, view, probe, texts, window} = page;
  const $ = page.elements;
  let disposed = false;
  const losesWork = () => !disposed && leavingLosesWork(runs.current, panel.unsaved);
  const guard = guardLeaving(window, losesWork);
  const panel = new ReportPanel({
    state: $('report-state'), link: $('report-link'), text: $('report-text'),
    notice: $('report-notice'), noticeText: $('report-notice-text'), noticeLink: $('report-notice-link'),
  }, () => guard());
  const utf8 = new ReportUtf8($('report-utf8'));
  const render = (current) => {
    panel.render(current);
    utf8.render(current);
  };
  render(texts.current);
  const made = new Set();  // the runs' objects still alive, ended with the addon
  const disposes = [
    texts.on('language', render),
    view.guard(losesWork),
    models.onRun((model) => {
      const run = new ReportRun(model, {runs, panel, utf8, screen, view, probe, guard});
      made.add(run);
      run.lifetime.add(() => made.delete(run));
    }),
    runs.on('running', () => guard()),
  ];
  return {
    dispose() {
      for (const dispose of disposes) dispose();
      for (const run of [...made]) run.dispose();
      disposed = true;
      guard();  // the prompt goes
    },
  };
}
