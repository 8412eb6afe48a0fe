// The teaching section on a run's model (abc's mode-3 run from the stand-in
// binding), its page on fake_dom.mjs and a terminal of rows: the stepper
// moving the model's step shown and following it, the explanation following
// the cell chosen, play saying Pause for as long as it plays, the step's
// terminal line found from the console lines the run told and marked on
// every row it wraps onto, and all of a run's released with it.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { activate } from '../../web/teaching/addon.js';
import { viewportToShow } from '../../web/teaching/step_line.js';
import { kTeachingTexts } from '../../web/teaching/words.js';
import { Settings } from '../../web/page/settings.js';
import { FakeElement } from './fake_dom.mjs';
import { RowTerminal } from './row_terminal.mjs';
import { abcModel } from './teaching_fakes.mjs';

// The page an addon is handed, as far as the teaching section uses it.
function fakePage() {
  const elements = new Map();
  const clicked = [];
  const element = (id) => {
    if (!elements.has(id)) {
      const select = id === 'teaching-pace' || id === 'teaching-print-choice';
      const made = new FakeElement(select ? 'select' : id === 'teaching-stepper' ? 'div' : 'button');
      if (select) Object.defineProperty(made, 'options', {get: () => made.children});
      elements.set(id, made);
    }
    return elements.get(id);
  };
  const runListeners = new Set();
  const languageListeners = new Set();
  const page = {
    document: {
      createElement: (tag) => Object.assign(new FakeElement(tag), {click() {
        clicked.push(this);
      }}),
      createElementNS: (namespace, tag) => new FakeElement(tag),  // the pictures' SVG
      documentElement: new FakeElement('html'),
      addEventListener() {},  // the remote's keys, tested in the browser
    },
    window: {print: () => clicked.push('print')},
    terminal: new RowTerminal(),
    probe: {},
    settings: new Settings(),
    elements: element,
    texts: {
      current: kTeachingTexts.en,
      on: (type, listener) => {
        languageListeners.add(listener);
        return () => languageListeners.delete(listener);
      },
    },
    models: {
      onView: (listener) => {
        runListeners.add(listener);
        return () => runListeners.delete(listener);
      },
    },
  };
  // A run starts: the last one's lifetime ends, the new model is handed on.
  let last = null;
  const start = (mode = 3) => {
    last?.run.lifetime.end();
    last = abcModel(mode);
    for (const listener of runListeners) listener(last.model);
    return last;
  };
  const language = (name) => {
    page.texts.current = kTeachingTexts[name];
    for (const listener of languageListeners) listener(kTeachingTexts[name]);
  };
  const click = (id) => element(id).dispatch('click');
  const text = (id) => element(id).textContent;
  return {page, start, language, click, text, element, clicked, runListeners};
}

// abc's run whole: bound, read, both passes begun.
function played(fake) {
  const run = fake.start();
  run.bind();
  run.feed('text', 'encoding', 'decoding', {type: 'ended', how: 'completed'});
  return run;
}

// Timers in the test's hands: lifetime.timeout() calls setTimeout at the time.
function fakeTimers(t) {
  const pending = new Map();
  let next = 1;
  const {setTimeout: set, clearTimeout: clear} = globalThis;
  globalThis.setTimeout = (callback, ms) => {
    pending.set(next, {callback, ms});
    return next++;
  };
  globalThis.clearTimeout = (id) => pending.delete(id);
  t.after(() => Object.assign(globalThis, {setTimeout: set, clearTimeout: clear}));
  return {
    pending,
    fire() {
      assert.equal(pending.size, 1, 'one timer at a time');
      const [[id, {callback, ms}]] = pending;
      pending.delete(id);
      callback();
      return ms;
    },
  };
}

test('the stepper moves the model\'s step shown, and follows it wherever it moves; the explanation follows the cell', () => {
  const fake = fakePage();
  activate(fake.page);
  const {model} = played(fake);
  const chosen = () => model.chosen && [model.chosen.pass, model.chosen.row, model.chosen.position];
  assert.deepEqual([model.shown, chosen()], [6, null], 'the run\'s end followed, nothing chosen');
  assert.equal(fake.text('teaching-shown'), 'Step 6 of 6 shown: decoding, the console’s step 0.');
  fake.click('teaching-start');
  assert.deepEqual([model.shown, model.following, chosen()], [0, false, [0, 0, 1]]);
  assert.equal(fake.text('teaching-shown'), 'No step shown yet, of 6: the text alone.');
  assert.equal(fake.text('teaching-row'), 'The text this pass starts from: 3 letters.');
  assert.equal(fake.text('teaching-cell'), 'Position 1: a (1).');
  assert.equal(fake.text('teaching-marked'), 'Marked: a (1).');
  // The pictures follow the cell too: the wheel always, the halving for a decoding step.
  const said = (id) => fake.element(id).children[0].getAttribute('aria-label');
  assert.deepEqual([fake.element('teaching-pictures').hidden, fake.element('teaching-halving-figure').hidden,
                    said('teaching-wheel')], [false, true, 'The wheel of the 31 codes, position 1: a (1) is marked.']);
  assert.deepEqual(['start', 'previous', 'next', 'end'].map((id) => fake.element(`teaching-${id}`).disabled),
                   [true, true, false, false]);
  fake.click('teaching-next');
  fake.click('teaching-next');
  assert.deepEqual([model.shown, chosen()], [2, [0, 2, 2]]);
  assert.equal(fake.text('teaching-cell'), 'Position 2: c (4) + 4 = 8, below 31, so it stays: f (8).');
  assert.equal(fake.element('teaching-halving').hidden, true);
  // Moved elsewhere (the picture, a link): the stepper follows.
  model.showStep(5);
  assert.deepEqual(fake.page.probe.teaching.state(), {shown: 5, total: 6, playing: false, pace: 2});
  assert.deepEqual(chosen(), [1, 2, 2]);
  assert.equal(fake.text('teaching-shown'), 'Step 5 of 6 shown: decoding, the console’s step 1.');
  assert.equal(fake.text('teaching-halving'), 'The chosen step: position 2 holds 8, which is even: half of it is 4.');
  assert.deepEqual([fake.element('teaching-halving-figure').hidden, said('teaching-halving-picture')], [false,
    'The halving at position 2: 8 and 8 + 31 = 39 land on the same place of the wheel. 39 is odd, 8 is even: ' +
    '8 ÷ 2 = 4, the step’s amount.']);
  fake.element('teaching-stepper').dispatch('keydown', {key: 'ArrowLeft', target: fake.element('teaching-next')});
  assert.equal(model.shown, 4);
  fake.element('teaching-stepper').dispatch('keydown', {key: 'End', target: fake.element('teaching-next')});
  assert.equal(model.shown, 6);
  assert.deepEqual(['start', 'previous', 'next', 'end'].map((id) => fake.element(`teaching-${id}`).disabled),
                   [false, false, true, true]);
  // A cell the picture chose is explained, in the language of the page.
  model.choose(1, 1, 1);
  assert.equal(fake.text('teaching-cell'), 'Position 1: á (2) lies before the step’s position, 3: the step leaves it alone.');
  fake.language('hu');
  assert.equal(fake.text('teaching-cell'), 'Az 1. hely: á (2) a lépés helye (3.) előtt áll: a lépés nem változtat rajta.');
  assert.equal(said('teaching-wheel'), 'A 31 kód kereke, az 1. hely: a lépés nem változtat rajta, á (2) a helyén marad.');
  assert.equal(fake.text('teaching-shown'), 'Látható: 6/6. lépés: dekódolás, a konzol 0. lépése.');
  assert.deepEqual(fake.element('teaching-pace').options.map((o) => o.textContent)[0], '1 mp-enként egy lépés');
});

test('the results hidden: a hidden cell\'s result not told until Reveal; the switch holds for the next run; what is printed', () => {
  const fake = fakePage();
  activate(fake.page);
  assert.deepEqual([fake.page.document.documentElement.dataset.print, fake.page.settings.get('print')], ['full', 'full']);
  const {model} = played(fake);
  fake.click('teaching-start');
  fake.click('teaching-next');
  fake.click('teaching-next');  // step 2 at position 2, its cell chosen
  fake.element('teaching-conceal').checked = true;
  fake.element('teaching-conceal').dispatch('change');
  assert.deepEqual(model.hidden, {pass: 0, index: 1});
  assert.equal(fake.text('teaching-cell'), 'Position 2: hidden until revealed. What does the step leave here?');
  assert.equal(fake.text('teaching-marked'), 'Marked: c (4).', 'the chart marks what was there before, not the result');
  assert.equal(fake.element('teaching-reveal').disabled, false);
  model.choose(0, 2, 1);
  assert.equal(fake.text('teaching-cell'), 'Position 1: á (2) lies before the step’s position, 2: the step leaves it alone.',
               'a cell the step leaves alone is told');
  model.choose(0, 2, 2);
  fake.click('teaching-reveal');
  assert.deepEqual([model.hidden, fake.element('teaching-reveal').disabled], [null, true]);
  assert.equal(fake.text('teaching-cell'), 'Position 2: c (4) + 4 = 8, below 31, so it stays: f (8).');
  const next = played(fake);
  assert.deepEqual([next.model.concealing, next.model.hidden], [true, {pass: 1, index: 2}],
                   'the next run\'s last step hidden as the run reaches it');
  fake.element('teaching-print-choice').dispatch('change', {target: {value: 'compact'}});
  assert.deepEqual([fake.page.document.documentElement.dataset.print, fake.page.settings.get('print')],
                   ['compact', 'compact']);
});

test('play says Pause, pressed, for as long as it plays; pressed again it pauses; at the last step it stops', (t) => {
  const timers = fakeTimers(t);
  const fake = fakePage();
  activate(fake.page);
  const {model} = played(fake);
  const play = fake.element('teaching-play');
  const button = () => [play.textContent, play.getAttribute('aria-pressed')];
  fake.click('teaching-start');
  fake.click('teaching-play');
  assert.deepEqual(button(), ['Pause', 'true']);
  assert.equal(timers.fire(), 2000, 'the pace chosen');
  assert.deepEqual([model.shown, ...button()], [1, 'Pause', 'true'], 'still playing after a tick');
  timers.fire();
  assert.deepEqual([model.shown, ...button()], [2, 'Pause', 'true']);
  fake.click('teaching-play');
  assert.deepEqual([model.shown, ...button(), timers.pending.size], [2, 'Play', 'false', 0], 'paused, not started over');
  fake.element('teaching-pace').value = '1';
  fake.element('teaching-pace').dispatch('change');
  fake.click('teaching-play');
  for (let shown = 3; shown < 6; ++shown) {
    assert.equal(timers.fire(), 1000);
    assert.deepEqual([model.shown, ...button()], [shown, 'Pause', 'true']);
  }
  timers.fire();
  assert.deepEqual([model.shown, ...button(), timers.pending.size], [6, 'Play', 'false', 0], 'stopped at the last step');
});

// The console's lines of abc's run, the encoding pass's heading with an
// underline below it: {heading: 7, steps: [9, 10, 11]}, a step line as long
// as a text of 40 letters makes it (three rows at 80 columns here: 100 letters).
const kLong = (label) => ` ${label}. lépés:  ${'a '.repeat(60)}`;
const kConsole = ['', ' menu', '3', ' text', 'abc', ' name', 'r.txt', ' heading', ' -------',
                  kLong(1), kLong(2), kLong(3), '', ' pause '];

test('a step\'s line found from the console lines the run told, every row it wraps onto marked', (t) => {
  fakeTimers(t);
  const fake = fakePage();
  activate(fake.page);
  const terminal = fake.page.terminal;
  const run = fake.start();
  run.bind();
  run.feed('text', 'encoding');
  terminal.write(kConsole.slice(0, 11).join('\r\n') + '\r\n');
  run.feed({type: 'pass-ends', pass: 'encoding', heading: 7, steps: [9, 10, 11]});
  const rowsOf = (line) => {
    const start = kConsole.slice(0, line).reduce((rows, text) => rows + Math.max(1, Math.ceil(text.length / 80)), 0);
    return Array.from({length: Math.ceil(kConsole[line].length / 80)}, (_, i) => start + i);
  };
  run.model.showStep(2);
  assert.equal(fake.page.probe.teachingLine, kLong(2).trimEnd());
  assert.deepEqual(terminal.decoratedRows(), rowsOf(10));
  assert.deepEqual(fake.page.probe.teachingRows, rowsOf(10));
  assert.equal(rowsOf(10).length, 2, 'a line over 80 columns');
  assert.ok(terminal.decorations.every((d) => d.options.height === 1 && d.options.width === 80));
  // Shown before the terminal holds its line whole: marked once it does.
  run.model.showStep(3);
  assert.equal(fake.page.probe.teachingLine, null);
  assert.deepEqual(terminal.decoratedRows(), [], 'the last step\'s mark gone');
  terminal.write(kConsole.slice(11).join('\r\n'));
  assert.deepEqual(terminal.decoratedRows(), rowsOf(11));
  assert.equal(fake.page.probe.teachingLine, kLong(3).trimEnd());
  fake.click('teaching-start');
  assert.deepEqual([terminal.decoratedRows(), fake.page.probe.teachingLine], [[], null], 'no line for the text alone');
  run.model.showStep(1);
  assert.deepEqual(terminal.decoratedRows(), rowsOf(9));
});

test('a link\'s step: nothing chosen until the run reaches it, then its cell chosen and its line marked once told', (t) => {
  fakeTimers(t);
  const fake = fakePage();
  activate(fake.page);
  const terminal = fake.page.terminal;
  const run = fake.start();
  const chosen = [];
  run.model.on('cell-chosen', ({chosen: cell}) => chosen.push([cell.pass, cell.row, cell.position]));
  run.model.wantStep(2);
  run.bind();
  run.feed('text');
  assert.deepEqual(chosen, []);
  run.feed('encoding');
  assert.deepEqual([run.model.shown, chosen], [2, [[0, 2, 2]]], 'chosen once, though the picture may choose it too');
  run.model.choose(0, 2, 2);
  assert.equal(chosen.length, 2);
  assert.equal(fake.page.probe.teachingLine, null, 'its line not yet told');
  terminal.write(kConsole.join('\r\n'));
  terminal.rows = 4;  // the step's line above the rows in view
  terminal.scrolledTo = null;
  run.feed({type: 'pass-ends', pass: 'encoding', heading: 7, steps: [9, 10, 11]});
  assert.equal(fake.page.probe.teachingLine, kLong(2).trimEnd());
  assert.equal(terminal.scrolledTo, null, 'the terminal left where the run writes');
  assert.deepEqual(fake.text('teaching-shown'), 'Step 2 of 3 shown: encoding, the console’s step 2.');
});

test('all of a run\'s goes with it: play\'s timer, the CSV\'s URL, the marked line, its listeners; the next starts afresh', (t) => {
  const timers = fakeTimers(t);
  const urls = new Map();
  let made = 0;
  const {createObjectURL: create, revokeObjectURL: revoke} = URL;
  URL.createObjectURL = (blob) => {
    const url = `blob:${made++}`;
    urls.set(url, blob);
    return url;
  };
  URL.revokeObjectURL = (url) => urls.delete(url);
  t.after(() => Object.assign(URL, {createObjectURL: create, revokeObjectURL: revoke}));
  const fake = fakePage();
  activate(fake.page);
  const terminal = fake.page.terminal;
  const first = fake.start();
  first.bind();
  first.feed('text', 'encoding');
  terminal.write(kConsole.join('\r\n'));
  first.feed({type: 'pass-ends', pass: 'encoding', heading: 7, steps: [9, 10, 11]}, 'decoding');
  assert.equal(fake.element('teaching-csv').disabled, false);
  fake.click('teaching-csv');
  fake.click('teaching-csv');
  assert.deepEqual([...urls.keys()], ['blob:1'], 'the next CSV releases the one before');
  assert.equal(fake.clicked.at(-1).download, 'trivelandoram-steps.csv');
  assert.equal(fake.text('teaching-message'), 'Saved as trivelandoram-steps.csv.');
  fake.click('teaching-start');
  fake.click('teaching-next');
  fake.click('teaching-play');
  assert.equal(terminal.decoratedRows().length, 2);
  assert.equal(timers.pending.size, 1);

  const second = fake.start(1);
  assert.deepEqual([urls.size, timers.pending.size, terminal.decoratedRows(), fake.page.probe.teachingLine],
                   [0, 0, [], null]);
  assert.ok(terminal.markers.every((marker) => marker.isDisposed));
  assert.equal(terminal.parsedListeners.size, 1, 'the last run\'s write listener gone');
  assert.deepEqual(fake.page.probe.teaching.state(), {shown: 0, total: 0, playing: false, pace: 2});
  assert.deepEqual([fake.text('teaching-play'), fake.element('teaching-play').getAttribute('aria-pressed'),
                    fake.text('teaching-message')], ['Play', 'false', '']);
  assert.deepEqual(['teaching-copy-pass', 'teaching-csv', 'teaching-copy-encoded', 'teaching-play']
    .map((id) => fake.element(id).disabled), [true, true, true, true], 'nothing to take away before the rows');
  first.model.showStep(2);  // the run gone: its model tells no one
  assert.equal(fake.text('teaching-shown'), 'No step shown yet, of 0: the text alone.');
  second.bind();
  second.feed('text', 'encoding');
  assert.deepEqual(fake.page.probe.teaching.state(), {shown: 3, total: 3, playing: false, pace: 2});
  assert.deepEqual(['teaching-copy-pass', 'teaching-csv', 'teaching-copy-encoded']
    .map((id) => fake.element(id).disabled), [false, false, true], 'encoding alone: no encoded text to copy apart');
});

test('the addon disposed: no control acts, no run is followed, the current run\'s work ends', (t) => {
  const timers = fakeTimers(t);
  const fake = fakePage();
  const addon = activate(fake.page);
  const {model} = played(fake);
  fake.click('teaching-start');
  fake.click('teaching-play');
  addon.dispose();
  assert.equal(timers.pending.size, 0);
  assert.equal(fake.runListeners.size, 0);
  model.showStep(3);
  assert.equal(fake.text('teaching-shown'), 'No step shown yet, of 6: the text alone.');
});

test('a step\'s line scrolled to lands in the terminal\'s rows the window shows, a little below their top', () => {
  // {first, next} the line's rows in the buffer; the viewport at viewportY of at most baseY; [top, bottom) the
  // viewport's rows in the window. The page scrolled down to the picture hides the terminal's top rows.
  const CASES = [
    ['in the rows shown: left', {first: 45, next: 46, viewportY: 29, baseY: 52, top: 12, bottom: 30}, null],
    ['above the window, though in the viewport', {first: 31, next: 32, viewportY: 29, baseY: 52, top: 12, bottom: 30}, 17],
    ['below the viewport', {first: 59, next: 60, viewportY: 29, baseY: 52, top: 12, bottom: 30}, 45],
    ['the whole terminal shown: two rows above it', {first: 5, next: 7, viewportY: 29, baseY: 52, top: 0, bottom: 30}, 3],
    ['near the buffer\'s start: from row 0', {first: 3, next: 4, viewportY: 29, baseY: 52, top: 12, bottom: 30}, 0],
    ['no further than the buffer\'s end', {first: 80, next: 81, viewportY: 29, baseY: 52, top: 0, bottom: 10}, 52],
    ['taller than the rows shown: its first at their top', {first: 40, next: 46, viewportY: 0, baseY: 52, top: 12, bottom: 16}, 28],
    ['already as near as it gets', {first: 80, next: 81, viewportY: 52, baseY: 52, top: 0, bottom: 10}, null],
  ];
  for (const [what, rows, expected] of CASES) assert.equal(viewportToShow(rows), expected, what);
});
