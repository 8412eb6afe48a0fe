// The box's addon on a document and a program of stand-ins: what the
// program answers (a canned reading per text, as app/web_box.h gives it)
// shown as the box shows it, each kind of stop with its words, the capital
// made lowercase, the link refused where the program would not take the
// text, the announcement once the typing pauses, and the #box= link.

import assert from 'node:assert/strict';
import { mock, test } from 'node:test';

import { activate, kAnnounceDelay } from '../../web/box/addon.js';
import { RunModels } from '../../web/model/run_models.js';
import { Texts } from '../../web/page/texts.js';
import { fakeDocument } from './fake_dom.mjs';
import { FakeRuns } from './page_fakes.mjs';
import { TableElement } from './picture_dom.mjs';

const kGlyphs = ['_', 'a', 'á', 'b', 'c'];
const stop = (character, at, why) => ({character, at, utf16: at, why});
// What the program answers for each text typed (codes of a, á, b, c only).
const kAnswers = {
  '': {codes: [], encoded: [], decoded: [], stop: null},
  'a': {codes: [1], encoded: [2], decoded: [0], stop: null},
  'ab': {codes: [1, 3], encoded: [2, 1], decoded: [0, 2], stop: null},
  'abc': {codes: [1, 3, 4], encoded: [2, 3, 4], decoded: [0, 1, 2], stop: null},
  'aBc': {codes: [1], encoded: [2], decoded: [0], stop: stop('B', 1, 'capital')},
  'a9': {codes: [1], encoded: [2], decoded: [0], stop: stop('9', 1, 'digit')},
  'aí': {codes: [1], encoded: [2], decoded: [0], stop: stop('í', 1, 'lacking')},
  'a,b': {codes: [1], encoded: [2], decoded: [0], stop: stop(',', 1, 'punctuation')},
  'a€': {codes: [1], encoded: [2], decoded: [0], stop: stop('€', 1, 'other')},
  'ab…': {codes: [1, 3], encoded: [2, 1], decoded: [0, 2], stop: stop('c', 2, 'full')},  // as if 2 were the most
};

function fakeBinding() {
  const binding = {read: []};
  binding.box = (text) => {
    binding.read.push(text);
    if (!(text in kAnswers)) throw new Error(`no answer for ${JSON.stringify(text)}`);
    return structuredClone(kAnswers[text]);
  };
  binding.glyph = (code) => kGlyphs[code];
  binding.report = () => new Uint8Array([1, 2]);
  binding.cascade = () => [];  // the picture of a text is box_model_test.mjs's
  return binding;
}

// The page as main.js hands it, its elements made on demand (their
// listeners go with their signal, as the browser's); `hash` the
// address's fragment at load.
function fakePage({hash = '', loads = [fakeBinding()]} = {}) {
  const elements = new Map();
  const element = (id) => {
    if (!elements.has(id)) elements.set(id, Object.assign(new TableElement(id === 'box-text' ? 'input' : 'div'), {value: ''}));
    return elements.get(id);
  };
  element('views').hidden = true;
  element('box').hidden = true;
  const window = new TableElement('window');  // its listeners go with their signal
  window.location = {hash};
  window.confirm = () => true;
  const played = [];
  const copied = [];
  const runs = new FakeRuns();
  const loader = {binding: null, load: () => {
    const next = loads.shift();
    return next instanceof Error ? Promise.reject(next) : Promise.resolve(next);
  }};
  const page = {
    document: {...fakeDocument, location: {href: `https://example.org/page/${hash}`}},
    window, probe: {}, texts: new Texts('en'), elements: element, played, copied,
    runs, models: new RunModels({runs, loader, quiet: (run, load) => load()}),
    replay: {play: (answers) => played.push(answers)},
    view: {losesWork: () => false},
  };
  globalThis.navigator = {clipboard: {writeText: async (text) => copied.push(text)}};
  return page;
}

// The box activated and its tab chosen: the program is asked for then.
function open(page) {
  const box = activate(page);
  page.elements('tab-box').dispatch('click');
  return box;
}

const settle = () => new Promise((resolve) => setImmediate(resolve));

function type(page, text) {
  page.elements('box-text').value = text;
  page.elements('box-text').dispatch('input');
}

const shown = (page) => {
  const $ = page.elements;
  return {count: $('box-count').textContent, encoded: $('box-encoded').textContent, decoded: $('box-decoded').textContent,
          stopped: !$('box-stop').hidden, why: $('box-why').textContent, marked: $('box-marked').textContent,
          mark: $('box-marked').findAll((node) => node.tagName === 'MARK').map((mark) => mark.textContent),
          isolated: $('box-marked').children.map((child) => child.tagName), lower: !$('box-lower').hidden};
};

test('typing: the results at each input, in the program\'s letters; every kind of stop marked with why', async () => {
  const page = fakePage();
  open(page);
  await settle();
  const en = page.texts.current;
  assert.equal(page.elements('views').hidden, false, 'the switch shown once it works');
  type(page, 'ab');
  assert.deepEqual(shown(page), {count: en.boxCount(2, 200), encoded: 'áa', decoded: '_á', stopped: false, why: '',
                                 marked: '', mark: [], isolated: [], lower: false});
  type(page, '');
  assert.deepEqual([shown(page).encoded, shown(page).decoded, shown(page).count], ['', '', en.boxCount(0, 200)]);
  for (const text of ['aBc', 'a9', 'aí', 'a,b', 'a€', 'ab…']) {
    type(page, text);
    const box = shown(page);
    const {why, at, character} = kAnswers[text].stop;
    assert.equal(box.stopped, true, text);
    assert.equal(box.why, `${en.boxStopped(at)} ${en.boxWhy[why]}`, text);
    assert.deepEqual(box.mark, [[...text.slice(at)][0]], `${text}: the field's character marked`);
    assert.equal(box.marked, text, `${text}: the whole text shown, nothing cut`);
    assert.deepEqual(box.isolated, ['BDI'], `${text}: the visitor's text isolated`);
    assert.equal(box.lower, why === 'capital', text);
    assert.equal(box.encoded, kAnswers[text].encoded.map((code) => kGlyphs[code]).join(''), `${text}: up to the stop`);
  }
  page.texts.show('hu');
  assert.equal(shown(page).why, `${page.texts.current.boxStopped(2)} ${page.texts.current.boxWhy.full}`,
               'the words follow the language');
});

test('a capital made lowercase in one click, read again', async () => {
  const page = fakePage();
  open(page);
  await settle();
  type(page, 'aBc');
  assert.equal(shown(page).lower, true);
  page.elements('box-lower').dispatch('click');
  assert.equal(page.elements('box-text').value, 'abc');
  assert.deepEqual([shown(page).stopped, shown(page).lower, shown(page).encoded], [false, false, 'ábc']);
});

test('the link: copied where the program takes the whole text, refused with why where it stops', async () => {
  const page = fakePage();
  open(page);
  await settle();
  type(page, 'ab');
  page.elements('box-share').dispatch('click');
  await settle();
  assert.deepEqual(page.copied, ['https://example.org/page/#box=ab']);
  assert.equal(page.elements('box-message').textContent, page.texts.current.boxCopied);
  for (const text of ['a9', 'ab…']) {
    type(page, text);
    page.elements('box-share').dispatch('click');
    await settle();
    const en = page.texts.current;
    assert.equal(page.elements('box-message').textContent, en.boxShareRefused(en.boxWhy[kAnswers[text].stop.why]));
  }
  assert.equal(page.copied.length, 1, 'nothing more copied');
  type(page, 'a');
  assert.equal(page.elements('box-message').textContent, '', 'the message goes with its text');
});

test('the announcement: once the typing has paused, of the last text only', async () => {
  mock.timers.enable({apis: ['setTimeout']});
  try {
    const page = fakePage();
    open(page);
    await settle();
    const announced = () => page.elements('box-announce').textContent;
    type(page, 'a');
    mock.timers.tick(kAnnounceDelay - 100);
    type(page, 'ab');
    mock.timers.tick(kAnnounceDelay - 100);
    type(page, 'abc');
    mock.timers.tick(kAnnounceDelay - 1);
    assert.equal(announced(), '', 'not while typing');
    mock.timers.tick(1);
    assert.equal(announced(), page.texts.current.boxAnnounce('ábc', '_aá'));
    type(page, 'aBc');
    mock.timers.tick(kAnnounceDelay);
    const en = page.texts.current;
    assert.equal(announced(), `${en.boxAnnounce('á', '_')} ${en.boxStopped(1)} ${en.boxWhy.capital}`);
  } finally {
    mock.timers.reset();
  }
});

test('a #box= link opens the box with its text; before the program is loaded the box says it is loading', async () => {
  const page = fakePage({hash: '#box=a%2Cb'});
  const box = activate(page);
  assert.equal(page.elements('tab-box').getAttribute('aria-selected'), 'true');
  assert.equal(page.elements('tab-console').getAttribute('tabindex'), '-1');
  assert.equal(page.elements('box').hidden, false);
  assert.equal(page.elements('box-text').value, 'a,b');
  assert.deepEqual([shown(page).count, shown(page).stopped], [page.texts.current.boxLoading, false]);
  assert.equal(page.elements('box-report').disabled, true);
  await settle();
  assert.deepEqual([shown(page).stopped, shown(page).mark], [true, [',']]);
  assert.equal(page.elements('box-report').disabled, false);
  page.elements('tab-console').dispatch('click');
  assert.equal(page.elements('box').hidden, true);
  page.window.location.hash = '#box=ab';
  page.window.dispatch('hashchange');
  assert.deepEqual([page.elements('box').hidden, page.elements('box-text').value], [false, 'ab']);
  box.dispose();
  type(page, 'abc');
  assert.equal(shown(page).encoded, 'áa', 'nothing more once disposed');
});

test('a program that cannot be loaded is said, and tried again at the next input; "open in the console"', async () => {
  const page = fakePage({loads: [new Error('no instance'), fakeBinding()]});
  open(page);
  await settle();
  assert.equal(shown(page).count, page.texts.current.boxFailed);
  type(page, 'abc');
  await settle();
  assert.equal(shown(page).encoded, 'ábc');
  page.elements('box-name').value = '';
  page.elements('box-console').dispatch('click');
  assert.deepEqual(page.played, [{mode: 3, text: 'abc', name: 'kaszkad.txt'}]);
  assert.equal(page.elements('tab-console').getAttribute('aria-selected'), 'true');
});

test('the program is asked for only once the box is shown', async () => {
  const page = fakePage();
  let asked = 0;
  const load = page.models.loader.load;
  page.models.loader.load = () => {
    asked += 1;
    return load();
  };
  activate(page);
  await settle();
  assert.equal(asked, 0, 'not while the console is shown');
  page.elements('tab-box').dispatch('click');
  page.elements('tab-console').dispatch('click');
  page.elements('tab-box').dispatch('click');
  await settle();
  assert.equal(asked, 1);
  type(page, 'abc');
  assert.equal(shown(page).encoded, 'ábc');
});
