// The cascade's picture on the page, wired to the runs: what the run's
// notices say (run.dialogue: the text as read, each pass as it begins),
// made into passes by the program's own cipher on its second instance
// (cascade_picture.js) and shown in the panel, with the buttons' actions
// (cascade_actions.js). Whatever it starts for a run goes with the run's
// lifetime.

import { CascadeActions } from './actions.js';
import { BindingLoader } from '../model/binding.js';

const loader = new BindingLoader();
const loadCascadeBinding = () => loader.load();
const whenBound = (lifetime, loading, use) => lifetime.then(loading).then(use).catch((error) => console.warn(error));
import { CascadePanel } from './panel.js';
import { CascadePicture } from './picture.js';

// `page`: {runs, screen, probe, replay, say(key, value)}; `elements`: the
// panel's own {waiting, stop, tables, explanation, more} and the buttons
// {copyText, copyResult, copyRow, useResult, share}. Gives {render(texts), panel}, the panel for
// the teaching picture (cascade_teaching.js).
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
    more: elements.more,
  }, {onComplete: pictured, onChoose: () => showButtons()});

  // Work on the second instance for `run`, let go with the run.
  const later = (of, use) => whenBound(of.lifetime, binding(), use);

  // For the tests and the benchmark (probe.js): when the picture of every
  // pass begun is whole in the page, and the frame after, once drawn.
  function pictured() {
    probe.pictureComplete = performance.now();
    probe.pictureDrawn = null;
    run.lifetime.frame(() => run.lifetime.timeout(() => {
      probe.pictureDrawn = performance.now();
    }, 0));
  }

  const actions = new CascadeActions(elements, {
    current: () => ({run, picture}), chosenRow: () => panel.chosenRow, later, replay, say,
    location: document.location,
  });
  const showButtons = () => actions.show();

  function render(newTexts) {
    texts = newTexts;
    if (!texts) return;
    panel.render(texts);
    actions.show(texts);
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

  return {render, panel};
}
