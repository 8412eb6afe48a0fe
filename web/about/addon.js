// The section about the cipher (index.html's <section id="about-cipher">)
// as an addon on the run's model: what the cipher is and is not, in words,
// and the matrix of the run's passes from the program's own table
// (app/web_matrix.h). It learns of the run only from the model's events
// and queries.
//
// The view is made once for the page (view.js); at each run's start an
// AboutRun (about_run.js) holds all that belongs to the run.

import { AboutRun } from './about_run.js';
import { AboutView } from './view.js';

// `page`: what main.js hands every addon. Gives {dispose()}.
export function activate(page) {
  const view = new AboutView(page);
  const stop = page.models.onRun((model) => view.attach(new AboutRun(model, view)));
  return {
    dispose() {
      stop();
      view.dispose();
    },
  };
}
