// The section about the cipher's page-long part: its elements and the
// texts of the page's language; it draws the current run's state
// (about_run.js) and draws it again when the language changes.

import { Lifetime } from '../base/lifetime.js';
import { matrixFigure } from './matrix_table.js';

export class AboutView {
  // `page`: what main.js hands every addon (its document, texts and
  // elements are used here).
  constructor(page) {
    this.document = page.document;
    this.$ = page.elements;
    this.texts = page.texts.current;
    this.run = null;  // the current run's AboutRun
    this.lifetime = new Lifetime();
    this.lifetime.add(page.texts.on('language', (current) => {
      this.texts = current;
      this.render();
    }));
    this.render();
  }

  // `run` is the current run's now, until its lifetime ends.
  attach(run) {
    this.run = run;
    run.lifetime.add(() => {
      if (this.run === run) this.run = null;
    });
    this.render();
  }

  // `run`'s state has changed: drawn where it is the current run's.
  draw(run) {
    if (run === this.run) this.render();
  }

  render() {
    const state = this.run?.state ?? {status: 'waiting', tables: []};
    const note = this.$('about-cipher-note');
    note.hidden = state.status === 'tables';
    note.textContent = state.status === 'empty' ? this.texts.aboutCipherEmpty : this.texts.aboutCipherWaiting;
    this.$('about-cipher-matrices').replaceChildren(...state.tables.flatMap((table, i) =>
      matrixFigure(this.document, this.texts, table, `about-cipher-table-${i + 1}`)));
  }

  dispose() {
    this.run?.dispose();
    this.lifetime.end();
  }
}
