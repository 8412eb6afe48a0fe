// Your turn, as an addon on the run's model (index.html's <section
// id="practice">): the learner works the step after the one shown, cell
// by cell, in the section's own grid, every answer judged by the program;
// exercises from the program's word list, replayed as console runs; the
// tab's tally; and the worksheet a link names (<section id="worksheet">).
// It learns of steps and cells only from the model's events and queries,
// and moves the step shown only through the model.
//
// The controls are made once for the page (controls.js); each time a model
// comes on view (a console run's, the box's text's) a PracticeRun
// (practice_run.js) holds all that belongs to it there.

import { PracticeControls } from './controls.js';
import { PracticeRun } from './practice_run.js';
import { WorksheetView } from './worksheet_view.js';

// `page`: what main.js hands every addon. Gives {dispose()}.
export function activate(page) {
  const controls = new PracticeControls(page);
  const worksheet = new WorksheetView(page, controls.apart);
  const stop = page.models.onView((model, lifetime) => controls.attach(new PracticeRun(model, controls, lifetime)));
  return {
    dispose() {
      stop();
      controls.run?.dispose();
      controls.dispose();
      worksheet.dispose();
    },
  };
}
