// The page's start, the one module index.html names: the program's download
// and compilation begin at once, the document is painted, and only then is
// the page itself (page.js: xterm.js and every other module, one bundle) run.
// Evaluating the bundle before the first paint would hold the paint back on
// a slow phone; waiting for it before the download would hold the program.

import { compileProgram } from './run/program.js';

compileProgram().catch(() => {});  // a failure shows at the run

// Resolves once a frame has been painted: a callback before the next paint,
// then a task after it. A hidden document paints nothing: it goes on at once,
// or after kLongest where it is hidden before its frame.
const kLongest = 500;
function afterFirstPaint(environment = globalThis) {
  const {document, requestAnimationFrame, setTimeout} = environment;
  return new Promise((resolve) => {
    if (!requestAnimationFrame || document?.visibilityState === 'hidden') {
      resolve();
      return;
    }
    requestAnimationFrame(() => setTimeout(resolve, 0));
    setTimeout(resolve, kLongest);
  });
}

afterFirstPaint().then(() => import('./page.js'));
