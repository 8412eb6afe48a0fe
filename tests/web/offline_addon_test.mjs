// The offline addon on a run's events alone: the service worker is
// registered once for the page, only once the terminal shows a run's first
// prompt or its end, never for a run stopped, never after the addon is gone.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import * as offline from '../../web/offline/addon.js';
import { fakePage } from './page_fakes.mjs';

function setUp() {
  const page = fakePage({make: (id) => ({id})});
  const watched = [];
  const addon = offline.activate(page, {watch: (notice) => watched.push(notice.id)});
  return {page, addon, runs: page.runs, screen: page.screen, watched};
}

test('kept once the first prompt is shown, once for the page', async () => {
  const {runs, screen, watched} = setUp();
  runs.start();
  assert.deepEqual(watched, [], 'not while the run loads');
  runs.wait('menu');
  assert.deepEqual(watched, [], 'not before the terminal shows the prompt');
  await screen.show();
  assert.deepEqual(watched, ['update-notice']);
  runs.read('1\n');
  runs.wait('text');
  runs.start();
  runs.wait('menu');
  await screen.show();
  assert.deepEqual(watched, ['update-notice'], 'once');
});

test('a run that ends before its first prompt keeps the page once its end is shown; a stopped run never', async () => {
  const ended = setUp();
  ended.runs.start();
  ended.runs.end({status: null, failure: 'no wasm'});
  await ended.screen.show();
  assert.deepEqual(ended.watched, ['update-notice']);

  const stopped = setUp();
  stopped.runs.start();
  stopped.runs.end({stopped: true});
  await stopped.screen.show();
  assert.deepEqual(stopped.watched, []);
});

test('a prompt of a run gone, or shown after the addon is disposed, keeps nothing', async () => {
  const gone = setUp();
  gone.runs.start();
  gone.runs.wait('menu');
  gone.runs.start();  // before its prompt is shown
  await gone.screen.show();
  assert.deepEqual(gone.watched, [], 'the run gone');
  gone.runs.wait('menu');
  await gone.screen.show();
  assert.deepEqual(gone.watched, ['update-notice'], 'the next run\'s prompt');

  const disposed = setUp();
  disposed.runs.start();
  disposed.runs.wait('menu');
  disposed.addon.dispose();
  await disposed.screen.show();
  disposed.runs.wait('menu');
  await disposed.screen.show();
  assert.deepEqual(disposed.watched, []);
});
