// The report addon on the run models alone: a run's report offered (its
// notice, its link, the focus's place at the run's end, the UTF-8 copy)
// once the terminal has drawn the prompt after it, or at once where the run
// ends first; its text put in later; leaving asks while it is unsaved;
// nothing of a run acts once the next has started or the addon is gone.

import assert from 'node:assert/strict';
import { resolveObjectURL } from 'node:buffer';
import { test } from 'node:test';

import * as report from '../../web/report/addon.js';
import { FakeElement } from './fake_dom.mjs';
import { close, fakePage, typedRun } from './page_fakes.mjs';

const kBytes = new Uint8Array([0x61, 0x62, 0xe1, 0x0d, 0x0a]);  // "abá\r\n" in code page 1250

// An element as the report's panels use one: a click reaches its
// listeners; href is its attribute.
function element() {
  const made = new FakeElement('a');
  made.click = () => made.dispatch('click');
  Object.defineProperty(made, 'href', {get: () => made.getAttribute('href') ?? '',
                                       set: (value) => made.setAttribute('href', value)});
  return made;
}

function setUp() {
  const page = fakePage({make: element});
  const beforeunload = [];
  page.window.addEventListener = (type, listener) => type === 'beforeunload' && beforeunload.push(listener);
  page.window.removeEventListener = (type, listener) => {
    if (type === 'beforeunload') beforeunload.splice(beforeunload.indexOf(listener), 1);
  };
  const addon = report.activate(page);
  const $ = page.elements;
  const offered = () => ({notice: !$('report-notice').hidden, link: !$('report-link').hidden,
                          utf8: !$('report-utf8').hidden, text: $('report-text').textContent,
                          state: $('report-state').textContent});
  return {page, addon, runs: page.runs, screen: page.screen, $, offered, asks: () => beforeunload.length > 0};
}

test('a closed report is offered once the prompt after it is drawn; its text after; the focus goes to its notice', async () => {
  const {page, runs, screen, $, offered} = setUp();
  const run = typedRun(runs, {closing: false});
  runs.reportClosed('r.txt', kBytes);
  runs.wait('closing');
  assert.deepEqual(offered(), {notice: false, link: false, utf8: false, text: '', state: page.texts.current.reportWaiting},
                   'nothing before the prompt is drawn');
  await screen.show();
  const now = offered();
  assert.deepEqual([now.notice, now.link, now.utf8], [true, true, true]);
  assert.equal(now.state, page.texts.current.reportComplete);
  assert.equal(now.text, 'abá\r\n', 'its text, once drawn');
  assert.deepEqual(page.view.offers, [[run, $('report-notice-link')]]);
  assert.equal($('report-link').download, 'r.txt');
  assert.equal($('report-utf8').download, 'r-utf8.txt');
  assert.ok(page.probe.reportFilled > 0);
});

test('a run that ends with its report open offers it at once, as not whole; a stopped run offers nothing', async () => {
  const {page, runs, screen, offered} = setUp();
  typedRun(runs, {closing: false});
  runs.reportClosed('r.txt', kBytes, false);
  runs.notice({type: 'ended', how: 'failed'});
  runs.end({status: 1});
  assert.equal(offered().notice, true, 'offered at the end, before any frame');
  assert.equal(offered().state, page.texts.current.reportIncomplete);
  await screen.show();
  assert.equal(offered().text, 'abá\r\n');

  const stopped = setUp();
  typedRun(stopped.runs, {closing: false});
  stopped.runs.end({stopped: true});
  await stopped.screen.show();
  assert.deepEqual([stopped.offered().notice, stopped.page.view.offers.length], [false, 0]);
});

test('a report that cannot be read back is said, not offered, and is no unsaved work', async () => {
  const {page, runs, screen, offered, asks} = setUp();
  typedRun(runs);
  runs.reportClosed('r.txt', null);
  await screen.show();
  close(runs);
  await screen.show();
  assert.deepEqual([offered().notice, offered().link], [false, false]);
  assert.equal(offered().state, page.texts.current.reportUnreadable('r.txt'));
  assert.deepEqual(page.view.offers, []);
  assert.equal(asks(), false);
});

test('leaving asks while the run has taken an answer or its report is unsaved; not once it is downloaded', async () => {
  const {page, addon, runs, screen, $, asks} = setUp();
  runs.start();
  runs.wait('menu');
  assert.equal(asks(), false, 'nothing typed yet');
  runs.read('3\n');
  runs.emit('running', {run: runs.current});
  assert.equal(asks(), true, 'mid-run');
  assert.equal(page.view.losesWork(), true, 'the view asks the addon too');
  typedRun(runs, {closing: false});
  runs.reportClosed('r.txt', kBytes);
  runs.wait('closing');
  await screen.show();
  close(runs);
  assert.equal(asks(), true, 'ended, the report unsaved');
  $('report-notice-link').click();
  assert.equal(asks(), false, 'downloaded');
  // Downloaded at the closing prompt: the run's end does not offer it anew.
  typedRun(runs, {closing: false});
  runs.reportClosed('r.txt', kBytes);
  runs.wait('closing');
  await screen.show();
  $('report-link').click();
  close(runs);
  await screen.show();
  assert.equal(asks(), false, 'downloaded before the run ended');
  assert.equal(page.view.offers.filter(([run]) => run === runs.current).length, 1, 'offered once');
  typedRun(runs, {closing: false});
  runs.reportClosed('r.txt', kBytes);
  runs.wait('closing');
  await screen.show();
  close(runs);
  assert.equal(asks(), true);
  addon.dispose();
  assert.equal(asks(), false, 'disposed: the prompt goes');
  assert.equal(page.view.losesWork(), false);
});

test('the next run empties the panel and revokes its URLs; nothing of the run gone is offered after', async () => {
  const {page, runs, screen, $, offered} = setUp();
  typedRun(runs, {closing: false});
  runs.reportClosed('r.txt', kBytes);
  runs.wait('closing');
  await screen.show();
  const url = $('report-link').href;
  assert.ok(resolveObjectURL(url), 'a live object URL');
  typedRun(runs, {closing: false});
  runs.reportClosed('s.txt', kBytes);  // closed, not yet drawn
  runs.start();  // Run again before it is
  await screen.show();
  assert.deepEqual(offered(), {notice: false, link: false, utf8: false, text: '', state: page.texts.current.reportWaiting});
  assert.equal($('report-link').getAttribute('href'), null);
  assert.equal(page.view.offers.length, 1, 'the run gone offers nothing');
  assert.equal(resolveObjectURL(url), undefined, 'the first run\'s URL revoked');
});

test('disposed, the addon offers nothing more; the report on the page is taken back', async () => {
  const shown = setUp();
  typedRun(shown.runs, {closing: false});
  shown.runs.reportClosed('r.txt', kBytes);
  shown.runs.wait('closing');
  await shown.screen.show();
  assert.equal(shown.offered().notice, true);
  const url = shown.$('report-link').href;
  assert.ok(resolveObjectURL(url));
  shown.addon.dispose();
  assert.deepEqual([shown.offered().notice, shown.offered().link, shown.offered().utf8], [false, false, false]);
  assert.equal(resolveObjectURL(url), undefined, 'its URL revoked');

  const {page, addon, runs, screen, offered} = setUp();
  typedRun(runs, {closing: false});
  runs.reportClosed('r.txt', kBytes);
  runs.wait('closing');
  addon.dispose();
  await screen.show();
  close(runs);
  await screen.show();
  assert.equal(offered().notice, false);
  assert.deepEqual(page.view.offers, []);
  typedRun(runs);
  runs.reportClosed('r.txt', kBytes);
  await screen.show();
  assert.equal(offered().notice, false, 'no run after it either');
});

test('the panel speaks the language shown, again at each switch', async () => {
  const {page, runs, screen, offered} = setUp();
  typedRun(runs, {closing: false});
  runs.reportClosed('r.txt', kBytes);
  runs.wait('closing');
  await screen.show();
  page.texts.show('hu');
  assert.equal(offered().state, page.texts.all.hu.reportComplete);
  page.texts.show('en');
  assert.equal(offered().state, page.texts.all.en.reportComplete);
});
