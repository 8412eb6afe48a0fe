// The page: the program (WebAssembly) on a terminal (xterm.js) that keeps a
// Linux terminal's line discipline, its report offered as a download, its
// texts in the visitor's language. This module only wires the others.
//
// What is typed reaches the page's DOM only as text (textContent,
// attributes), never as markup.

import { kColumns, kRows } from './terminal/columns.js';
import { activate as activatePicture } from './picture/addon.js';
import { followCursor } from './terminal/follow_cursor.js';
import { applyTexts, initialLanguage, rememberLanguage } from './page/language.js';
import { guardLeaving, leavingLosesWork } from './report/leave_guard.js';
import { linkAction, markSeen } from './links/navigation.js';
import { Messages } from './page/messages.js';
import { openPrompt } from './terminal/open_prompt.js';
import { installProbe } from './page/probe.js';
import { BindingLoader } from './model/binding.js';
import { Events } from './base/events.js';
import { RunModels } from './model/run_model.js';
import { compileProgram, loadProgram } from './run/program.js';
import { Replay } from './run/replay.js';
import { ReportPanel } from './report/panel.js';
import { ReportUtf8 } from './report/utf8.js';
import { Runs } from './run/runs.js';
import { installRunView } from './page/run_view.js';
import { Screen } from './terminal/screen.js';
import { parseShareLink } from './run/share_link.js';
import { statusOf } from './page/status.js';
import { keyAction } from './terminal/keys.js';
import { watchForUpdates } from './offline/update_notice.js';
import { warmUp } from './page/warm_up.js';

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
const replay = new Replay(runs);
const messages = new Messages({cascade: $('cascade-message'), link: $('link-message')},
  {fromFile: document.location.protocol === 'file:'});
const say = (key, value, where, then) => messages.say(key, value, where, then);

// --- The page object the addons are activated with (the addon contract). ---
// The model of each run, its binding loaded once the run's prompt is drawn,
// in idle time: the run's own instance comes first.
const models = new RunModels({runs, loader: new BindingLoader(),
  quiet: (run, load) => run.lifetime.then(screen.shown()).then(() => run.lifetime.idle(load))});
const languages = new Events();
const pageTexts = {current: null, on: (type, listener) => languages.on(type, listener)};
const page = {
  document, window, runs, models, screen, terminal: term, replay, texts: pageTexts, probe,
  view: {say, announce: (text) => announce(text)},
  elements: (id) => $(id),
};
activatePicture(page);
// --- end of the page object ---
const utf8 = new ReportUtf8($('report-utf8'));

let texts = null;
let promptText = '';  // the paragraph of the prompt the current run waits at
let errors = '';  // what the run wrote to standard error

const losesWork = () => leavingLosesWork(runs.current, panel.unsaved);
const guard = guardLeaving(window, losesWork);
const panel = new ReportPanel({
  state: $('report-state'), link: $('report-link'), text: $('report-text'),
  notice: $('report-notice'), noticeText: $('report-notice-text'), noticeLink: $('report-notice-link'),
}, () => guard());

function showStatus() {
  const {text, failed} = statusOf(texts, runs.current, errors);
  $('status').textContent = text;
  $('status').classList.toggle('failed', failed);
}

// What the program waits for now, as its notices tell it: 'menu', 'text',
// 'name', 'pause' or 'closing' while it waits in a read for that answer,
// null while it runs, loads or has ended. The one place the page follows
// the dialogue's state; also on <body data-waiting-for>, for the layout.
function waitingFor(answer) {
  document.body.dataset.waitingFor = answer ?? '';
}

function showLanguage(language) {
  texts = applyTexts(document, language);
  panel.render(texts);
  utf8.render(texts);
  messages.render(texts);
  pageTexts.current = texts;
  languages.emit('language', texts);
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
  run.lifetime.then(screen.drawn()).then(() => {
    panel.fill();
    probe.reportFilled = performance.now();
  });
}

// The report closed is offered (its link, its notice) once the prompt the
// run writes after it is drawn, or at once where the run ends first.
function offerNow(run) {
  if (panel.offerPending()) fillPanelSoon(run);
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
  run.lifetime.then(screen.shown()).then(show);
}

runs.on('started', () => {
  promptText = '';
  errors = '';
  panel.reset();
  waitingFor(null);
  say(null, null, 'link');
  showStatus();
  guard();
});
runs.on('output', ({text, error}) => {
  if (error) errors += text;
});
runs.on('waiting', ({run, answer}) => {
  promptText = openPrompt(screen.transcript.slice(-4096));  // a prompt's paragraph is short
  afterShown(run, () => {
    waitingFor(answer);
    showStatus();
    warmUp(Terminal);
    keepOffline();
    if (panel.report) fillPanelSoon(run);
  });
});
// "Running" only where the program takes long enough to see it.
runs.on('running', ({run}) => {
  waitingFor(null);
  run.program.timeout(() => {
    if (run.state === 'running') showStatus();
  }, 100);
  guard();
});
runs.on('report-closed', ({run, name, bytes, complete}) => {
  panel.offerLater({name, bytes, complete}, run.lifetime);
  // The UTF-8 copy once the prompt written after the report is drawn: the
  // run's next prompt comes first.
  run.lifetime.then(screen.drawn()).then(() => {
    offerNow(run);
    if (bytes) utf8.offer(name, bytes, run.lifetime);
  });
});
runs.on('ended', ({run, stopped}) => {
  guard();
  waitingFor(null);
  if (stopped) return;
  keepOffline();
  offerNow(run);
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

// The run a share link asks for, played; a refused one said why.
function playLink(answers) {
  const played = replay.play(answers);
  say('linkPlaying', null, 'link');
  return played;
}

// The page's own link at load: its run played, or a run that waits for the
// visitor, with the reason where the link is refused.
function startFromLink() {
  markSeen(history);
  const link = parseShareLink(document.location.hash);
  if (link?.answers) return playLink(link.answers);
  const started = runs.start();
  if (link?.refused) say('linkRefused', link.refused, 'link');
  return started;
}

// A fragment changed in this tab: a new share link plays (asking first
// where that loses work); an anchor, Back and Forward leave the run alone.
window.addEventListener('hashchange', () => {
  const seen = markSeen(history);
  const link = parseShareLink(document.location.hash);
  const action = linkAction({link, seen, losesWork: losesWork()});
  if (action === 'refuse') say('linkRefused', link.refused, 'link', 'linkRefusedKeptThen');
  if (action === 'play' || (action === 'ask' && window.confirm(texts.linkAsk))) playLink(link.answers);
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
startFromLink();
term.open($('terminal'));
// The terminal's own size, fixed: 80 columns and its scroll bar. A width
// from the content would be computed anew at every row written.
$('terminal').style.width = `${term.element.scrollWidth}px`;
$('terminal').style.height = `${term.element.scrollHeight}px`;
const follower = followCursor(term, $('terminal-frame'), () => {
  const keys = $('keys').getBoundingClientRect();
  return keys.height > 0 ? Math.max(0, window.innerHeight - keys.top) : 0;
});
runs.on('running', () => follower.answered());
installRunView({choices: $('menu-choices'), keys: $('keys'), next: $('run-next'), again: $('again')},
               {runs, terminal: term});
term.focus();
