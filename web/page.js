// The page's bundle, which start.js imports at once: xterm.js's ES module
// build, made the `Terminal` that main.js and the warm-up take, and then the
// page's modules, wired by main.js (the addons that show nothing before a
// run's first pass come later, in chunks of their own: page/later.js).

import './page/evaluating.js';
import './terminal/xterm_global.js';
import './main.js';
