// The cascade's picture on the page, wired to the runs: the follower's news
// made into the model (from the program's own exports) and shown in the
// panel; the results to copy, the link to share, the result to take on in
// the next run, the UTF-8 copy of the report, and a run played from the
// page's link.

import { loadCascadeBinding } from './cascade_binding.js';
import { CascadeFollower } from './cascade_follow.js';
import { modeOf, nextAnswersOf, passAmong, passOf, plainTextOf, resultOf, rowTextOf, textOf } from './cascade_model.js';
import { CascadePanel } from './cascade_panel.js';
import { copyText } from './clipboard.js';
import { Replay } from './replay.js';
import { formatShareLink, parseShareLink } from './share_link.js';

const cp1250 = new TextDecoder('windows-1250');
const idleCallback = (callback) => (globalThis.requestIdleCallback ? requestIdleCallback(() => callback()) : setTimeout(callback, 0));
const encoder = new TextEncoder();

// The UTF-8 copy's name: "-utf8" before the extension.
function utf8Name(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? `${name.slice(0, dot)}-utf8${name.slice(dot)}` : `${name}-utf8`;
}

// `page`: {runs, screen, probe}; gives {render(texts), startFromLink(),
// panel}, the panel for the teaching picture (cascade_teaching.js).
export function installCascade(document, {runs, screen, probe}) {
  const $ = (id) => document.getElementById(id);
  // The program's second instance, made once the first prompt is on the
  // screen (or when first needed): the run's own comes first.
  let loading = null;
  const binding = () => {
    if (!loading) {
      loading = loadCascadeBinding();
      loading.catch(() => {});  // the picture stays empty; the run goes on
    }
    return loading;
  };
  const replay = new Replay(runs);
  let texts = null;
  let run = null;  // what is known of the current run
  let utf8 = null;  // {name, url, size}
  let said = {};  // the last messages, by where: [key, value]

  const panel = new CascadePanel(document, {
    waiting: $('cascade-waiting'), stop: $('cascade-stop'), tables: $('cascade-tables'),
    explanation: $('cascade-explanation'),
  }, {onComplete: pictured, onChoose: () => showButtons()});

  runs.on('waiting', ({run: waiting}) => screen.shown().then(() => {
    idleCallback(binding);
    if (runs.current === waiting && waiting.state === 'waiting') panel.hold(false);
  }));
  runs.on('running', () => panel.hold(true));
  runs.on('ended', () => panel.hold(false));

  // For the tests and the benchmark (probe.js): when the picture of every
  // pass begun is whole in the page, and the frame after, once drawn.
  function pictured() {
    const at = performance.now();
    probe.pictureComplete = at;
    probe.pictureDrawn = null;
    requestAnimationFrame(() => setTimeout(() => {
      if (probe.pictureComplete === at) probe.pictureDrawn = performance.now();
    }));
  }

  // A message of the panel (`where` 'cascade') or of the link ('link'):
  // texts[key], of `value` where it takes one.
  function say(key, value, where = 'cascade') {
    said = {...said, [where]: key && [key, value]};
    if (!texts) return;
    const text = texts[key];
    $(`${where}-message`).textContent = !key ? ''
      : typeof text === 'function' ? text(value)
      : typeof text === 'object' ? text[value] + texts.linkRefusedThen : text;
  }

  function showButtons() {
    if (!texts) return;
    const ended = run && (run.prompt === 'closing' || run.ended);
    $('copy-text').disabled = !run?.text;
    $('copy-result').disabled = !run || run.passes.length === 0;
    $('copy-row').disabled = panel.chosenRow === null;
    $('share').disabled = !ended || !run.answers();
    const last = run?.passes.at(-1);
    $('use-result').disabled = !ended || !last || !run.name;
    $('use-result').textContent = last?.kind === 'decoding' ? texts.useEncode : texts.useDecode;
  }

  function render(newTexts) {
    texts = newTexts;
    if (!texts) return;
    panel.render(texts);
    for (const [where, message] of Object.entries(said)) say(...(message || [null, null]), where);
    showUtf8();
    showButtons();
  }

  function showUtf8() {
    const link = $('report-utf8');
    link.hidden = !utf8 || !texts;
    if (utf8 && texts) link.textContent = texts.reportUtf8(utf8.name, utf8.size);
  }

  // A pass made ahead is kept for when the run begins it: the program's
  // cipher runs once for it, while the run waits.
  const ahead = (known, pass) => {
    known.ahead.push(pass);
    return pass;
  };

  const later = (use) => binding().then((b) => use(b)).catch((error) => console.warn(error));
  new CascadeFollower(runs, {
    reset() {
      const known = {text: null, line: null, passes: [], kinds: [], name: null, prompt: null, ended: false,
                     ahead: []};  // the passes made ahead of the run
      known.answers = () => {
        const mode = known.prompt === 'pause' ? 3 : modeOf(known.kinds);
        return mode && known.line !== null && known.name ? {mode, text: known.line, name: known.name} : null;
      };
      run = known;
      probe.pictureComplete = null;
      probe.pictureDrawn = null;
      panel.reset();
      say(null);
      if (!replay.active) say(null, null, 'link');
      if (utf8) URL.revokeObjectURL(utf8.url);
      utf8 = null;
      render(texts);
    },
    text(bytes) {
      const known = run;
      later((b) => {
        if (known !== run) return;
        known.text = textOf(b, bytes);
        known.line = known.text.line;
        panel.showText(known.text, (code) => b.glyph(code));
        // Either pass may come next: each is made ahead while the name is typed.
        panel.prepare(ahead(known, passOf(b, 'encoding', known.text.codes)));
        panel.prepare(ahead(known, passOf(b, 'decoding', known.text.codes)));
        showButtons();
      });
    },
    pass(kind) {
      const known = run;
      known.kinds.push(kind);
      later((b) => {
        if (known !== run || !known.text) return;
        const start = known.passes.length > 0 ? resultOf(known.passes.at(-1)) : known.text.codes;
        const pass = passAmong(known.ahead, kind, start) ?? passOf(b, kind, start);
        known.passes.push(pass);
        panel.addPass(pass);
        showButtons();
      });
    },
    name(name) {
      run.name = name;
    },
    prompt(prompt) {
      const known = run;
      known.prompt = prompt;
      // The pause comes between the passes: the decoding pass is made ahead.
      if (prompt === 'pause') {
        later((b) => known === run && known.passes.length === 1 &&
                     panel.prepare(ahead(known, passOf(b, 'decoding', resultOf(known.passes[0])))));
      }
      screen.shown().then(() => later(() => known === run && panel.build()));
      showButtons();
    },
    ended() {
      run.ended = true;
      later(() => panel.build());
      showButtons();
    },
  });

  // The UTF-8 copy is made once the prompt written after the report is
  // drawn: the run's next prompt comes first.
  runs.on('report-closed', ({name, bytes}) => {
    if (!bytes) return;
    const known = run;
    screen.drawn().then(() => {
      if (known !== run) return;
      const copy = encoder.encode(cp1250.decode(bytes));
      utf8 = {name: utf8Name(name), size: copy.length,
              url: URL.createObjectURL(new Blob([copy], {type: 'text/plain;charset=utf-8'}))};
      const link = $('report-utf8');
      link.href = utf8.url;
      link.download = utf8.name;
      showUtf8();
    });
  });

  async function copy(text) {
    say((await copyText(text)) ? 'copied' : 'copyRefused', text);
  }
  $('copy-text').addEventListener('click', () => later((b) => copy(plainTextOf(b, run.text.codes))));
  $('copy-result').addEventListener('click', () => later((b) => copy(plainTextOf(b, resultOf(run.passes.at(-1))))));
  $('copy-row').addEventListener('click', () => later((b) => {
    const row = panel.chosenRow;
    copy(rowTextOf(b, row.step ? `${row.step.label}.` : texts.textRow, row.codes));
  }));
  $('share').addEventListener('click', async () => {
    const link = new URL(formatShareLink(run.answers()), document.location.href).href;
    say((await copyText(link)) ? 'shared' : 'copyRefused', link);
  });
  $('use-result').addEventListener('click', () => later((b) => {
    replay.play(nextAnswersOf(b, run.passes, run.name));
  }));

  // The run the page's link asks for, played; a refused one said why, and a
  // run waits for the visitor instead. Gives the run started.
  function startFromLink() {
    const link = parseShareLink(document.location.hash);
    if (link?.answers) {
      const played = replay.play(link.answers);
      say('linkPlaying', null, 'link');
      return played;
    }
    const started = runs.start();
    if (link?.refused) say('linkRefused', link.refused, 'link');
    return started;
  }
  globalThis.addEventListener?.('hashchange', () => parseShareLink(document.location.hash) && startFromLink());

  return {render, startFromLink, panel};
}
