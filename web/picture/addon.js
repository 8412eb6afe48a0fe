// The cascade's picture as an addon of the page: at each run's start a
// PictureRun of its own (picture_run.js), fed by the run's model alone, its
// tables made from the passes the model computed with the program's own
// cipher. Nothing of a run is kept here: it all goes with the run's
// lifetime.

import { PictureRun } from './picture_run.js';

// `page`: the page object (main.js): {document, runs, models, screen,
// replay, texts, view, probe, elements}. Gives {dispose()}, after which no
// run is pictured (the run on the page keeps its picture until it goes).
// Never throws once activated: what a run's listener throws is reported.
export function activate(page) {
  const stop = page.models.onRun((model) => new PictureRun(model, page));
  return {dispose: stop};
}
