// The page: the program (WebAssembly) on a terminal (xterm.js) that keeps a
// Linux terminal's line discipline, and around it the page's addons, each
// given the `page` below: Your turn, the links, the offline notice and the
// report at once; the picture, the teaching section, the box and the section
// about the cipher once the first prompt is on the screen (page/later.js).
// This module only wires them.
//
// What is typed reaches the page's DOM only as text (textContent,
// attributes), never as markup.

import { kColumns, kRows } from './terminal/columns.js';
import { BindingLoader } from './model/binding.js';
import { RunModels } from './model/run_models.js';
import { Replay } from './run/replay.js';
import { Runs } from './run/runs.js';
import { Screen } from './terminal/screen.js';
import { compileProgram, loadProgram } from './run/program.js';
import { Texts } from './page/texts.js';
import { PageView } from './page/view.js';
import { Settings } from './page/settings.js';
import { installProbe } from './page/probe.js';
import { installTerminal } from './page/terminal_view.js';
import { applyTexts, initialLanguage, onLanguageChosen, rememberLanguage, showLanguageSwitch } from './page/language.js';
import { warmUp } from './page/warm_up.js';
import { mark } from './base/marks.js';
import * as links from './links/addon.js';
import * as offline from './offline/addon.js';
import * as report from './report/addon.js';
import * as practice from './practice/addon.js';
import { Later } from './page/later.js';
import { parseShareLink } from './run/share_link.js';

mark('main');
compileProgram().catch(() => {});  // the download starts now; a failure shows at the run

const $ = (id) => document.getElementById(id);

const terminal = new Terminal({
  cols: kColumns,
  rows: kRows,
  scrollback: 10000,
  cursorBlink: true,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
  fontSize: 14,
  lineHeight: 1.2,  // room below the baseline: an underscore is the space letter here
});
const screen = new Screen(terminal);
const runs = new Runs({screen, loadProgram});
// The picture's instance of the program, in idle time once the terminal
// shows what the run wrote: the run's own comes first.
const models = new RunModels({runs, loader: new BindingLoader(),
  quiet: (run, load) => run.lifetime.then(screen.shown()).then(() => run.lifetime.idle(load))});
const probe = installProbe(window, {terminal, screen, runs});
const replay = new Replay(runs);
const texts = new Texts(initialLanguage());
const view = new PageView({document, runs, screen, terminal, texts, fromFile: document.location.protocol === 'file:',
  elements: {status: $('status'), gloss: $('prompt-gloss'), announce: $('announce'), again: $('again'),
             messages: {cascade: $('cascade-message'), link: $('link-message')}}});
const page = {document, window, runs, models, screen, terminal, replay, texts, view, probe, settings: new Settings(),
              elements: $};

const showTexts = () => {
  applyTexts(document, texts.language, texts.current);
  showLanguageSwitch(document, $('languages'), texts.language);
};
texts.on('language', showTexts);
onLanguageChosen($('languages'), (language) => {
  rememberLanguage(language);
  texts.show(language);
});
showTexts();

// The addons that show nothing before a run's first pass (and the box, a
// view beside the console's), loaded once the first prompt is on the screen
// (page/later.js), activated in this order.
const later = new Later(page);
later.add(() => import('./picture/addon.js'));
later.add(() => import('./teaching/addon.js'));
later.add(() => import('./box/addon.js'));
later.add(() => import('./about/addon.js'));
runs.on('waiting', ({run}) => run.lifetime.then(screen.shown()).then(() => later.soon()));

practice.activate(page);
const started = links.activate(page);
offline.activate(page);
report.activate(page);
runs.on('waiting', ({run}) => run.lifetime.then(screen.shown()).then(() => warmUp(Terminal)));

// The run (or a shared link's replay) starts before the terminal opens: the
// program's instance is made while the terminal sets itself up, and what the
// program writes waits for the terminal, which it reaches at its first read.
// A link's run, whose answers come at once, waits for the later addons, so
// that they picture it from its start.
const startRun = () => {
  started.start();
  installTerminal(page, {frame: $('terminal-frame'), element: $('terminal'), keys: $('keys'), again: $('again'),
                         reader: $('reader'), choices: $('menu-choices'), next: $('run-next')});
};
if (parseShareLink(location.hash)?.answers) later.start().then(startRun);
else startRun();
mark('main-done');
