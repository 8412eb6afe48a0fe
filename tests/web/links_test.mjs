// The links addon on the run models alone: a link at load or opened in the
// tab plays its run at its step (the played run's model wants it), a link
// declined or refused leaves the run on the page as it was, a run typed
// anew takes the earlier link out of the address, and the address written
// for a step is the run's own link at the step shown, a while after the
// last move, with the run's lifetime.

import assert from 'node:assert/strict';
import { mock, test } from 'node:test';

import * as links from '../../web/links/addon.js';
import { kAddressDelay } from '../../web/links/addon.js';
import { close, fakePage, fakeWindow, typedRun } from './page_fakes.mjs';

const kLink = '#mode=3&text=abc&name=r.txt';

function setUp(hash = '') {
  const page = fakePage({window: fakeWindow(hash)});
  const addon = links.activate(page);
  return {page, addon, window: page.window, runs: page.runs, model: () => page.models.current};
}

// `use({tick})` with the timers mocked: tick(ms) moves them on.
async function withTimers(use) {
  mock.timers.enable({apis: ['setTimeout']});
  try {
    await use({tick: (ms) => mock.timers.tick(ms)});
  } finally {
    mock.timers.reset();
  }
}

test('a run typed anew takes an earlier link or a step alone out of the address; an anchor stays', () => {
  const cases = [
    [`${kLink}&step=2`, ''],
    ['#step=3', ''],
    ['#name=only.txt', ''],  // a link refused
    ['#report', '#report'],  // the page's own anchor
    ['', ''],
  ];
  for (const [hash, after] of cases) {
    const {addon, window, runs, page} = setUp(hash);
    addon.start();
    if (hash.startsWith('#mode')) runs.start();  // Run again after the link's run
    assert.equal(window.location.hash, after, hash);
    if (hash.startsWith('#mode')) assert.deepEqual(page.played, [{mode: 3, text: 'abc', name: 'r.txt'}], hash);
    assert.ok(window.replaced.every((url) => url.startsWith('/p/?q=1')), `${hash}: the path and query kept`);
    assert.equal(page.models.current.wanted, null, `${hash}: no step wanted of a run no link plays`);
  }
});

test('the page\'s link at load plays its run at its step; a refused one is said and a run waits', () => {
  const {addon, page, model} = setUp(`${kLink}&step=4`);
  const run = addon.start();
  assert.equal(model().run, run);
  assert.deepEqual(page.played, [{mode: 3, text: 'abc', name: 'r.txt'}]);
  assert.equal(model().wanted, 4);
  assert.equal(model().following, false);
  assert.deepEqual(page.view.said.at(-1), ['linkPlaying', null, 'link', undefined]);

  const refused = setUp('#mode=4&text=abc&name=r.txt&step=2');
  refused.addon.start();
  assert.deepEqual(refused.page.played, []);
  assert.deepEqual(refused.page.view.said.at(-1), ['linkRefused', 'mode', 'link', undefined]);
  assert.equal(refused.model().wanted, null);
});

test('a link opened in the tab: its step is the run\'s it plays; declined or refused, the run on the page keeps its step', () => {
  const {addon, window, runs, page, model} = setUp();
  addon.start();
  typedRun(runs);
  const first = model();
  first.showStep(2);
  page.view.losesWorkNow = true;
  // Declined: asked, nothing played, nothing of the run moved.
  window.confirms = false;
  window.open('#mode=1&text=xy&name=x.txt&step=1');
  assert.equal(window.asked.length, 1);
  assert.equal(window.asked[0], page.texts.current.linkAsk);
  assert.deepEqual(page.played, []);
  assert.equal(model(), first);
  assert.deepEqual([first.shown, first.wanted, first.following], [2, null, false]);
  // Refused: said, nothing asked, nothing moved.
  window.open('#name=only.txt&step=1');
  assert.equal(window.asked.length, 1);
  assert.deepEqual(page.view.said.at(-1), ['linkRefused', 'mode', 'link', 'linkRefusedKeptThen']);
  assert.deepEqual([first.shown, first.wanted], [2, null]);
  // An entry of the tab's history seen before plays nothing.
  window.history.state = {trivelandoramSeen: true};
  window.location.hash = `${kLink}&step=5`;
  window.dispatch('hashchange');
  assert.deepEqual(page.played, []);
  // Agreed: the link's run plays, and its model, not the earlier one, wants the step.
  window.confirms = true;
  window.open(`${kLink}&step=5`);
  assert.deepEqual(page.played, [{mode: 3, text: 'abc', name: 'r.txt'}]);
  assert.notEqual(model(), first);
  assert.equal(model().wanted, 5);
  assert.equal(first.shown, 2, 'the run gone keeps what it had');
  assert.equal(window.location.hash, `${kLink}&step=5`, 'the played link stays in the address');
  // Nothing to lose: played without asking.
  page.view.losesWorkNow = false;
  window.open('#mode=2&text=ab&name=y.txt');
  assert.equal(window.asked.length, 2);
  assert.deepEqual(page.played.at(-1), {mode: 2, text: 'ab', name: 'y.txt'});
  assert.equal(model().wanted, null, 'a link without a step wants none');
  assert.equal(model().following, true);
});

test('the address is the run\'s own link at the step shown, a while after the last move, once it can be written', async () => {
  await withTimers(async ({tick}) => {
    const {addon, window, runs, model} = setUp(`${kLink}&step=2`);
    addon.start();  // the link's run
    typedRun(runs, {mode: 3, name: 'r.txt', closing: false, start: false});
    assert.equal(model().shown, 2, 'the link\'s step taken');
    runs.wait('closing');
    tick(kAddressDelay);
    assert.deepEqual(window.replaced, [], 'the link\'s own address, unchanged');
    model().showStep(5);
    tick(kAddressDelay - 50);
    model().showStep(3);
    tick(kAddressDelay - 1);
    assert.deepEqual(window.replaced, [], 'not before the moves have come to rest');
    tick(1);
    assert.deepEqual(window.replaced, [`/p/?q=1${kLink}&step=3`], 'written once, for the last move');
    // Run again: the earlier link goes; the typed run's step is written from its own answers.
    model().showStep(1);
    runs.start();
    tick(kAddressDelay);
    assert.equal(window.location.hash, '', 'the earlier run\'s move is not written once it has gone');
    typedRun(runs, {mode: 1, name: 'x.txt'});
    tick(kAddressDelay);
    assert.equal(window.location.hash, '', 'a run that follows its end writes nothing');
    model().showStep(2);
    tick(kAddressDelay);
    assert.equal(window.location.hash, '#mode=1&text=abc&name=x.txt&step=2');
    close(runs);
    model().showStep(0);
    tick(kAddressDelay);
    assert.equal(window.location.hash, '#mode=1&text=abc&name=x.txt&step=0', 'step 0, the text alone');
  });
});

test('a fragment the visitor opens while a move waits to be written stays in the address', async () => {
  await withTimers(async ({tick}) => {
    const {addon, window, runs, model} = setUp();
    addon.start();
    typedRun(runs, {mode: 1, name: 'x.txt'});
    model().showStep(1);
    tick(kAddressDelay - 1);
    window.open('#worksheet=kedd-3b&n=6&len=5&pass=encode');
    tick(kAddressDelay);
    assert.deepEqual([window.location.hash, window.replaced], ['#worksheet=kedd-3b&n=6&len=5&pass=encode', []]);
    model().showStep(2);
    tick(kAddressDelay);
    assert.equal(window.location.hash, '#mode=1&text=abc&name=x.txt&step=2', 'a later move is the run\'s again');
  });
});

test('a step moved before the closing prompt is written once the run reaches it; answers no link holds are not', async () => {
  await withTimers(async ({tick}) => {
    const {addon, window, runs, model} = setUp();
    addon.start();
    typedRun(runs, {closing: false});
    model().showStep(1);
    tick(kAddressDelay);
    assert.equal(window.location.hash, '', 'no answers to write before the closing prompt');
    runs.wait('closing');
    tick(kAddressDelay);
    assert.equal(window.location.hash, `${kLink}&step=1`);
    // A name with a control character: no link can carry it.
    typedRun(runs, {name: 'a\u0007.txt'});
    model().showStep(1);
    tick(kAddressDelay);
    assert.equal(window.location.hash, '');
  });
});

test('disposed, the addon plays no link and writes no address; a run\'s pending write is cleared', async () => {
  await withTimers(async ({tick}) => {
    const {addon, window, runs, page, model} = setUp();
    addon.start();
    typedRun(runs);
    model().showStep(1);
    addon.dispose();
    tick(kAddressDelay);
    assert.deepEqual(window.replaced.filter((url) => url.includes('#')), [], 'the pending write cleared');
    assert.equal(window.listening('hashchange'), 0);
    window.open(kLink);
    assert.deepEqual(page.played, []);
    model().showStep(2);
    tick(kAddressDelay);
    assert.equal(window.location.hash, kLink, 'the run on the page writes nothing more');
    runs.start();
    assert.equal(window.location.hash, kLink, 'nor takes the link out for the next run');
  });
});

test('a run gone leaves no listener of the addon on the runs or on its model', () => {
  const {addon, runs, page} = setUp();
  addon.start();
  const listening = () => [...runs.events.listeners.values()].reduce((sum, set) => sum + set.size, 0);
  typedRun(runs);
  const first = page.models.current;
  const during = listening();
  for (let i = 0; i < 3; ++i) typedRun(runs);
  assert.equal(listening(), during, 'as many as for one run');
  assert.equal([...first.events.listeners.values()].reduce((sum, set) => sum + set.size, 0), 0);
});
