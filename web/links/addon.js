// The page's links, as an addon: a share link (#mode=..&text=..&name=..,
// run/share_link.js) plays its run, at load or when it is opened in this
// tab (navigation.js says when), and its step (&step=N) is that run's: the
// played run's model shows it once the run has reached it (model.wantStep).
// A link declined or refused changes nothing of the run that goes on.
//
// The address follows the run on the page: once the visitor or a link has
// moved the step shown, it is written (history.replaceState, a while after
// the last move) as the link of the run's own answers at that step; a run
// typed anew takes the earlier link out of the address. What it starts for
// a run goes with the run's lifetime.

import { formatShareLink, parseShareLink, stepOfFragment } from '../run/share_link.js';
import { addressOf, linkAction, markSeen } from './navigation.js';

export const kAddressDelay = 250;  // ms: a browser limits how often the address may change

// What the addon does for one run, from its model to its lifetime's end (or
// the addon's, sooner): `played` tells whether a link of this addon plays
// it. Everything it starts goes with `lifetime`.
export class LinkRun {
  constructor(model, {window, runs, played}) {
    this.model = model;
    this.window = window;
    this.lifetime = model.lifetime.child();
    this.clear = () => {};
    if (!played) this.forget();
    this.lifetime.add(model.on('step-shown', () => this.moved()));
    this.lifetime.add(runs.on('waiting', ({run, answer}) => {
      if (run === model.run && answer === 'closing') this.moved();
    }));
    // A fragment the visitor opens meanwhile (a worksheet's, an anchor) is
    // theirs: a move's address still to be written is not written over it.
    this.lifetime.listen(window, 'hashchange', () => this.clear());
  }

  dispose() {
    this.lifetime.end();
  }

  // The earlier link out of the address: this run is not its run.
  forget() {
    const {location, history} = this.window;
    if (parseShareLink(location.hash) === null && stepOfFragment(location.hash) === null) return;
    history.replaceState(history.state, '', addressOf(location, ''));
  }

  // The step shown has changed (or the run has come to its closing prompt):
  // the address is written where someone moved the step, not where the
  // picture only follows the run's end.
  moved() {
    if (this.model.following) return;
    this.clear();
    this.clear = this.lifetime.timeout(() => this.write(), kAddressDelay);
  }

  write() {
    const answers = this.model.run.dialogue.answers;
    if (!answers) return;  // not yet: at the closing prompt
    const link = formatShareLink(answers, this.model.shown);
    if (!parseShareLink(link)?.answers) return;  // answers no link can carry (a control character)
    const {location, history} = this.window;
    if (location.hash !== link) history.replaceState(history.state, '', addressOf(location, link));
  }
}

// `page` as main.js hands it. Gives {dispose(), start()}: start() starts
// the page's first run, the address's link played where it has one.
export function activate(page) {
  const {window, runs, models, replay, view, texts} = page;
  let playing = false;  // a link of this addon is starting its run (within play() alone)
  const made = new Set();  // the runs' objects still alive, ended with the addon
  const disposes = [models.onRun((model) => {
    const run = new LinkRun(model, {window, runs, played: playing});
    made.add(run);
    run.lifetime.add(() => made.delete(run));
  })];
  disposes.push(() => [...made].forEach((run) => run.dispose()));

  // The run `link` asks for, played at its step.
  const play = (link, step) => {
    playing = true;
    let run;
    try {
      run = replay.play(link.answers);
    } finally {
      playing = false;
    }
    view.say('linkPlaying', null, 'link');
    const model = models.current;
    if (step !== null && model?.run === run) model.wantStep(step);
    return run;
  };

  // A fragment changed in this tab: a new share link plays (asking first
  // where that loses work); an anchor, Back and Forward leave the run alone.
  const changed = () => {
    const seen = markSeen(window.history);
    const hash = window.location.hash;
    const link = parseShareLink(hash);
    const action = linkAction({link, seen, losesWork: view.losesWork()});
    if (action === 'refuse') view.say('linkRefused', link.refused, 'link', 'linkRefusedKeptThen');
    if (action === 'play' || (action === 'ask' && window.confirm(texts.current.linkAsk))) {
      play(link, stepOfFragment(hash));
    }
  };
  window.addEventListener('hashchange', changed);
  disposes.push(() => window.removeEventListener('hashchange', changed));

  return {
    dispose() {
      for (const dispose of disposes) dispose();
    },
    // The page's own link at load: its run played, or a run that waits for
    // the visitor, with the reason where the link is refused.
    start() {
      markSeen(window.history);
      const hash = window.location.hash;
      const link = parseShareLink(hash);
      if (link?.answers) return play(link, stepOfFragment(hash));
      const started = runs.start();
      if (link?.refused) view.say('linkRefused', link.refused, 'link');
      return started;
    },
  };
}
