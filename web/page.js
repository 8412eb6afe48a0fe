// The page's bundle, run by start.js once the document is painted:
// xterm.js's ES module build, made the `Terminal` that main.js and the
// warm-up take, and then the page's modules, wired by main.js.

import './terminal/xterm_global.js';
import './main.js';
