// The step in the fragment that a teacher's link carries beside the run's
// answers: read, set and removed, the share link's fields kept.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { parseShareLink, stepOfFragment, withStep } from '../../web/run/share_link.js';

test('the step in the fragment: read, set and removed, the run\'s fields kept', () => {
  const READ = [
    ['#mode=3&text=abc&name=r.txt&step=4', 4], ['step=0', 0], ['#step=12&mode=1', 12], ['#mode=3&text=abc', null],
    ['#step=', null], ['#step=-1', null], ['#step=2x', null], ['#step=99999', null], ['', null], [undefined, null],
    ['#text=step%3D3', null],
  ];
  for (const [hash, step] of READ) assert.equal(stepOfFragment(hash), step, String(hash));
  const WRITE = [
    ['#mode=3&text=abc&name=r.txt', 4, '#mode=3&text=abc&name=r.txt&step=4'],
    ['#mode=3&text=abc&name=r.txt&step=4', 5, '#mode=3&text=abc&name=r.txt&step=5'],
    ['#step=4&mode=1', null, '#mode=1'],
    ['', 2, '#step=2'],
    ['#step=2', null, ''],
  ];
  for (const [hash, shown, written] of WRITE) {
    assert.equal(withStep(hash, shown), written, `${hash} ${shown}`);
    assert.equal(stepOfFragment(written), shown);
  }
});

test('a step beside the run\'s answers leaves the run the link replays as it was', () => {
  const hash = withStep('#mode=3&text=abc&name=r.txt', 4);
  assert.deepEqual(parseShareLink(hash), {answers: {mode: 3, text: 'abc', name: 'r.txt'}});
  assert.equal(stepOfFragment(hash), 4);
});
