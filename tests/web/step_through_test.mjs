// Step by step: the controller's moves and their bounds, playing at a pace
// on stand-in timers (stopped by a move back, ending at the last step,
// starting over from the end), less motion where asked for, and the keys.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { StepThrough, kDefaultPace, stepAction } from '../../web/teaching/step_through.js';

function fakeTimers() {
  const timers = {pending: new Map(), next: 1};
  timers.setTimeout = (callback, ms) => {
    const id = timers.next++;
    timers.pending.set(id, {callback, ms});
    return id;
  };
  timers.clearTimeout = (id) => timers.pending.delete(id);
  // Runs the one pending timer; gives its delay.
  timers.fire = () => {
    assert.equal(timers.pending.size, 1, 'one timer at a time');
    const [[id, {callback, ms}]] = timers.pending;
    timers.pending.delete(id);
    callback();
    return ms;
  };
  return timers;
}

test('moves on and back within the run\'s steps, each change told once', () => {
  const told = [];
  const stepper = new StepThrough({onChange: (state) => told.push(state.shown), timers: fakeTimers()});
  stepper.setTotal(6);
  stepper.previous();  // at the start already
  stepper.next();
  stepper.next();
  stepper.previous();
  stepper.end();
  stepper.next();  // at the end already
  stepper.start();
  stepper.go(4);
  stepper.go(99);
  stepper.go(-3);
  assert.deepEqual(told, [0, 1, 2, 1, 6, 0, 4, 6, 0]);
  stepper.go(5);
  stepper.setTotal(3);  // a new run, shorter: what is shown stays within it
  assert.equal(stepper.shown, 3);
  stepper.setTotal(6, 2);  // a link's step
  assert.equal(stepper.shown, 2);
  stepper.setTotal(6, 1.5);
  assert.equal(stepper.shown, 0, 'no whole number: the start');
});

test('plays at its pace to the last step; a move back or a pause stops it; from the end it starts over', () => {
  const timers = fakeTimers();
  const states = [];
  const stepper = new StepThrough({onChange: (state) => states.push(state), timers});
  stepper.setTotal(3, 1);
  stepper.play(3);
  assert.equal(stepper.playing, true);
  assert.equal(timers.fire(), 3000);
  assert.equal(stepper.shown, 2);
  assert.deepEqual(states.at(-1), {shown: 2, total: 3, playing: true, pace: 3}, 'a tick tells it still plays');
  timers.fire();
  assert.equal(stepper.shown, 3);
  assert.equal(stepper.playing, false, 'stopped at the last step');
  assert.equal(timers.pending.size, 0);
  assert.deepEqual(states.at(-1), {shown: 3, total: 3, playing: false, pace: 3});

  stepper.play();  // from the end: from the start again, at the pace chosen last
  assert.equal(stepper.shown, 0);
  assert.equal(timers.fire(), 3000);
  assert.equal(stepper.shown, 1);
  stepper.previous();
  assert.equal(stepper.playing, false, 'a step back stops it');
  assert.equal(timers.pending.size, 0);

  stepper.toggle();
  assert.equal(stepper.playing, true);
  stepper.toggle();
  assert.equal(stepper.playing, false);
  assert.equal(stepper.shown, 0, 'a pause keeps the step shown');
  assert.equal(timers.pending.size, 0);

  stepper.play(1);
  stepper.end();
  assert.deepEqual([stepper.shown, stepper.playing, timers.pending.size], [3, false, 0]);

  const empty = new StepThrough({timers});
  empty.play();
  assert.equal(empty.playing, false, 'nothing to play before a step');
  assert.equal(new StepThrough().pace, kDefaultPace);
});

test('less motion where the visitor asks for it', () => {
  assert.equal(new StepThrough({reducedMotion: true}).scrollBehavior, 'auto');
  assert.equal(new StepThrough({reducedMotion: false}).scrollBehavior, 'smooth');
});

test('the control\'s keys, none with a modifier', () => {
  const key = (k, modifiers = {}) => ({key: k, ctrlKey: false, metaKey: false, altKey: false, shiftKey: false, ...modifiers});
  const CASES = [
    [key('ArrowRight'), 'next'], [key('ArrowLeft'), 'previous'], [key('Home'), 'start'], [key('End'), 'end'],
    [key('p'), 'toggle'], [key('P', {shiftKey: true}), 'toggle'], [key('ArrowRight', {ctrlKey: true}), null],
    [key('Home', {metaKey: true}), null], [key('p', {altKey: true}), null], [key('ArrowDown'), null], [key(' '), null],
  ];
  for (const [event, action] of CASES) assert.equal(stepAction(event), action, JSON.stringify(event));
});
