// The page's settings: a value by name, its listeners told only of a change,
// one that throws reported without stopping the others.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Settings } from '../../web/page/settings.js';

test('a setting: its fallback until set, a change told once, a listener ended hears no more', () => {
  const reported = [];
  const settings = new Settings((error) => reported.push(error.message));
  const heard = [];
  assert.equal(settings.get('print', 'full'), 'full');
  settings.on('print', () => {
    throw new Error('listener');
  });
  const stop = settings.on('print', (value) => heard.push(value));
  settings.set('print', 'compact');
  settings.set('print', 'compact');
  settings.set('other', 1);
  stop();
  settings.set('print', 'shown');
  assert.deepEqual([heard, settings.get('print'), reported], [['compact'], 'shown', ['listener', 'listener']]);
});
