// The page: the program (WebAssembly) on a terminal (xterm.js) that keeps a
// Linux terminal's line discipline, its report offered as a download, its
// texts in the visitor's language. This module only wires the others.
//
// What is typed reaches the page's DOM only as text (textContent,
// attributes), never as markup.

import { kColumns, kRows } from './columns.js';
import { installCascade } from './cascade_page.js';
import { installTeaching } from './cascade_teaching.js';
import { followCursor } from './follow_cursor.js';
import { applyTexts, initialLanguage, rememberLanguage } from './language.js';
import { guardLeaving, leavingLosesWork } from './leave_guard.js';
import { openPrompt } from './open_prompt.js';
import { installProbe } from './probe.js';
import { compileProgram, loadProgram } from './program.js';
import { ReportPanel } from './report_panel.js';
import { Runs } from './run.js';
import { Screen } from './screen.js';
import { promptOf, statusOf } from './status.js';
import { keyAction } from './terminal_keys.js';
import { watchForUpdates } from './update_notice.js';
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
const screen = new Screen(term);
const runs = new Runs({screen, loadProgram});
const probe = installProbe(window, {terminal: term, screen, runs});
const cascade = installCascade(document, {runs, screen, probe});
const teaching = installTeaching(document, {panel: cascade.panel, runs, terminal: term, probe});

let texts = null;
let prompt = null;  // what the current run waits at
let promptText = '';  // the paragraph of that prompt
let errors = '';  // what the run wrote to standard error

const guard = guardLeaving(window, () => leavingLosesWork(runs.current, panel.unsaved));
const panel = new ReportPanel({
  state: $('report-state'), link: $('report-link'), text: $('report-text'),
  notice: $('report-notice'), noticeText: $('report-notice-text'), noticeLink: $('report-notice-link'),
}, () => guard());

function showStatus() {
  const {text, failed} = statusOf(texts, runs.current, prompt, errors);
  $('status').textContent = text;
  $('status').classList.toggle('failed', failed);
}

function showLanguage(language) {
  texts = applyTexts(document, language);
  panel.render(texts);
  cascade.render(texts);
  teaching.render(language);
  showStatus();
}

// Tells a screen reader `text` now, even where it was the last thing told.
function announce(text) {
  const region = $('announce');
  region.textContent = '';
  setTimeout(() => {
    region.textContent = text;
  }, 50);
}

// The report's text goes in once the terminal has drawn what the run wrote
// before it (the closing prompt): a frame, then the panel.
function fillPanelSoon(run) {
  screen.drawn().then(() => {
    if (runs.current !== run) return;
    panel.fill();
    probe.reportFilled = performance.now();
  });
}

// The report closed is offered (its link, its notice) once the prompt the
// run writes after it is drawn, or at once where the run ends first.
function offerNow() {
  if (panel.offerPending()) fillPanelSoon(runs.current);
}

// Kept for offline use, and told when a newer build is in, once the first
// prompt is on the screen (or the first run is over): the service worker
// fetches every file of the page anew, which would hold the page's own back.
let kept = false;
function keepOffline() {
  if (!kept) watchForUpdates($('update-notice'));
  kept = true;
}

// What the page shows of the run beside the terminal changes once the
// terminal has taken in what the run wrote: a page laid out anew before
// that would hold the prompt back.
function afterShown(run, show) {
  screen.shown().then(() => {
    if (runs.current === run) show();
  });
}

runs.on('started', () => {
  prompt = null;
  promptText = '';
  errors = '';
  panel.reset();
  showStatus();
  guard();
});
runs.on('output', ({text, error}) => {
  if (error) errors += text;
});
runs.on('waiting', ({run, line}) => {
  prompt = promptOf(line);
  promptText = openPrompt(screen.transcript.slice(-4096));  // a prompt's paragraph is short
  afterShown(run, () => {
    showStatus();
    warmUp(Terminal);
    keepOffline();
    if (panel.report) fillPanelSoon(run);
  });
});
// "Running" only where the program takes long enough to see it.
runs.on('running', ({run}) => {
  setTimeout(() => {
    if (run.state === 'running') showStatus();
  }, 100);
  guard();
});
runs.on('report-closed', ({run, name, bytes, complete}) => {
  panel.offerLater({name, bytes, complete});
  screen.drawn().then(() => runs.current === run && offerNow());
});
runs.on('ended', ({run, stopped}) => {
  guard();
  if (stopped) return;
  keepOffline();
  offerNow();
  afterShown(run, () => {
    showStatus();
    if (panel.report) fillPanelSoon(run);
    // The focus moves on to what comes next: the report, or a new run.
    const next = panel.report && !$('report-notice').hidden ? $('report-notice-link') : $('again');
    if (document.activeElement === null || document.activeElement === document.body ||
        term.element.contains(document.activeElement)) {
      next.focus();
    }
  });
});

// Copy and paste keys as web terminals have them; Shift+Tab always, and Tab
// once the run has ended, move the focus on.
term.attachCustomKeyEventHandler((event) => {
  if (event.type !== 'keydown') return keyAction(event, {hasSelection: term.hasSelection(), live: true}) === 'terminal';
  const action = keyAction(event, {hasSelection: term.hasSelection(), live: runs.current?.live ?? false});
  if (action === 'copy') navigator.clipboard?.writeText(term.getSelection()).catch(() => {});
  return action === 'terminal';
});
term.onData((data) => runs.input(data));

// The on-screen keys (shown where there is no keyboard): each types its key,
// and leaves the focus where it was, so that a phone's keyboard stays up.
const kKeys = {'enter': '\r', 'backspace': '\x7f', 'ctrl-d': '\x04', 'ctrl-c': '\x03'};
for (const button of document.querySelectorAll('#keys button')) {
  button.addEventListener('mousedown', (event) => event.preventDefault());
  button.addEventListener('click', () => runs.input(kKeys[button.dataset.key]));
}

$('again').addEventListener('click', () => {
  runs.start();
  term.focus();
});
$('reader').addEventListener('change', (event) => {
  term.options.screenReaderMode = event.target.checked;
  term.focus();
  if (event.target.checked) announce(runs.current?.state === 'waiting' && promptText ? promptText : $('status').textContent);
});
$('language').addEventListener('click', () => {
  const language = texts.switchLanguage;
  rememberLanguage(language);
  showLanguage(language);
});

showLanguage(initialLanguage());
// The run (or a shared link's replay) starts before the terminal opens: the
// program's instance is made while the terminal sets itself up, and what the
// program writes waits for the terminal, which it reaches at its first read.
cascade.startFromLink();
term.open($('terminal'));
// The terminal's own size, fixed: 80 columns and its scroll bar. A width
// from the content would be computed anew at every row written.
$('terminal').style.width = `${term.element.scrollWidth}px`;
$('terminal').style.height = `${term.element.scrollHeight}px`;
followCursor(term, $('terminal-frame'), () => {
  const keys = $('keys').getBoundingClientRect();
  return keys.height > 0 ? Math.max(0, window.innerHeight - keys.top) : 0;
});
term.focus();
