// The model of a run, fed by a run's notices as the program sends them and
// by a stand-in binding (canned records, as the program's cipher gives
// them): its passes, the step shown, the cell chosen, the binding's load
// tried again after a failure, and nothing kept past the run.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { RunModels } from '../../web/model/run_models.js';
import { FakeRuns } from './page_fakes.mjs';

// "ac" (codes 1, 3) in mode 3, as the program's cipher has it: encoding
// 1 3 -> 2 3 -> 2 5 (amounts 1, 2), decoding back.
const kSteps = [
  {pass: 'encoding', label: 1, position: 1, amount: 1, codes: [2, 4]},
  {pass: 'encoding', label: 2, position: 2, amount: 2, codes: [2, 6]},
  {pass: 'decoding', label: 1, position: 2, amount: 3, codes: [2, 3]},
  {pass: 'decoding', label: 0, position: 1, amount: 1, codes: [1, 2]},
];

function fakeBinding() {
  return {
    calls: [],
    cascade(codes, mode) {
      this.calls.push(['cascade', [...codes], mode]);
      if (codes.length === 0) return [];  // no letters, no steps
      return kSteps.filter((step) => mode === 3 || step.pass === (mode === 1 ? 'encoding' : 'decoding'));
    },
    glyph: (code) => 'a_bc'[code] ?? '?',
    cell: (pass, before, amount) => ({before, amount, unreduced: before + amount, wraps: false, result: before + amount}),
    halving: (value) => ({value, odd: value % 2 === 1, even: value % 2 ? value + 31 : value, half: 0}),
  };
}


const kText = {type: 'text', codes: [1, 3], letters: 'ac', end: 'lineEnd', stop: null};
const kEncodingEnds = {type: 'pass-ends', pass: 'encoding', heading: 7, steps: [8, 9]};

function setUp(binding = fakeBinding()) {
  const runs = new FakeRuns();
  const loads = [];
  const loader = {binding: null, load: () => new Promise((resolve, reject) => loads.push({resolve, reject}))};
  const models = new RunModels({runs, loader, quiet: (run, load) => load()});
  const seen = [];
  let model = null;
  models.onRun((made) => {
    model = made;
    for (const type of ['text', 'rows-added', 'pass-complete', 'step-shown', 'cell-chosen', 'bound', 'binding-failed']) {
      made.on(type, (detail) => seen.push([type, detail]));
    }
  });
  const bind = async () => {
    loader.binding = binding;
    loads.shift().resolve(binding);
    await new Promise((resolve) => setImmediate(resolve));
  };
  return {runs, loads, loader, binding, seen, bind, model: () => model};
}

test('a mode-3 run: its passes computed once for the mode, each shown as the run begins it', async () => {
  const {runs, binding, seen, bind, model} = setUp();
  runs.start();
  runs.notice({type: 'mode', mode: 3});
  runs.wait();
  await bind();
  runs.notice(kText);
  assert.deepEqual(binding.calls, [['cascade', [1, 3], 3]], 'both passes from one call, for the mode chosen');
  assert.deepEqual(model().passes(), [], 'no pass before the run begins one');
  assert.deepEqual(model().coming().map((pass) => pass.kind), ['encoding', 'decoding'], 'both to come, ahead');
  runs.notice({type: 'pass-begins', pass: 'encoding'});
  assert.deepEqual(model().coming().map((pass) => [pass.index, pass.kind]), [[1, 'decoding']]);
  assert.equal(model().coming()[0], model().all[1], 'the very pass the run begins next');
  runs.notice(kEncodingEnds);
  const [encoding] = model().passes();
  assert.equal(encoding.kind, 'encoding');
  assert.deepEqual(encoding.start, [1, 3]);
  assert.deepEqual(encoding.steps.map((step) => step.before), [[1, 3], [2, 4]]);
  assert.deepEqual(encoding.lines, {heading: 7, steps: [8, 9]});
  runs.notice({type: 'pass-begins', pass: 'decoding'});
  assert.deepEqual(model().pass(1).start, [2, 6], 'the decoding pass starts from what the encoding left');
  assert.deepEqual(model().rows(1).map((row) => row.kind), ['start', 'step', 'step']);
  assert.deepEqual(model().rows(0)[0].kind, 'read');
  assert.deepEqual(seen.filter(([type]) => type !== 'step-shown').map(([type]) => type),
                   ['bound', 'text', 'rows-added', 'pass-complete', 'rows-added']);
  assert.deepEqual(seen.filter(([type]) => type === 'step-shown').map(([, {shown, total}]) => [shown, total]),
                   [[2, 2], [4, 4]], 'the step shown follows the run\'s end');
});

test('notices before the binding are kept: rows, lines and a wanted step come once it loads', async () => {
  const {runs, seen, bind, model} = setUp();
  runs.start();
  runs.notice({type: 'mode', mode: 1});
  runs.notice(kText);
  model().wantStep(1);
  runs.notice({type: 'pass-begins', pass: 'encoding'});
  runs.notice(kEncodingEnds);
  runs.wait();
  assert.deepEqual(seen.map(([type]) => type), ['text'], 'the text as read, before the binding');
  assert.deepEqual(model().coming(), [], 'nothing to make ahead before the binding');
  await bind();
  assert.deepEqual(seen.map(([type]) => type), ['text', 'bound', 'rows-added', 'step-shown', 'pass-complete']);
  assert.deepEqual(model().pass(0).lines.steps, [8, 9]);
  assert.equal(model().shown, 1);
});

test('the step shown: moved, clamped, a link\'s step taken once reached, or the last where the run ends first', async () => {
  const cases = [
    {name: 'moved within the run', want: null, show: 1, expect: 1},
    {name: 'past the end, the last', want: null, show: 9, expect: 2},
    {name: 'below 0, none', want: null, show: -3, expect: 0},
    {name: 'a link\'s step reached', want: 2, show: null, expect: 2},
    {name: 'a link\'s step past the end, the last step once the run ends', want: 6, show: null, expect: 2},
  ];
  for (const {name, want, show, expect} of cases) {
    const {runs, bind, model} = setUp();
    runs.start();
    runs.notice({type: 'mode', mode: 1});
    runs.wait();
    await bind();
    runs.notice(kText);
    if (want !== null) model().wantStep(want);
    runs.notice({type: 'pass-begins', pass: 'encoding'});
    runs.notice(kEncodingEnds);
    if (show !== null) model().showStep(show);
    runs.notice({type: 'ended', how: 'completed'});
    assert.equal(model().shown, expect, name);
    assert.deepEqual(model().at(), expect === 0 ? null : {pass: 0, index: expect - 1}, name);
  }
});

test('the results hidden for a class to predict: the step shown\'s, until revealed; a later step hidden again', async () => {
  const {runs, bind, model} = setUp();
  const told = [];
  runs.start();
  model().on('concealment', (detail) => told.push(detail));
  runs.notice({type: 'mode', mode: 3});
  runs.wait();
  await bind();
  runs.notice(kText);
  runs.notice({type: 'pass-begins', pass: 'encoding'});
  runs.notice({type: 'pass-begins', pass: 'decoding'});
  const m = model();
  m.showStep(0);
  assert.deepEqual([m.hidden, told], [null, []], 'switched off: nothing hidden, nothing told');
  m.conceal(true);
  assert.deepEqual(told.splice(0), [{concealing: true, hidden: null}], 'the text as read: no step to hide');
  // Each move: the hidden step it leaves, as the picture is told it.
  const moves = [
    {name: 'a step on: hidden', act: () => m.showStep(1), hidden: {pass: 0, index: 0}},
    {name: 'revealed', act: () => m.reveal(), hidden: null},
    {name: 'revealed again: nothing to tell', act: () => m.reveal(), hidden: undefined},
    {name: 'the next step: hidden', act: () => m.showStep(2), hidden: {pass: 0, index: 1}},
    {name: 'back to the step revealed: whole', act: () => m.showStep(1), hidden: null},
    {name: 'a jump into the decoding pass: hidden', act: () => m.showStep(4), hidden: {pass: 1, index: 1}},
    {name: 'the cell chosen changes nothing', act: () => m.choose(1, 1, 1), hidden: undefined},
    {name: 'switched off: whole', act: () => m.conceal(false), hidden: null},
    {name: 'on again at a step revealed before: the step shown hidden', act: () => m.conceal(true),
     hidden: {pass: 1, index: 1}},
  ];
  for (const {name, act, hidden} of moves) {
    act();
    const expected = hidden === undefined ? [] : [{concealing: m.concealing, hidden}];
    assert.deepEqual(told.splice(0), expected, name);
    if (hidden !== undefined) assert.deepEqual(m.hidden, hidden, name);
  }
  assert.equal(m.shown, 4, 'the step shown is not moved by hiding or revealing');
});

test('a run followed to its end with the results hidden: each step the run adds is hidden in turn', async () => {
  const {runs, bind, model} = setUp();
  runs.start();
  runs.notice({type: 'mode', mode: 3});
  runs.wait();
  await bind();
  runs.notice(kText);
  model().conceal(true);
  runs.notice({type: 'pass-begins', pass: 'encoding'});
  assert.deepEqual([model().shown, model().hidden], [2, {pass: 0, index: 1}]);
  model().reveal();
  runs.notice({type: 'pass-begins', pass: 'decoding'});
  assert.deepEqual([model().shown, model().hidden], [4, {pass: 1, index: 1}], 'the run\'s last step, not yet revealed');
});

test('a cell chosen is kept within its row; its arithmetic and a halving come from the binding', async () => {
  const {runs, bind, model, seen} = setUp();
  runs.start();
  runs.notice({type: 'mode', mode: 3});
  runs.wait();
  await bind();
  runs.notice(kText);
  runs.notice({type: 'pass-begins', pass: 'encoding'});
  runs.notice({type: 'pass-begins', pass: 'decoding'});
  assert.deepEqual(model().choose(0, 2, 7), {pass: 0, row: 2, position: 2});
  assert.deepEqual(model().choose(1, 1, null), {pass: 1, row: 1, position: 2}, 'a step\'s own position by default');
  assert.equal(model().choose(0, 3, 1), null);
  assert.equal(seen.filter(([type]) => type === 'cell-chosen').length, 2);
  assert.deepEqual(model().cell(0, 1, 1), {kind: 'encoding', position: 1, stepPosition: 2, untouched: true, before: 2,
                                           result: 2});
  assert.equal(model().cell(0, 1, 2).unreduced, 6);
  assert.equal(model().halving(0, 0), null, 'no halving in encoding');
  assert.equal(model().halving(1, 0).value, 6);
  assert.equal(model().cell(0, 5, 1), null);
});

test('a failed load is said and tried again at the next wait; the model recovers', async () => {
  const {runs, loads, seen, bind, model} = setUp();
  runs.start();
  runs.notice({type: 'mode', mode: 2});
  runs.notice(kText);
  runs.wait();
  loads.shift().reject(new Error('no instance'));
  await new Promise((resolve) => setImmediate(resolve));
  assert.deepEqual(seen.map(([type, detail]) => [type, detail.error?.message]),
                   [['text', undefined], ['binding-failed', 'no instance']]);
  runs.notice({type: 'pass-begins', pass: 'decoding'});
  runs.wait();
  await bind();
  assert.equal(model().passes().length, 1);
  assert.deepEqual(model().pass(0).steps.map((step) => step.codes), [[2, 3], [1, 2]]);
});

test('a run\'s model goes with its run: no event of it after the next run starts, and a new model binds at once', async () => {
  const {runs, seen, bind, model} = setUp();
  runs.start();
  runs.notice({type: 'mode', mode: 1});
  runs.wait();
  await bind();
  const first = model();
  runs.start();
  assert.notEqual(model(), first);
  assert.equal(model().binding !== null, true, 'the binding is the page\'s, once loaded');
  const before = seen.length;
  first.take(kText);
  first.showStep(1);
  assert.equal(seen.length, before);
  const listeners = [...first.events.listeners.values()].reduce((sum, set) => sum + set.size, 0);
  assert.equal(listeners, 0, 'the run gone holds no listener');
});

test('a listener that throws is reported; the others are still called', async () => {
  const {runs, bind, model} = setUp();
  runs.start();
  const reported = [];
  model().events.report = (error) => reported.push(error.message);
  const called = [];
  model().on('text', () => {
    throw new Error('a listener failed');
  });
  model().on('text', () => called.push('second'));
  runs.notice({type: 'mode', mode: 1});
  runs.wait();
  await bind();
  runs.notice(kText);
  assert.deepEqual(reported, ['a listener failed']);
  assert.deepEqual(called, ['second']);
});

test('an empty text: each pass the run begins is there with no steps, before the binding or after it', async () => {
  for (const early of [false, true]) {
    const {runs, bind, model} = setUp();
    runs.start();
    runs.notice({type: 'mode', mode: 3});
    if (!early) {
      runs.wait();
      await bind();
    }
    runs.notice({...kText, codes: [], letters: ''});
    runs.notice({type: 'pass-begins', pass: 'encoding'});
    runs.notice({type: 'pass-ends', pass: 'encoding', heading: 7, steps: []});
    runs.notice({type: 'pass-begins', pass: 'decoding'});
    if (early) {
      runs.wait();
      await bind();
    }
    assert.deepEqual(model().passes().map((pass) => [pass.kind, pass.steps.length]), [['encoding', 0], ['decoding', 0]],
                     early ? 'the binding after the passes' : 'the binding before');
    assert.deepEqual(model().pass(0).lines, {heading: 7, steps: []});
    assert.equal(model().total, 0);
  }
});
