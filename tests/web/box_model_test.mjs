// The box's text pictured from a run model of its own, in node: once the
// typing pauses, a model of the text as the program read it (mode 3, both
// passes from the program's cascade, no console lines, gone with its text)
// on view while the Quick view is chosen, and the picture made of it as of a console run's;
// a stop kept in it as the picture says it; an empty text with no pass and
// no picture; the Console view putting the console run's model back on
// view, restated, its step and cell kept; a console run begun showing it.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { activate as activateBox, kPictureDelay } from '../../web/box/addon.js';
import { activate as activatePicture } from '../../web/picture/addon.js';
import { RunModels } from '../../web/model/run_models.js';
import { Settings } from '../../web/page/settings.js';
import { Texts } from '../../web/page/texts.js';
import { FakeRuns } from './page_fakes.mjs';
import { TableElement, tableDocument } from './picture_dom.mjs';
import { standInBinding } from './teaching_fakes.mjs';

const stop = (character, at, why) => ({character, at, utf16: at, why});
// What the program reads of each text typed (the stand-in's cipher knows abc alone).
const kAnswers = {
  '': {codes: [], encoded: [], decoded: [], stop: null},
  'a': {codes: [1], encoded: [2], decoded: [1], stop: null},
  'ab': {codes: [1, 3], encoded: [2, 4], decoded: [1, 3], stop: null},
  'abc': {codes: [1, 3, 4], encoded: [2, 8, 18], decoded: [1, 3, 4], stop: null},
  'abcD': {codes: [1, 3, 4], encoded: [2, 8, 18], decoded: [1, 3, 4], stop: stop('D', 3, 'capital')},
};

const binding = {
  ...standInBinding,
  cascade: (codes, mode) => (codes.length === 0 ? [] : standInBinding.cascade(codes, mode)),
  box: (text) => structuredClone(kAnswers[text]),
  report: () => new Uint8Array(),
};

function setUp() {
  const runs = new FakeRuns();
  const loader = {binding: null, load: async () => (loader.binding = binding)};
  // What a listener throws is reported, and never reaches the page: a test fails at its next wait.
  const models = new RunModels({runs, loader, quiet: (run, load) => load(), report: (error) => reported.push(error)});
  const elements = new Map();
  const element = (id) => {
    if (!elements.has(id)) {
      elements.set(id, Object.assign(new TableElement(id === 'box-text' ? 'input' : 'div'), {value: '', connected: true}));
    }
    return elements.get(id);
  };
  const window = Object.assign(new TableElement('window'), {location: {hash: ''}, confirm: () => true});
  const page = {
    document: {...tableDocument, location: {href: 'https://example.org/'}}, window, runs, models,
    screen: {shown: () => Promise.resolve()}, replay: {play: () => runs.start()}, texts: new Texts('en'),
    view: {say: () => {}, losesWork: () => false}, probe: {}, settings: new Settings(), elements: element,
  };
  const viewed = [];  // [model, what the model told the view as it came]
  models.onView((model, lifetime) => {
    const told = [];
    viewed.push({model, told});
    for (const type of ['text', 'rows-added', 'step-shown', 'cell-chosen']) {
      lifetime.add(model.on(type, (detail) => told.push([type, detail.restated ?? null])));
    }
  });
  activatePicture(page);
  activateBox(page);
  const type = (text) => {
    element('box-text').value = text;
    element('box-text').dispatch('input');
  };
  const onView = () => viewed.at(-1).model;
  const tables = () => element('cascade-tables').children;
  const labels = () => tables().map((table) => table.children.find((child) => child.tagName === 'TBODY').rows
    .map((row) => row.cells[0].textContent));
  return {runs, models, page, element, viewed, type, onView, tables, labels};
}

const reported = [];

// Waits until `ready()` holds, a turn at a time (the box's pause, idle
// time and the picture's frames are timers in node); fails at once where a
// listener threw.
async function until(ready, what) {
  for (let waited = 0; !ready(); waited += 10) {
    if (reported.length > 0) throw reported.shift();
    if (waited > 20 * kPictureDelay) assert.fail(`never: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

async function quick(fake) {
  fake.element('tab-box').dispatch('click');
  await until(() => fake.page.models.loader.binding !== null, 'the binding');
}

test('a text typed: after the pause one model of it on view, as a run of mode 3 that ended; its picture', async () => {
  const fake = setUp();
  await quick(fake);
  const before = fake.viewed.length;
  for (const text of ['a', 'ab', 'abc']) fake.type(text);
  assert.equal(fake.viewed.length, before, 'none while the typing goes on');
  await until(() => fake.onView().text?.line === 'abc', 'the model of abc');
  assert.equal(fake.viewed.length, before + 1, 'one model, of the last text only');
  const model = fake.onView();
  assert.deepEqual([model.mode, model.text.codes, model.text.letters, model.text.stop], [3, [1, 3, 4], 'abc', null]);
  assert.deepEqual(model.passes().map((pass) => [pass.kind, pass.steps.length, pass.lines]),
                   [['encoding', 3, null], ['decoding', 3, null]], 'both passes, no console line');
  assert.deepEqual([model.run.state, model.settled, model.shown, model.total], ['ended', true, 6, 6]);
  assert.deepEqual(fake.viewed.at(-1).told.map(([type, restated]) => `${type} ${restated}`),
                   ['text null', 'rows-added null', 'rows-added null', 'step-shown true'], 'told to the new view');
  await until(() => fake.page.probe.pictureComplete !== null, 'the picture whole');
  assert.deepEqual(fake.labels(), [['Read', '1.', '2.', '3.'], ['2.', '1.', '0.']]);
  assert.equal(fake.page.probe.boxPictured.text, 'abc');
  const seen = fake.viewed.length;
  fake.type('abcD');
  assert.equal(model.lifetime.ended, true, 'the model goes with its text: a key stops what pictures it');
  assert.equal(fake.viewed.length, seen, 'the next comes once the typing pauses');
  await until(() => fake.onView().text?.line === 'abcD', 'the model of abcD');
  await until(() => fake.page.probe.pictureComplete !== null, 'its picture whole');
});

test('a stop is the model\'s text\'s, said as the picture says a run\'s; an empty text has no pass and no picture',
     async () => {
  const fake = setUp();
  await quick(fake);
  fake.type('abcD');
  await until(() => fake.onView().text?.line === 'abcD', 'the model of abcD');
  const {text} = fake.onView();
  assert.deepEqual([text.codes, text.end, text.stop], [[1, 3, 4], 'notALetter',
                                                      {why: 'capital', character: 'D', at: 3, kept: 'abc', dropped: 'D'}]);
  const stopped = fake.element('cascade-stop');
  assert.deepEqual([stopped.hidden, stopped.textContent], [false, fake.page.texts.current.stoppedAt(text.stop)]);
  fake.type('');
  await until(() => fake.onView().text?.line === '', 'the model of the empty text');
  assert.deepEqual([fake.onView().passes(), fake.onView().total], [[], 0]);
  await new Promise((resolve) => setTimeout(resolve, 50));
  assert.deepEqual([fake.tables().length, fake.element('cascade-waiting').hidden, stopped.hidden], [0, false, true]);
  assert.equal(fake.element('cascade-waiting').textContent, fake.page.texts.current.cascadeNoLetters);
});

// A console run of abc in mode 1 up to its closing prompt.
function consoleRun(runs) {
  runs.start();
  runs.notice({type: 'mode', mode: 1});
  runs.wait('text');
  runs.notice({type: 'text', codes: [1, 3, 4], letters: 'abc', end: 'lineEnd', stop: null});
  runs.notice({type: 'pass-begins', pass: 'encoding'});
  runs.notice({type: 'pass-ends', pass: 'encoding', heading: 7, steps: [8, 9, 10]});
  runs.wait('closing');
}

test('the views switched: the console run\'s model back on view, restated, its step and cell kept; the box\'s again',
     async () => {
  const fake = setUp();
  await quick(fake);
  fake.element('tab-console').dispatch('click');
  consoleRun(fake.runs);
  const console = fake.models.current;
  assert.equal(fake.onView(), console, 'a console run\'s model on view in the Console view');
  await until(() => fake.page.probe.pictureComplete !== null, 'the console run\'s picture');
  console.showStep(2);
  console.choose(0, 2, 3);
  const pictured = fake.labels();
  fake.element('tab-box').dispatch('click');
  fake.type('abc');
  await until(() => fake.onView().text?.line === 'abc', 'the box\'s model');
  const box = fake.onView();
  await until(() => fake.page.probe.pictureComplete !== null, 'the box\'s picture');
  const dialogueButtons = () => ['share', 'use-result'].map((id) => fake.element(id).hidden);
  assert.deepEqual(dialogueButtons(), [true, true], 'the box\'s text has no dialogue to share or to go on from');
  fake.element('tab-console').dispatch('click');
  assert.equal(fake.onView(), console);
  assert.deepEqual(dialogueButtons(), [false, false], 'the console run\'s has');
  assert.deepEqual(fake.viewed.at(-1).told.map(([type, restated]) => `${type} ${restated}`),
                   ['text null', 'rows-added null', 'step-shown true', 'cell-chosen true'], 'restated');
  assert.deepEqual([console.shown, console.chosen], [2, {pass: 0, row: 2, position: 3}], 'kept as they were');
  await until(() => fake.page.probe.pictureComplete !== null, 'the console run\'s picture again');
  assert.deepEqual(fake.labels(), pictured);
  const chosen = fake.tables()[0].children.find((child) => child.tagName === 'TBODY').rows[2];
  assert.ok(chosen.classList.contains('chosen'), 'its row chosen in the picture');
  assert.equal(fake.element('cascade-explanation').textContent !== '', true, 'and explained');
  fake.element('tab-box').dispatch('click');
  assert.equal(fake.onView(), box, 'the box\'s model again, not made anew');
  fake.runs.start();
  assert.equal(fake.element('tab-console').getAttribute('aria-selected'), 'true', 'a console run begun shows the console');
  assert.equal(fake.onView(), fake.models.current);
});
