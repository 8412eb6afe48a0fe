// page/later.js: the addons loaded after the first prompt, activated in the
// order listed whatever order their modules come in, once; one that fails
// to load or to activate is reported and the others go on.

import assert from 'node:assert/strict';
import test from 'node:test';

import { Events } from '../../web/base/events.js';
import { Later } from '../../web/page/later.js';

// The page with no run on it yet.
const emptyPage = (name) => ({name, models: {current: null, onRun: () => () => {}}, runs: {on: () => () => {}}});

// An addon module that comes when `arrive()` is called, and records its
// activation in `log`.
function addon(name, log, {activate = true} = {}) {
  let arrive;
  const module = new Promise((resolve) => {
    arrive = () => resolve({
      activate(page) {
        if (!activate) throw new Error(`${name} refuses`);
        log.push([name, page.name]);
        return {dispose: () => log.push([`${name} disposed`])};
      },
    });
  });
  return {load: () => module, arrive};
}

test('the addons are activated in the order listed, once, after every module has come', async () => {
  const log = [];
  const later = new Later(emptyPage('page'));
  const [first, second] = [addon('first', log), addon('second', log)];
  later.add(first.load);
  later.add(second.load);
  const started = later.start();
  assert.equal(later.start(), started, 'a second start is the first one');
  second.arrive();
  await new Promise((resolve) => setTimeout(resolve, 0));
  assert.deepEqual(log, [], 'none before all have come');
  first.arrive();
  await started;
  assert.deepEqual(log, [['first', 'page'], ['second', 'page']]);
  assert.throws(() => later.add(first.load), /after the loading began/);
  later.dispose();
  assert.deepEqual(log.slice(2), [['first disposed'], ['second disposed']]);
});

test('an addon that fails to load or to activate is reported, and the others are activated', async () => {
  const log = [];
  const reported = [];
  const later = new Later(emptyPage('page'), (error) => reported.push(error.message));
  const refusing = addon('refusing', log, {activate: false});
  const fine = addon('fine', log);
  later.add(() => Promise.reject(new Error('no chunk')));
  later.add(() => {
    throw new Error('no import');
  });
  later.add(refusing.load);
  later.add(fine.load);
  refusing.arrive();
  fine.arrive();
  await later.start();
  assert.deepEqual(reported, ['no chunk', 'no import', 'refusing refuses']);
  assert.deepEqual(log, [['fine', 'page']]);
});

test('soon() starts the loading once, in a task after the next frame', async () => {
  const later = new Later(emptyPage('page'));
  let loads = 0;
  later.add(() => {
    loads += 1;
    return Promise.resolve({activate: () => ({})});
  });
  const frames = [];
  const tasks = [];
  const environment = {requestAnimationFrame: (f) => frames.push(f), setTimeout: (f) => tasks.push(f)};
  later.soon(environment);
  later.soon(environment);
  assert.deepEqual([frames.length, tasks.length, loads], [1, 0, 0]);
  frames[0]();
  assert.deepEqual([tasks.length, loads], [1, 0]);
  tasks[0]();
  await later.start();
  assert.equal(loads, 1);
});

test('an addon is handed the run on the page, whose start it missed, and every later one; then ready', async () => {
  const listeners = [];
  const running = {lifetime: {ended: false}, name: 'first'};
  const models = {current: running, onRun: (listener) => {
    listeners.push(listener);
    return () => listeners.splice(listeners.indexOf(listener), 1);
  }};
  const seen = [];
  const reported = [];
  const later = new Later({models, runs: {on: () => () => {}}}, (error) => reported.push(error.message));
  later.add(() => Promise.resolve({activate: (page) => ({dispose: page.models.onRun((model) => seen.push(model.name))})}));
  later.add(() => Promise.resolve({activate: (page) => page.models.onRun(() => {
    throw new Error('a listener throws');
  })}));
  let ready = false;
  later.ready.then(() => (ready = true));
  await later.start();
  await Promise.resolve();
  assert.equal(ready, true);
  assert.deepEqual([seen, reported], [['first'], ['a listener throws']]);
  listeners[0]({name: 'second'});
  assert.deepEqual(seen, ['first', 'second']);
  // A run that has ended is not handed on.
  const ended = new Later({models: {...models, current: {lifetime: {ended: true}, name: 'gone'}}, runs: {on: () => () => {}}});
  ended.add(() => Promise.resolve({activate: (page) => ({dispose: page.models.onRun((model) => seen.push(model.name))})}));
  await ended.start();
  assert.deepEqual(seen, ['first', 'second']);
});

test('an addon is handed the model on view with its lifetime there, unless that view has ended', async () => {
  for (const {viewEnded, expected} of [{viewEnded: false, expected: [['first', 'its view']]}, {viewEnded: true, expected: []}]) {
    const viewed = {name: 'first', lifetime: {ended: false}};
    const models = {current: viewed, viewed, view: {ended: viewEnded, name: 'its view'}, onRun: () => () => {},
                    onView: () => () => {}};
    const seen = [];
    const later = new Later({models, runs: {on: () => () => {}}});
    later.add(() => Promise.resolve({activate: (page) => page.models.onView((model, lifetime) => {
      seen.push([model.name, lifetime.name]);
    })}));
    await later.start();
    assert.deepEqual(seen, expected, viewEnded ? 'an ended view' : 'the view');
  }
});

test('a model made before the addons are active holds its events, and they get them all in order', async () => {
  class Model {
    constructor() {
      this.lifetime = {ended: false};
      this.listeners = [];
    }

    on(type, listener) {
      this.listeners.push([type, listener]);
    }

    emit(type, detail) {
      for (const [kind, listener] of this.listeners) if (kind === type) listener(detail);
    }
  }
  const runListeners = [];
  const models = {current: null, onRun: (listener) => {
    runListeners.push(listener);
    return () => runListeners.splice(runListeners.indexOf(listener), 1);
  }};
  const runs = new Events();
  const seen = [];
  const later = new Later({models, runs});
  later.add(() => Promise.resolve({activate: (page) => page.models.onRun((model) => {
    model.on('text', ({letters}) => seen.push(`text ${letters}`));
    model.on('bound', () => seen.push('bound'));
    for (const type of ['waiting', 'running', 'ended']) {
      page.runs.on(type, ({run, answer}) => run === model.run && seen.push(`${type} ${answer ?? ''}`));
    }
  })}));
  // The first run starts and goes on to its pause before the addon has come.
  const first = new Model();
  first.run = {};
  models.current = first;
  runs.emit('started', {run: first.run});
  for (const listener of [...runListeners]) listener(first);
  runs.emit('waiting', {run: first.run, answer: 'text'});
  runs.emit('running', {run: first.run});
  first.emit('text', {letters: 'abc'});
  first.emit('bound', {});
  runs.emit('waiting', {run: first.run, answer: 'pause'});
  assert.deepEqual(seen, []);
  await later.start();
  assert.deepEqual(seen, ['waiting pause', 'text abc', 'bound'], 'the run\'s state, then its model\'s events');
  runs.emit('running', {run: first.run});
  assert.deepEqual(seen.at(-1), 'running ', 'the run\'s events go straight on');
  first.emit('text', {letters: 'd'});
  assert.deepEqual(seen.at(-1), 'text d', 'its events go straight on once released');
  // A run that starts after is not held.
  const second = new Model();
  for (const listener of [...runListeners]) listener(second);
  second.emit('bound', {});
  assert.deepEqual(seen.at(-1), 'bound');
});
