// xterm.js's Terminal as the global the page's modules name, set before any
// of them runs (page.js imports this first). The bundle takes it from
// xterm.js's ES module build in node_modules.

import { Terminal } from '@xterm/xterm';

globalThis.Terminal = Terminal;
