// Your turn on a run's model (abc's mode-3 run from the stand-in binding,
// its judge a table of canned verdicts), its page on fake_dom.mjs: a step
// worked right and the step-through moved on, every verdict shown in its
// words, what is neither a letter nor a number, the hints and "show", the
// tab's tally kept in its storage and the length it suggests, the
// exercises replayed as console runs, and the worksheet a link names.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { activate } from '../../web/practice/addon.js';
import { answerOf, letterCodes } from '../../web/practice/letters.js';
import { suggestLength, Tally } from '../../web/practice/tally.js';
import { formatWorksheet, parseWorksheet, sheetOf } from '../../web/practice/worksheet.js';
import { kPracticeTexts } from '../../web/practice/words.js';
import { FakeElement } from './fake_dom.mjs';
import { abcModel, glyph, kAbcSteps, standInBinding } from './teaching_fakes.mjs';

const en = kPracticeTexts.en;
const kSlips = ['ownCellLeftOut', 'earlierCellChanged', 'wrapForgotten', 'wrapNotDue', 'oppositeOperation',
                'oddHalvedWithout31', 'codeBeforePass', 'notRight'];

// The stand-in binding with a judge: the step's codes after it are right,
// answers 20.. each one slip (in kSlips' order), anything else not right.
function judgingBinding() {
  const judged = [];
  return {
    ...standInBinding,
    judged,
    judge(kind, stepPosition, position, before, passStart, answer) {
      judged.push({kind, stepPosition, position, before, passStart, answer});
      const step = kAbcSteps.find((s) => s.pass === kind && s.position === stepPosition);
      if (answer === step.codes[position - 1]) return 'right';
      return kSlips[answer - 20] ?? 'notRight';
    },
    exercise: (seed, index, length) => Array.from({length}, (_, i) => (seed.length + index + i) % 31),
  };
}

class Storage {
  constructor() {
    this.items = new Map();
  }
  getItem(key) {
    return this.items.get(key) ?? null;
  }
  setItem(key, value) {
    this.items.set(key, String(value));
  }
}

// The page an addon is handed, as far as the practice uses it.
function fakePage({storage = new Storage(), hash = ''} = {}) {
  const elements = new Map();
  const document = {
    activeElement: null,
    createElement: (tag) => Object.assign(new FakeElement(tag), {focus() {
      document.activeElement = this;
    }}),
  };
  const element = (id) => {
    if (!elements.has(id)) elements.set(id, document.createElement(id.startsWith('practice-on') ? 'input' : 'div'));
    return elements.get(id);
  };
  element('practice-length').value = '3';
  element('practice-own').value = '';
  const runListeners = new Set();
  const languageListeners = new Set();
  const played = [];
  const binding = judgingBinding();
  const windowListeners = [];
  const page = {
    document,
    window: {
      sessionStorage: storage,
      crypto: {getRandomValues: (bytes) => bytes.fill(7)},
      location: {hash, pathname: '/', search: ''},
      history: {state: null, replaceState() {}},
      addEventListener(type, listener) {
        windowListeners.push([type, listener]);
      },
      print() {},
    },
    probe: {},
    elements: element,
    texts: {
      current: en,
      on: (type, listener) => {
        languageListeners.add(listener);
        return () => languageListeners.delete(listener);
      },
    },
    models: {
      loader: {load: async () => binding},
      onView: (listener) => {
        runListeners.add(listener);
        return () => runListeners.delete(listener);
      },
    },
    replay: {play: (answers) => played.push(answers)},
  };
  let last = null;
  // abc's run in `mode`, bound, read and every pass begun.
  const start = (mode = 3) => {
    last?.run.lifetime.end();
    last = abcModel(mode);
    for (const listener of runListeners) listener(last.model);
    last.model.bind(binding);
    last.feed('text', ...(mode === 2 ? ['decoding'] : mode === 1 ? ['encoding'] : ['encoding', 'decoding']),
              {type: 'ended', how: 'completed'});
    return last.model;
  };
  const language = (name) => {
    page.texts.current = kPracticeTexts[name];
    for (const listener of languageListeners) listener(kPracticeTexts[name]);
  };
  const switchOn = () => {
    element('practice-on').checked = true;
    element('practice-on').dispatch('change');
  };
  // The grid's rows: {position, before, input, verdict, hint, show, said}.
  const rows = () => element('practice-grid').findAll((e) => e.tagName === 'TR').slice(1).map((tr) => {
    const [th, before, answer, verdict, help] = tr.children;
    const [hint, , show, , said] = help.children;
    return {position: Number(th.textContent), before: before.textContent, input: answer.children[0], verdict, hint,
            show, said, tr};
  });
  const type = (position, text) => {
    const row = rows().find((r) => r.position === position);
    row.input.value = text;
    row.input.dispatch('input');
  };
  const commit = (position) => rows().find((r) => r.position === position).input.dispatch('change');
  // An event on the window, as the browser sends it.
  const dispatchWindow = (type, event) => windowListeners.filter(([of]) => of === type).forEach(([, listener]) => listener(event));
  return {page, element, start, language, switchOn, rows, type, commit, played, binding, storage, dispatchWindow,
          text: (id) => element(id).textContent};
}

test('a step worked right: the fields labelled, letters and codes judged, the focus on, then the next step', () => {
  const fake = fakePage();
  activate(fake.page);
  const model = fake.start();
  assert.equal(fake.text('practice-step'), en.practiceOff);
  assert.equal(fake.rows().length, 0);
  fake.switchOn();
  assert.equal(model.shown, 0, 'switched on at the run\'s end: worked from the first step');
  assert.equal(fake.text('practice-step'), en.practiceStep({kind: 'encoding', label: 1, position: 1, amount: 1}));
  const rows = fake.rows();
  assert.deepEqual(rows.map((r) => [r.position, r.before, r.input.getAttribute('aria-label')]),
                   [[1, 'a 1', 'Step 1, position 1'], [2, 'b 3', 'Step 1, position 2'], [3, 'c 4', 'Step 1, position 3']]);
  fake.type(1, 'á');
  assert.equal(fake.rows()[0].verdict.textContent, en.practiceVerdicts.right);
  assert.equal(fake.page.document.activeElement, fake.rows()[1].input, 'on to the next cell');
  fake.type(2, '4');
  fake.type(3, 'd');
  assert.deepEqual(fake.binding.judged.map((j) => [j.kind, j.stepPosition, j.position, j.answer]),
                   [['encoding', 1, 1, 2], ['encoding', 1, 2, 4], ['encoding', 1, 3, 5]]);
  assert.deepEqual(fake.binding.judged[0].before, [1, 3, 4]);
  assert.deepEqual(fake.binding.judged[0].passStart, [1, 3, 4]);
  assert.equal(model.shown, 1, 'the step done: the model shows it');
  assert.equal(fake.text('practice-said'), en.practiceStepDone(1));
  assert.deepEqual(fake.rows().map((r) => r.position), [2, 3], 'step 2 is the learner\'s now');
  assert.equal(fake.page.document.activeElement, fake.rows()[0].input, 'its first cell has the focus');
  // The decoding pass judged against its own start, the encoded text.
  model.showStep(3);
  fake.type(3, 'g');
  assert.deepEqual(fake.binding.judged.at(-1), {kind: 'decoding', stepPosition: 3, position: 3, before: [2, 8, 18],
                                                passStart: [2, 8, 18], answer: 9});
  model.showStep(6);
  assert.equal(fake.text('practice-step'), en.practiceNoStep);
  assert.equal(fake.element('practice-from-start').hidden, false);
  fake.element('practice-from-start').dispatch('click');
  assert.equal(model.shown, 0);
});

test('every verdict in its words, on the field and said; what is no letter is not judged', () => {
  const fake = fakePage();
  activate(fake.page);
  fake.start();
  fake.switchOn();
  for (const [i, slip] of kSlips.entries()) {
    fake.type(2, String(20 + i));
    const row = fake.rows()[1];
    assert.equal(row.verdict.textContent, en.practiceVerdicts[slip]);
    assert.equal(row.tr.className, 'wrong');
    assert.equal(row.input.getAttribute('aria-invalid'), 'true');
    assert.equal(fake.text('practice-said'), en.practiceCellSaid({label: 1, position: 2, verdict: en.practiceVerdicts[slip]}));
  }
  const judged = fake.binding.judged.length;
  for (const typed of ['í', 'ab', 'A']) {
    fake.type(2, typed);
    assert.equal(fake.rows()[1].verdict.textContent, en.practiceUnknown, typed);
  }
  fake.type(2, '');
  assert.equal(fake.rows()[1].verdict.textContent, '');
  assert.equal(fake.binding.judged.length, judged, 'nothing asked of the program');
  fake.language('hu');
  fake.type(2, '20');
  assert.equal(fake.rows()[1].verdict.textContent, kPracticeTexts.hu.practiceVerdicts.ownCellLeftOut);
  assert.equal(fake.rows()[1].input.getAttribute('aria-label'), '1. lépés, 2. hely');
});

test('the hints: the amount, then the sum before the wrap; show fills the cell with the program\'s letter', () => {
  const fake = fakePage();
  activate(fake.page);
  fake.start();
  fake.switchOn();
  fake.rows()[0].hint.dispatch('click');
  assert.equal(fake.rows()[0].said.textContent, '1 + 1');
  fake.rows()[0].hint.dispatch('click');
  assert.equal(fake.rows()[0].said.textContent, '1 + 1 = 2, before the wrap');
  assert.equal(fake.rows()[0].hint.disabled, true, 'two hints, no more');
  fake.rows()[1].show.dispatch('click');
  const shown = fake.rows()[1];
  assert.equal(shown.input.value, 'c');
  assert.equal(shown.input.readOnly, true);
  assert.equal(shown.verdict.textContent, en.practiceVerdicts.right);
  assert.equal(fake.text('practice-said'), en.practiceShownCell({label: 1, position: 2}));
  // Decoding: the hint takes the amount away, its difference below 0 shown as it is.
  fake.start().showStep(3);
  fake.rows()[0].hint.dispatch('click');
  fake.rows()[0].hint.dispatch('click');
  assert.equal(fake.rows()[0].said.textContent, '18 − 9 = 9, before the wrap');
});

test('the tab\'s tally: first tries, slips by how often, kept in the tab\'s storage, the length suggested', () => {
  const storage = new Storage();
  const fake = fakePage({storage});
  activate(fake.page);
  fake.start();
  fake.switchOn();
  fake.type(1, '22');  // the wrap forgotten, taken back
  fake.type(1, '2');
  fake.type(1, '');
  fake.type(1, 'á');  // right at the second try
  fake.type(2, '22');
  fake.commit(2);  // the wrap forgotten again, the focus gone on
  fake.commit(2);  // the same answer is one try
  fake.type(2, '24');
  fake.commit(2);
  fake.type(2, 'c');
  fake.rows()[2].show.dispatch('click');  // shown before any try
  const summary = fake.page.probe.practice.tally();
  assert.deepEqual(summary, {cells: 3, firstRight: 0, slips: ['wrapForgotten', 'oppositeOperation'], suggested: 3});
  assert.match(fake.text('practice-tally'), /^In this tab: 0 of 3 cells right at the first try\..*the wrap forgotten; the opposite operation$/);
  const again = fakePage({storage});
  activate(again.page);
  assert.deepEqual(again.page.probe.practice.tally(), summary, 'the same tab, the same tally');
  // The length suggested from the last exercise.
  const cases = [[null, 3], [{length: 5, cells: 0, firstRight: 0}, 5], [{length: 3, cells: 10, firstRight: 8}, 5],
                 [{length: 8, cells: 10, firstRight: 9}, 8], [{length: 5, cells: 10, firstRight: 7}, 5],
                 [{length: 5, cells: 10, firstRight: 4}, 3], [{length: 3, cells: 4, firstRight: 0}, 3]];
  for (const [last, suggested] of cases) assert.equal(suggestLength(last), suggested, JSON.stringify(last));
  const broken = new Storage();
  broken.setItem('trivelandoram.practice', '{not json');
  assert.equal(new Tally(broken).summary().cells, 0, 'what the tab kept is no tally: a fresh one');
  assert.equal(new Tally(null).summary().cells, 0, 'no storage: a tally for the page');
});

test('the exercises: the program\'s word encoded, its encoding decoded, the learner\'s own text, with Your turn on; a worksheet\'s link', async () => {
  const fake = fakePage();
  activate(fake.page);
  const settle = () => new Promise((resolve) => setImmediate(resolve));
  fake.element('practice-encode').dispatch('click');
  await settle();
  const seed = '07'.repeat(8);
  const word = fake.binding.exercise(seed, 0, 3);
  assert.deepEqual(fake.played.at(-1), {mode: 1, text: word.map(glyph).join(''), name: 'gyakorlas.txt'});
  assert.equal(fake.element('practice-on').checked, true);
  fake.element('practice-decode').dispatch('click');
  await settle();
  assert.deepEqual(fake.played.at(-1), {mode: 2, text: 'áfö', name: 'gyakorlas.txt'}, 'the stand-in\'s encoding');
  fake.element('practice-own-encode').dispatch('click');
  assert.equal(fake.played.length, 2, 'no text of one\'s own yet');
  assert.equal(fake.text('practice-said'), en.practiceNoOwn);
  fake.element('practice-own').value = 'kép ház';
  fake.element('practice-own-decode').dispatch('click');
  assert.deepEqual(fake.played.at(-1), {mode: 2, text: 'kép ház', name: 'gyakorlas.txt'});
  // A worksheet of a seed of the tab's own, by its link in the address.
  fake.element('practice-length').value = '8';
  fake.element('practice-worksheet-decode').dispatch('click');
  assert.deepEqual(parseWorksheet(fake.page.window.location.hash), {seed, n: 6, length: 8, pass: 'decode'});
  // The run an exercise starts is worked from its first step, its first field focused.
  const model = fake.start(1);
  assert.equal(model.shown, 0);
  assert.equal(fake.page.document.activeElement, fake.rows()[0].input);
});

test('a worksheet from its link: the fields read back, the sheet and its key from the program\'s passes', () => {
  const cases = [
    ['#worksheet=hetfo&n=6&len=5&pass=encode', {seed: 'hetfo', n: 6, length: 5, pass: 'encode'}],
    ['#worksheet=h%C3%A9tf%C5%91+7b&pass=decode&len=3', {seed: 'hétfő 7b', n: 6, length: 3, pass: 'decode'}],
    ['#worksheet=x&n=99&len=4&pass=sideways', {seed: 'x', n: 6, length: 5, pass: 'encode'}],
    ['#worksheet=&n=2', null], ['#mode=1&text=abc&name=r.txt', null], ['#worksheet=%E0', null], ['', null],
  ];
  for (const [hash, settings] of cases) assert.deepEqual(parseWorksheet(hash), settings, hash);
  const settings = {seed: 'hétfő 7b', n: 2, length: 8, pass: 'encode'};
  assert.deepEqual(parseWorksheet(formatWorksheet(settings)), settings);
  const binding = judgingBinding();
  const encode = sheetOf(binding, {seed: 'abc', n: 2, length: 3, pass: 'encode'});
  assert.deepEqual(encode.map((item) => [item.index, item.start, item.result]),
                   [[1, [3, 4, 5], [2, 8, 18]], [2, [4, 5, 6], [2, 8, 18]]], 'the stand-in\'s cascade for the key');
  const decode = sheetOf(binding, {seed: 'abc', n: 1, length: 3, pass: 'decode'});
  assert.deepEqual(decode[0].start, [2, 8, 18], 'a word to decode is given encoded');
  assert.deepEqual(decode[0].steps.map((step) => step.pass), ['decoding', 'decoding', 'decoding']);
});

test('the worksheet on the page: blank grids, then the key filled, in the page\'s language', async () => {
  const fake = fakePage({hash: '#worksheet=abc&n=2&len=3&pass=encode'});
  activate(fake.page);
  await new Promise((resolve) => setImmediate(resolve));
  assert.equal(fake.element('worksheet').hidden, false);
  assert.equal(fake.text('worksheet-heading'), en.practiceWorksheetHeading({pass: 'encode', length: 3}));
  const grids = (id) => fake.element(id).findAll((e) => e.tagName === 'TABLE').map((table) =>
    table.findAll((e) => e.tagName === 'TR').map((tr) => tr.children.map((cell) => cell.textContent)));
  const [sheet] = grids('worksheet-sheet');
  assert.deepEqual(sheet, [['Position', '1', '2', '3'], ['Text', 'b 3', 'c 4', 'd 5'], ['Step 1 (position 1)', '', '', ''],
                           ['Step 2 (position 2)', '', '', ''], ['Step 3 (position 3)', '', '', '']]);
  const [key] = grids('worksheet-key');
  assert.deepEqual(key.slice(2).map((row) => row.slice(1)), [['á 2', 'c 4', 'd 5'], ['á 2', 'f 8', 'g 9'], ['á 2', 'f 8', 'ö 18']]);
  fake.language('hu');
  assert.equal(fake.text('worksheet-heading'), kPracticeTexts.hu.practiceWorksheetHeading({pass: 'encode', length: 3}));
  fake.element('worksheet-close').dispatch('click');
  assert.equal(fake.element('worksheet').hidden, true);
});

test('a worksheet\'s link opened in the tab opens it, though the address moved on before the event came', async () => {
  const fake = fakePage();
  activate(fake.page);
  await new Promise((resolve) => setImmediate(resolve));
  assert.equal(fake.element('worksheet').hidden, true);
  fake.page.window.location.hash = '#mode=1&text=abc&name=r.txt';  // another part of the page wrote it meanwhile
  fake.dispatchWindow('hashchange', {newURL: 'http://localhost/#worksheet=abc&n=2&len=3&pass=encode'});
  await new Promise((resolve) => setImmediate(resolve));
  assert.equal(fake.element('worksheet').hidden, false);
  assert.equal(fake.text('worksheet-heading'), en.practiceWorksheetHeading({pass: 'encode', length: 3}));
});

test('the letters typed: the program\'s glyphs, a blank or _ for the space, numbers as they are written', () => {
  const codes = letterCodes(glyph === undefined ? () => '_' : (code) => {
    if (code > 30) throw new RangeError('no letter');
    return glyph(code);
  });
  assert.equal(codes.size, 32, 'the 31 letters and the blank');
  const cases = [['a', 1], ['á', 2], ['z', 30], ['_', 0], [' ', 0], ['  ', 0], ['15', 15], [' 46 ', 46], ['-3', -3],
                 ['−3', -3], ['', null], ['í', undefined], ['ab', undefined], ['1234', undefined], ['A', undefined]];
  for (const [typed, answer] of cases) assert.equal(answerOf(typed, codes), answer, JSON.stringify(typed));
});

// A button named for a screen reader by more than its visible word still
// holds that word in its name, so that speech input can call it by it.
test('each button of the grid is named with the word it shows, in both languages', () => {
  for (const [language, words] of Object.entries(kPracticeTexts)) {
    for (const [shown, named] of [['practiceHint', 'practiceHintFor'], ['practiceShow', 'practiceShowFor']]) {
      const name = words[named]({label: 2, position: 3});
      assert.ok(name.toLowerCase().includes(words[shown].toLowerCase()), `${language}: "${name}" holds "${words[shown]}"`);
    }
  }
});
