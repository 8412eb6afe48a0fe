// The cascade's picture on the page, wired to the runs: what the run's
// notices say (run.dialogue: the text as read, each pass as it begins),
// made into passes by the program's own cipher on its second instance and
// shown in the panel; and the buttons' actions on what the run has shown:
// the results to copy, the link to share, the result to take on in the
// next run. Whatever it starts for a run goes with the run's lifetime.

import { loadCascadeBinding } from './cascade_binding.js';
import { nextAnswersOf, plainTextOf, resultOf, rowTextOf } from './cascade_model.js';
import { CascadePanel } from './cascade_panel.js';
import { CascadePicture } from './cascade_picture.js';
import { copyText } from './clipboard.js';
import { formatShareLink, parseShareLink } from './share_link.js';

// The link that plays `dialogue`'s run again, or null where it has none
// (before its closing prompt, or answers a link cannot carry).
export function shareAnswersOf(dialogue) {
  const answers = dialogue.answers;
  return answers && parseShareLink(formatShareLink(answers))?.answers ? answers : null;
}

// `page`: {runs, screen, probe, replay, say(key, value, where)};
// `elements`: the panel's own {waiting, stop, tables, explanation} and the
// buttons {copyText, copyResult, copyRow, useResult, share}. Gives
// {render(texts)}.
export function installCascade(document, {runs, screen, probe, replay, say}, elements) {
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
  let texts = null;
  let run = null;  // the current run
  let picture = null;  // its CascadePicture

  const panel = new CascadePanel(document, {
    waiting: elements.waiting, stop: elements.stop, tables: elements.tables, explanation: elements.explanation,
  }, {onComplete: pictured, onChoose: () => showButtons()});

  // Work on the second instance for `run`, let go with the run.
  const later = (run, use) => run.lifetime.then(binding()).then(use).catch((error) => console.warn(error));

  // For the tests and the benchmark (probe.js): when the picture of every
  // pass begun is whole in the page, and the frame after, once drawn.
  function pictured() {
    probe.pictureComplete = performance.now();
    probe.pictureDrawn = null;
    run.lifetime.frame(() => run.lifetime.timeout(() => {
      probe.pictureDrawn = performance.now();
    }, 0));
  }

  function showButtons() {
    if (!texts) return;
    const dialogue = run?.dialogue;
    elements.copyText.disabled = !dialogue?.text;
    elements.copyResult.disabled = !picture || picture.passes.length === 0;
    elements.copyRow.disabled = panel.chosenRow === null;
    elements.share.disabled = !dialogue || !shareAnswersOf(dialogue);
    const last = picture?.passes.at(-1);
    elements.useResult.disabled = !dialogue?.reachedClosing || !last || !dialogue.name;
    elements.useResult.textContent = last?.kind === 'decoding' ? texts.useEncode : texts.useDecode;
  }

  function render(newTexts) {
    texts = newTexts;
    if (!texts) return;
    panel.render(texts);
    showButtons();
  }

  runs.on('started', ({run: started}) => {
    run = started;
    picture = new CascadePicture(panel);
    probe.pictureComplete = null;
    probe.pictureDrawn = null;
    panel.reset(run.lifetime);
    say(null);
    render(texts);
  });
  runs.on('waiting', ({run: waiting}) => waiting.lifetime.then(screen.shown()).then(() => {
    waiting.lifetime.idle(binding);
    if (waiting.state === 'waiting') panel.hold(false);
  }));
  runs.on('running', () => panel.hold(true));
  runs.on('ended', ({run: ended, stopped}) => {
    panel.hold(false);
    if (!stopped) later(ended, () => panel.build());
    showButtons();
  });

  runs.on('notice', ({run: told, notice}) => {
    const shown = picture;
    later(told, (b) => {
      if (shown.take(notice, told.dialogue, b)) told.lifetime.then(screen.shown()).then(() => panel.build());
      showButtons();
    });
  });

  async function copy(text) {
    say((await copyText(text)) ? 'copied' : 'copyRefused', text);
  }
  elements.copyText.addEventListener('click', () => later(run, (b) => copy(plainTextOf(b, run.dialogue.text.codes))));
  elements.copyResult.addEventListener('click', () => later(run, (b) => {
    copy(plainTextOf(b, resultOf(picture.passes.at(-1))));
  }));
  elements.copyRow.addEventListener('click', () => later(run, (b) => {
    const row = panel.chosenRow;
    copy(rowTextOf(b, row.step ? `${row.step.label}.` : texts.textRow, row.codes));
  }));
  elements.share.addEventListener('click', async () => {
    const answers = shareAnswersOf(run.dialogue);
    if (!answers) return;
    const link = new URL(formatShareLink(answers), document.location.href).href;
    say((await copyText(link)) ? 'shared' : 'copyRefused', link);
  });
  elements.useResult.addEventListener('click', () => later(run, (b) => {
    replay.play(nextAnswersOf(b, picture.passes, run.dialogue.name));
  }));

  return {render};
}
