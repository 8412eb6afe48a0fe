// The teaching section (index.html's <section id="teaching">) as an addon
// on the run's model: the step shown moved by its stepper, the cell chosen
// explained in words from the program's own arithmetic, the step's terminal
// line marked, the code chart, the projector view, print and what a
// visitor takes away. It learns of rows, steps and cells only from the
// model's events and queries; the picture marks its own rows and cells.
//
// The controls are made once for the page (controls.js); at each run's
// start a TeachingRun (teaching_run.js) holds all that belongs to the run.

import { TeachingControls } from './controls.js';
import { TeachingRun } from './teaching_run.js';

// `page`: what main.js hands every addon. Gives {dispose()}.
export function activate(page) {
  const controls = new TeachingControls(page);
  const stop = page.models.onRun((model) => controls.attach(new TeachingRun(model, controls)));
  return {
    dispose() {
      stop();
      controls.dispose();
    },
  };
}
