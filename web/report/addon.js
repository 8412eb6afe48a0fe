// The report the run has made, as an addon of the page: its panel and the
// notice beside the terminal (panel.js), its UTF-8 copy (utf8.js), and the
// browser's leave-page prompt while leaving would lose work (leave_guard.js).
// The report is offered once the terminal has drawn the prompt the run
// writes after it (or at once where the run ends first), its text put in a
// frame later; the focus goes to its notice at the run's end (the view's).
// What it offers goes with the run's lifetime.

import { guardLeaving, leavingLosesWork } from './leave_guard.js';
import { ReportPanel } from './panel.js';
import { ReportUtf8 } from './utf8.js';

// What the addon does for one run.
class ReportRun {
  constructor(run, {panel, utf8, screen, view, probe, guard}) {
    Object.assign(this, {run, panel, utf8, screen, view, probe, guard});
    panel.reset();
    guard();
  }

  // The report's text goes in once the terminal has drawn what the run wrote
  // before it (the closing prompt): a frame, then the panel.
  fillSoon() {
    this.run.lifetime.then(this.screen.drawn()).then(() => {
      this.panel.fill();
      this.probe.reportFilled = performance.now();
    });
  }

  // The report closed is offered (its link, its notice) once the prompt the
  // run writes after it is drawn, or at once where the run ends first.
  offerNow() {
    if (!this.panel.offerPending()) return;
    if (this.panel.report?.bytes) this.view.offer(this.run, this.panel.elements.noticeLink);
    this.fillSoon();
  }

  closed({name, bytes, complete}) {
    this.panel.offerLater({name, bytes, complete}, this.run.lifetime);
    // The UTF-8 copy once the prompt written after the report is drawn: the
    // run's next prompt comes first.
    this.run.lifetime.then(this.screen.drawn()).then(() => {
      this.offerNow();
      if (bytes) this.utf8.offer(name, bytes, this.run.lifetime);
    });
  }

  waiting() {
    this.run.lifetime.then(this.screen.shown()).then(() => {
      if (this.panel.report) this.fillSoon();
    });
  }

  ended(stopped) {
    this.guard();
    if (stopped) return;
    this.offerNow();
    this.run.lifetime.then(this.screen.shown()).then(() => {
      if (this.panel.report) this.fillSoon();
    });
  }
}

// `page` as main.js hands it; its own elements: #report-state, -link,
// -text, -notice, -notice-text, -notice-link, -utf8.
export function activate(page) {
  const {runs, screen, view, probe, texts, window} = page;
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
  let current = null;  // the current run's ReportRun: the page's, not the run's state
  const disposes = [
    texts.on('language', render),
    view.guard(losesWork),
    runs.on('started', ({run}) => {
      current = new ReportRun(run, {panel, utf8, screen, view, probe, guard});
      run.lifetime.add(() => {
        if (current?.run === run) current = null;
      });
    }),
    runs.on('running', () => guard()),
    runs.on('waiting', ({run}) => current?.run === run && current.waiting()),
    runs.on('report-closed', ({run, ...report}) => current?.run === run && current.closed(report)),
    runs.on('ended', ({run, stopped}) => current?.run === run && current.ended(stopped)),
  ];
  return {
    dispose() {
      for (const dispose of disposes) dispose();
      disposed = true;
      guard();  // the prompt goes
    },
  };
}
