// The page: the program (WebAssembly) on a terminal (xterm.js) that keeps a
// Linux terminal's line discipline, its report offered as a download, its
// texts in the visitor's language. This module only wires the others.
//
// What is typed reaches the page's DOM only as text (textContent,
// attributes), never as markup.

import { kColumns, kRows } from './columns.js';
import { installCascade } from './cascade_page.js';
import { applyTexts, initialLanguage, rememberLanguage } from './language.js';
import { installProbe } from './probe.js';
import { compileProgram, loadProgram } from './program.js';
import { ReportPanel } from './report_panel.js';
import { Runs } from './run.js';
import { Screen } from './screen.js';
import { promptOf, statusOf } from './status.js';
import { warmUp } from './warm_up.js';

compileProgram().catch(() => {});  // the download starts now; a failure shows at the run

const $ = (id) => document.getElementById(id);

const term = new Terminal({
  cols: kColumns,
  rows: kRows,
  scrollback: 10000,
  cursorBlink: true,
  fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
  fontSize: 14,
  lineHeight: 1.2,  // room below the baseline: an underscore is the space letter here
});
term.open($('terminal'));
// The terminal's own size, fixed: 80 columns and its scroll bar. A width
// from the content would be computed anew at every row written.
$('terminal').style.width = `${term.element.scrollWidth}px`;
$('terminal').style.height = `${term.element.scrollHeight}px`;
// Shift+Tab moves the focus on, out of the terminal: the program has no use
// for it, and a keyboard must be able to leave.
term.attachCustomKeyEventHandler((event) => !(event.key === 'Tab' && event.shiftKey));

const screen = new Screen(term);
const runs = new Runs({screen, loadProgram});
const probe = installProbe(window, {terminal: term, screen, runs});
const cascade = installCascade(document, {runs, screen, probe});

let texts = null;
let prompt = null;  // what the current run waits at
let errors = '';  // what it wrote to standard error

const panel = new ReportPanel({
  state: $('report-state'), link: $('report-link'), text: $('report-text'),
  notice: $('report-notice'), noticeText: $('report-notice-text'), noticeLink: $('report-notice-link'),
});

function showStatus() {
  const {text, failed} = statusOf(texts, runs.current, prompt, errors);
  $('status').textContent = text;
  $('status').classList.toggle('failed', failed);
}

function showLanguage(language) {
  texts = applyTexts(document, language);
  panel.render(texts);
  cascade.render(texts);
  showStatus();
}

// The report's text goes in once the terminal has drawn what the run wrote
// before it (the closing prompt): a frame, then the panel.
function fillPanelSoon(run) {
  screen.shown().then(() => requestAnimationFrame(() => setTimeout(() => {
    if (runs.current !== run) return;
    panel.fill();
    probe.reportFilled = performance.now();
  })));
}

runs.on('started', () => {
  prompt = null;
  errors = '';
  panel.reset();
  showStatus();
});
runs.on('output', ({text, error}) => {
  if (error) errors += text;
});
runs.on('waiting', ({run, line}) => {
  prompt = promptOf(line);
  showStatus();
  screen.shown().then(() => warmUp(Terminal));
  if (panel.report) fillPanelSoon(run);
});
runs.on('running', showStatus);
runs.on('report-closed', ({name, bytes, complete}) => panel.offer({name, bytes, complete}));
runs.on('ended', ({run, stopped}) => {
  if (stopped) return;
  showStatus();
  if (panel.report) fillPanelSoon(run);
});

term.onData((data) => runs.input(data));
$('again').addEventListener('click', () => {
  runs.start();
  term.focus();
});
$('reader').addEventListener('change', (event) => {
  term.options.screenReaderMode = event.target.checked;
  term.focus();
});
$('language').addEventListener('click', () => {
  const language = texts.switchLanguage;
  rememberLanguage(language);
  showLanguage(language);
});

showLanguage(initialLanguage());
term.focus();
cascade.startFromLink();
