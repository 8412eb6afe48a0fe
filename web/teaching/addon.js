// The teaching section (index.html's <section id="teaching">) as an addon
// on the run's model: the step shown moved by its stepper, the cell chosen
// explained in words from the program's own arithmetic, the step's terminal
// line marked, the code chart, the projector view, print and what a
// visitor takes away. It learns of rows, steps and cells only from the
// model's events and queries; the picture marks its own rows and cells.
//
// The controls are made once for the page (controls.js); each time a model
// comes on view (a console run's, the box's text's) a TeachingRun
// (teaching_run.js) holds all that belongs to it there.

import { TeachingControls } from './controls.js';
import { TeachingRun } from './teaching_run.js';

// `page`: what main.js hands every addon. Gives {dispose()}.
export function activate(page) {
  const controls = new TeachingControls(page);
  const stop = page.models.onView((model, lifetime) => controls.attach(new TeachingRun(model, controls, lifetime)));
  return {
    dispose() {
      stop();
      controls.dispose();
    },
  };
}
