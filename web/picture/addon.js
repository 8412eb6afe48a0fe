// The cascade's picture as an addon of the page: each time a model comes
// on view (a console run's at its start or back, the box's text's) a
// PictureRun of its own (picture_run.js), fed by that model alone, its
// tables made from the passes the model computed with the program's own
// cipher. Nothing of a run is kept here: it all goes with the model's
// lifetime on view.

import { PictureRun } from './picture_run.js';

// `page`: the page object (main.js): {document, runs, models, screen,
// replay, texts, view, probe, elements}. Gives {dispose()}, after which no
// run is pictured (the run on the page keeps its picture until it goes).
// Never throws once activated: what a run's listener throws is reported.
export function activate(page) {
  const stop = page.models.onView((model, lifetime) => new PictureRun(model, page, lifetime));
  return {dispose: stop};
}
