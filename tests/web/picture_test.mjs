// The picture of a run against its model alone, in node: a run's notices
// as the program sends them, a stand-in binding (canned steps, as the
// program's cipher gives them), a document of fakes. Its tables, made only
// once the terminal shows the pause, the closing prompt or the end; the
// marks of the step shown and the cell chosen; a click and the keys going to
// the model; the binding's failure said and recovered from; the buttons;
// nothing of a run left to the next.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Dialogue } from '../../web/run/dialogue.js';
import { RunModels } from '../../web/model/run_models.js';
import { activate } from '../../web/picture/addon.js';
import { Settings } from '../../web/page/settings.js';
import { offeredActions, shareAnswersOf, shareFragmentOf } from '../../web/picture/actions.js';
import { withStep } from '../../web/run/share_link.js';
import { kTexts } from '../../web/page/texts.js';
import { TableElement, tableDocument } from './picture_dom.mjs';
import { FakeRuns } from './page_fakes.mjs';

// "ac" (1 3) in mode 3: encoding 1 3 -> 2 4 -> 2 6, decoding 2 6 -> 2 3 -> 1 3.
const kSteps = [
  {pass: 'encoding', label: 1, position: 1, amount: 1, codes: [2, 4]},
  {pass: 'encoding', label: 2, position: 2, amount: 2, codes: [2, 6]},
  {pass: 'decoding', label: 1, position: 2, amount: 3, codes: [2, 3]},
  {pass: 'decoding', label: 0, position: 1, amount: 1, codes: [1, 3]},
];
const kGlyphs = ['_', 'a', 'á', 'b', 'c', 'd', 'e'];
const binding = {
  cascade: (codes, mode) => kSteps.filter((step) => mode === 3 || step.pass === (mode === 1 ? 'encoding' : 'decoding')),
  glyph: (code) => kGlyphs[code],
};
const encoder = new TextEncoder();


const turns = async (n = 20) => {
  for (let i = 0; i < n; ++i) await new Promise((resolve) => setTimeout(resolve, 0));
};

// The page as the addon gets it; `failFirst`: the binding's first load
// fails; `failures`: so many loads fail.
function setUp({failFirst = false, failures = failFirst ? 1 : 0} = {}) {
  const runs = new FakeRuns();
  let loads = 0;
  const loader = {binding: null, load: async () => {
    loads += 1;
    if (loads <= failures) throw new Error('no instance');
    loader.binding = binding;
    return binding;
  }};
  const models = new RunModels({runs, loader, quiet: (run, load) => load()});
  const ids = ['cascade-waiting', 'cascade-stop', 'cascade-tables', 'cascade-explanation', 'cascade-more', 'copy-text',
               'copy-result', 'copy-row', 'use-result', 'share', 'cascade-compact'];
  const elements = Object.fromEntries(ids.map((id) => [id, Object.assign(new TableElement('div'), {connected: true})]));
  const said = [];
  const played = [];
  // Whether a new run loses work now, and the visitor's answer when asked (each question kept).
  const asking = {losesWork: false, answer: true, asked: []};
  const page = {
    document: tableDocument, runs, models, screen: {shown: () => Promise.resolve()},
    replay: {play: (answers) => played.push(answers)},
    texts: {current: kTexts.en, on: () => () => {}},
    window: {confirm: (question) => asking.asked.push(question) && asking.answer},
    view: {say: (key, value, where) => said.push([key, value, where]), losesWork: () => asking.losesWork}, probe: {},
    settings: new Settings(), elements: (id) => elements[id],
  };
  let model = null;
  models.onRun((made) => (model = made));
  activate(page);
  const tables = () => elements['cascade-tables'].children;
  return {runs, page, elements, said, played, asking, tables, model: () => model};
}

// A mode-3 run of "ac" up to its closing prompt; `at` stops it earlier.
async function runTo(runs, at = 'closing') {
  runs.start();
  runs.wait('menu');
  runs.read('3\n');
  runs.notice({type: 'mode', mode: 3});
  runs.wait('text');
  runs.read('ac\n');
  runs.notice({type: 'text', codes: [1, 3], letters: 'ac', end: 'lineEnd', stop: null});
  runs.wait('name');
  runs.read('r.txt\n');
  runs.current.dialogue.named('r.txt');
  runs.notice({type: 'pass-begins', pass: 'encoding'});
  runs.notice({type: 'pass-ends', pass: 'encoding', heading: 7, steps: [8, 9]});
  await turns();
  if (at === 'encoding') return;
  runs.wait('pause');
  await turns();
  if (at === 'pause') return;
  runs.read('\n');
  runs.notice({type: 'pass-begins', pass: 'decoding'});
  runs.notice({type: 'pass-ends', pass: 'decoding', heading: 11, steps: [12, 13]});
  await turns();
  if (at === 'decoding') return;
  runs.wait('closing');
  await turns();
}

const body = (table) => table.children.find((child) => child.tagName === 'TBODY');
const labels = (table) => body(table).rows.map((tr) => tr.cells[0].textContent);

test('a table per pass, on the page once the terminal shows the pause and the closing prompt', async () => {
  const {runs, elements, tables, page} = setUp();
  await runTo(runs, 'encoding');
  assert.equal(tables().length, 0, 'no table while the run runs');
  runs.wait('pause');
  await turns();
  assert.equal(tables().length, 1);
  assert.deepEqual(labels(tables()[0]), ['Read', '1.', '2.']);
  assert.deepEqual(body(tables()[0]).rows[2].cellTexts, ['2.', 'á 2', 'e 6 +2']);
  assert.equal(elements['cascade-waiting'].hidden, true);
  runs.read('\n');
  runs.notice({type: 'pass-begins', pass: 'decoding'});
  await turns();
  assert.equal(tables().length, 1, 'the decoding pass waits for the closing prompt');
  runs.wait('closing');
  await turns();
  const [, decoding] = tables();
  assert.equal(decoding.children[0].textContent, 'Decoding, step by step');
  const [, start] = decoding.tHead.rows;
  assert.equal(start.className, 'teach-start');
  assert.deepEqual(start.cellTexts, ['From', 'á 2', 'e 6'], 'the text the later pass starts from, in its head');
  assert.deepEqual(labels(decoding), ['1.', '0.']);
  assert.deepEqual(body(decoding).rows.map((tr) => tr.cells[0].dataset.undoes), ['undoes 2', 'undoes 1']);
  assert.equal(typeof page.probe.pictureComplete, 'number');
});

test('the step shown: later rows and passes held back, its row and cell chosen through the model', async () => {
  const {runs, tables, elements, model} = setUp();
  await runTo(runs);
  const later = () => tables().map((table) => [table.classList.contains('teach-later'),
                                               ...body(table).rows.map((tr) => tr.classList.contains('teach-later'))]);
  assert.deepEqual(later(), [[false, false, false, false], [false, false, false]], 'the end shown: nothing held back');
  assert.equal(model().chosen, null, 'a run that follows its end chooses no row');
  model().showStep(1);
  assert.deepEqual(later(), [[false, false, false, true], [true, true, true]]);
  assert.deepEqual(model().chosen, {pass: 0, row: 1, position: 1});
  const chosen = body(tables()[0]).rows[1];
  assert.ok(chosen.classList.contains('chosen'));
  assert.ok(chosen.cells[1].classList.contains('teach-cell'));
  assert.ok(chosen.cells[1].scrolled > 0, 'the chosen cell scrolled into view');
  assert.equal(elements['cascade-explanation'].textContent,
               'Step 1: position 1 held a (1) before it; 1 is added, modulo 31, to positions 1 to 2.');
  model().showStep(3);
  assert.deepEqual(later(), [[false, false, false, false], [false, false, true]]);
  assert.deepEqual(model().chosen, {pass: 1, row: 1, position: 2});
  assert.ok(!chosen.classList.contains('chosen') && !chosen.cells[1].classList.contains('teach-cell'),
            'the cell chosen before is no longer marked');
  assert.ok(body(tables()[1]).rows[0].cells[2].classList.contains('teach-cell'));
  model().showStep(0);
  assert.deepEqual(model().chosen, {pass: 0, row: 0, position: 1}, 'no step: the text read');
  assert.equal(elements['cascade-explanation'].textContent, 'The text as read: 2 letters, their codes in the row.');
  model().choose(1, 0, null);  // as another part of the page may: a later pass's start
  assert.equal(elements['cascade-explanation'].textContent,
               'The encoded text, which decoding starts from: 2 letters, as the last encoding step left them.');
  assert.ok(!body(tables()[0]).rows[0].classList.contains('chosen'));
});

test('a step of step-through: its amount flows from its position along the row, the row before no longer', async () => {
  const {runs, tables, model} = setUp();
  await runTo(runs);
  const flows = () => tables().map((table) => body(table).rows.map((tr) => (tr.classList.contains('flowing')
    ? tr.cells.map((cell) => cell.style.getPropertyValue('--flow')) : null)));
  assert.deepEqual(flows(), [[null, null, null], [null, null]], 'the run\'s end shown: nothing flows');
  model().showStep(1);
  assert.deepEqual(flows(), [[null, ['', '0ms', '40ms'], null], [null, null]], 'step 1 from position 1, one cell after another');
  model().showStep(2);
  assert.deepEqual(flows(), [[null, null, ['', '', '0ms']], [null, null]], 'step 2 from position 2');
  model().showStep(3);
  assert.deepEqual(flows(), [[null, null, null], [['', '', '0ms'], null]], 'the decoding\'s first step, in its own table');
  model().showStep(0);
  assert.deepEqual(flows(), [[null, null, null], [null, null]], 'the text as read: no step, nothing flows');
});

test('the results hidden: the step\'s changed cells blank, saying so, in a row made later too; restored once revealed', async () => {
  const {runs, tables, model} = setUp();
  await runTo(runs, 'encoding');
  model().conceal(true);  // the run follows its end: its last step so far, before its rows are made
  runs.wait('pause');
  await turns();
  const row = (pass, index) => body(tables()[pass]).rows[index];
  const drawn = (tr) => tr.cells.map((cell) => cell.firstChild?.textContent ?? cell.textContent);
  const said = (tr) => tr.cells.filter((cell) => cell.classList.contains('concealed')).map((cell) => cell.lastChild.textContent);
  assert.deepEqual(drawn(row(0, 2)), ['2.', 'á 2', ''], 'step 2 changes position 2 alone');
  assert.deepEqual(row(0, 2).cellTexts, ['2.', 'á 2', ' +2hidden until revealed'], 'the amount kept, the cell said hidden');
  assert.deepEqual(said(row(0, 2)), ['hidden until revealed']);
  model().reveal();
  assert.deepEqual(row(0, 2).cellTexts, ['2.', 'á 2', 'e 6 +2'], 'revealed: whole, nothing more said');
  model().showStep(1);
  assert.deepEqual(row(0, 1).cellTexts, ['1.', 'á 2 +1', 'c 4'], 'a step before the one revealed: whole');
  model().conceal(false);
  model().conceal(true);
  assert.deepEqual(row(0, 1).cellTexts, ['1.', ' +1hidden until revealed', 'hidden until revealed'],
                   'switched on again: the step shown hidden');
  model().showStep(2);
  assert.deepEqual([row(0, 1).cellTexts, row(0, 2).cellTexts], [['1.', 'á 2 +1', 'c 4'], ['2.', 'á 2', ' +2hidden until revealed']],
                   'the next step hidden, the one left whole again');
  model().conceal(false);
  assert.deepEqual(row(0, 2).cellTexts, ['2.', 'á 2', 'e 6 +2'], 'switched off: whole');
});

test('the compact form for paper: made only while the page\'s print setting asks for it, a step a line of letters', async () => {
  const {runs, page, elements} = setUp();
  await runTo(runs);
  const sheet = elements['cascade-compact'];
  assert.equal(sheet.children.length, 0, 'the full print: nothing made');
  page.settings.set('print', 'compact');
  const [key, encoding, decoding] = sheet.children;
  assert.match(key.textContent, /^A step a line/);
  const lines = (table) => body(table).rows.map((tr) => tr.cells.map((cell) => cell.textContent));
  assert.deepEqual(lines(encoding), [['Read', 'ab'], ['1. +1', 'ác'], ['2. +2', 'áe']]);
  assert.deepEqual(lines(decoding), [['From', 'áe'], ['1. −3', 'áb'], ['0. −1', 'ab']]);
  const at = body(encoding).rows[2].cells[1].findAll((element) => element.className === 'at');
  assert.deepEqual(at.map((element) => element.textContent), ['e'], 'the step\'s position framed');
  assert.deepEqual(encoding.tHead.rows[0].cells[1].children.map((line) => line.textContent), ['  ', '12'], 'the ruler');
  page.settings.set('print', 'shown');
  assert.equal(sheet.children.length, 0, 'taken away once another print is chosen');
});

test('a click and the keys choose through the model: Up and Down the row, Left and Right the cell, a later pass\'s start too', async () => {
  const {runs, tables, elements, model} = setUp();
  await runTo(runs);
  const container = elements['cascade-tables'];
  const [encoding, decoding] = tables();
  container.dispatch('click', {target: body(decoding).rows[1].cells[1]});
  assert.deepEqual(model().chosen, {pass: 1, row: 2, position: 1}, 'a later pass\'s body rows follow its start');
  container.dispatch('click', {target: body(encoding).rows[0].cells[0]});
  assert.deepEqual(model().chosen, {pass: 0, row: 0, position: 1}, 'the label: the row\'s own position');
  const [positions, start] = decoding.tHead.rows;
  container.dispatch('click', {target: positions.cells[2]});
  assert.deepEqual(model().chosen, {pass: 0, row: 0, position: 1}, 'the head\'s position numbers choose nothing');
  container.dispatch('click', {target: start.cells[2]});
  assert.deepEqual(model().chosen, {pass: 1, row: 0, position: 2}, 'the text the decoding pass starts from, as a row');
  assert.deepEqual([start.classList.contains('chosen'), start.cells[2].classList.contains('teach-cell')], [true, true]);
  assert.equal(elements['cascade-explanation'].textContent, kTexts.en.explainStart(2));
  container.dispatch('click', {target: body(encoding).rows[0].cells[1]});
  assert.deepEqual([start.classList.contains('chosen'), start.cells[2].classList.contains('teach-cell')], [false, false],
                   'the start unmarked once another row is chosen');
  const key = (target, name) => container.dispatch('keydown', {target, key: name});
  const cases = [
    [encoding, 'ArrowUp', {pass: 0, row: 0, position: 1}],
    [encoding, 'ArrowRight', {pass: 0, row: 0, position: 2}],
    [encoding, 'ArrowRight', {pass: 0, row: 0, position: 2}],  // kept within the row
    [encoding, 'ArrowDown', {pass: 0, row: 1, position: 1}],
    [encoding, 'End', {pass: 0, row: 2, position: 2}],
    [encoding, 'PageDown', {pass: 0, row: 2, position: 2}],
    [encoding, 'ArrowLeft', {pass: 0, row: 2, position: 1}],
    [decoding, 'ArrowDown', {pass: 1, row: 0, position: 1}],  // a table not chosen yet: its first row, the start
    [decoding, 'ArrowDown', {pass: 1, row: 1, position: 2}],
    [decoding, 'ArrowUp', {pass: 1, row: 0, position: 1}],  // back to the start, in the head
    [decoding, 'ArrowUp', {pass: 1, row: 0, position: 1}],
    [decoding, 'End', {pass: 1, row: 2, position: 1}],
    [decoding, 'Home', {pass: 1, row: 0, position: 1}],
  ];
  for (const [table, name, chosen] of cases) {
    key(table, name);
    assert.deepEqual(model().chosen, chosen, name);
  }
  assert.equal(encoding.children.some((child) => child.tagName === 'TBODY' &&
                                      child.rows.some((tr) => tr.classList.contains('chosen'))), false,
               'choosing in another table unmarks the first');
});

test('the binding failing: said in the waiting line, in either language, and the picture made at a later wait', async () => {
  const {runs, elements, tables, model} = setUp({failFirst: true});
  runs.start();
  runs.wait('menu');
  await turns();
  assert.equal(elements['cascade-waiting'].textContent, kTexts.en.pictureFailed);
  assert.notEqual(kTexts.hu.pictureFailed, kTexts.en.pictureFailed);
  runs.read('1\n');
  runs.notice({type: 'mode', mode: 1});
  runs.wait('text');
  await turns();
  assert.equal(elements['cascade-waiting'].textContent, kTexts.en.cascadeWaiting, 'bound at the next wait');
  assert.notEqual(model().binding, null);
  runs.read('ac\n');
  runs.notice({type: 'text', codes: [1, 3], letters: 'ac', end: 'lineEnd', stop: null});
  runs.notice({type: 'pass-begins', pass: 'encoding'});
  runs.wait('closing');
  await turns();
  assert.deepEqual(labels(tables()[0]), ['Read', '1.', '2.']);
});

test('a picture without the binding is never said to be whole: no table is no picture', async () => {
  const {runs, page, tables} = setUp({failures: Infinity});
  await runTo(runs);
  assert.equal(tables().length, 0);
  assert.equal(page.probe.pictureComplete, null);
});

test('where the text stopped, and nothing of a run left to the next: its tables, its listeners, its choice', async () => {
  const {runs, elements, tables, model} = setUp();
  runs.start();
  runs.notice({type: 'mode', mode: 1});
  runs.wait('text');
  runs.read('ab!c\n');
  runs.notice({type: 'text', codes: [1, 3], letters: 'ab', end: 'notALetter', stop: {character: '!', at: 2}});
  assert.equal(elements['cascade-stop'].hidden, false);
  assert.equal(elements['cascade-stop'].textContent,
               'The text stopped at “\u2068!\u2069” (U+0021), which is no letter: the run read “\u2068ab\u2069” and dropped ' +
               '“\u2068!c\u2069”.');
  await runTo(runs);
  const first = model();
  const [table] = tables();
  runs.start();
  assert.equal(tables().length, 0);
  assert.equal(elements['cascade-stop'].hidden, true);
  elements['cascade-tables'].dispatch('click', {target: body(table).rows[1].cells[1]});
  assert.equal(first.chosen, null, 'the run gone: a click on its table reaches no model');
  assert.equal(model().chosen, null);
});

test('the buttons: offered as the run goes, each copy said at the picture, the result played, the link', async () => {
  const {runs, elements, said, played, asking, model} = setUp();
  const clipboard = [];
  Object.defineProperty(globalThis, 'navigator', {configurable: true,
    value: {clipboard: {writeText: async (text) => clipboard.push(text)}}});
  await runTo(runs, 'pause');
  const disabled = () => ['copy-text', 'copy-result', 'copy-row', 'share', 'use-result'].filter((id) => elements[id].disabled);
  assert.deepEqual(disabled(), ['copy-row', 'share', 'use-result'], 'at the pause: no link, no result to take on');
  runs.read('\n');
  runs.notice({type: 'pass-begins', pass: 'decoding'});
  runs.wait('closing');
  await turns();
  assert.deepEqual(disabled(), ['copy-row']);
  assert.equal(elements['use-result'].textContent, 'Encode the result');
  model().choose(0, 2, null);
  const press = async (id) => {
    elements[id].dispatch('click');
    await turns(2);
    return said.at(-1);
  };
  assert.deepEqual(await press('copy-text'), ['copied', 'ac', 'cascade']);
  assert.deepEqual(await press('copy-result'), ['copied', 'ab', 'cascade']);
  assert.deepEqual(await press('copy-row'), ['copied', '2.\tá 2\te 6', 'cascade']);
  const link = 'https://example.org/page/#mode=3&text=ac&name=r.txt';
  assert.deepEqual(await press('share'), ['shared', link, 'cascade'], 'following the end: no step in the link');
  model().showStep(1);
  assert.deepEqual(await press('share'), ['shared', `${link}&step=1`, 'cascade'], 'the step shown');
  await press('use-result');
  assert.deepEqual([played, asking.asked], [[{mode: 1, text: 'ab', name: 'r.txt'}], []], 'nothing lost: not asked');
  // A report not downloaded: asked first, and refused, nothing is played.
  Object.assign(asking, {losesWork: true, answer: false});
  await press('use-result');
  assert.deepEqual([played.length, asking.asked], [1, [kTexts.en.newRunAsk]]);
  asking.answer = true;
  await press('use-result');
  assert.deepEqual([played.length, asking.asked.length], [2, 2]);
  assert.deepEqual(clipboard, ['ac', 'ab', '2.\tá 2\te 6', link, `${link}&step=1`]);
  globalThis.navigator.clipboard.writeText = async () => {
    throw new Error('refused');
  };
  assert.deepEqual(await press('copy-text'), ['copyRefused', 'ac', 'cascade']);
});

test('which buttons a dialogue offers: the link and the result only from the closing prompt on', () => {
  const d = new Dialogue();
  const passes = [];
  const offered = () => {
    const {use, ...buttons} = offeredActions(d, passes, false);
    return [Object.keys(buttons).filter((name) => buttons[name]).join(' '), use];
  };
  assert.deepEqual(offeredActions(undefined, [], false),
                   {copyText: false, copyResult: false, copyRow: false, share: false, useResult: false, use: 'decode'});
  const steps = [
    [{type: 'mode', mode: 3}, ''],
    [{type: 'text', codes: [1, 3, 4], letters: 'abc', end: 'lineEnd', stop: null}, 'copyText'],
    [{type: 'pass-begins', pass: 'encoding'}, 'copyText copyResult'],
    [{type: 'awaiting', answer: 'pause'}, 'copyText copyResult'],  // Ctrl-C here: no link
    [{type: 'pass-begins', pass: 'decoding'}, 'copyText copyResult'],
    [{type: 'awaiting', answer: 'closing'}, 'copyText copyResult share useResult'],
  ];
  d.named('r.txt');
  for (const [notice, buttons] of steps) {
    d.take(notice);
    if (notice.type === 'pass-begins') passes.push({kind: notice.pass, start: [], steps: []});
    assert.equal(offered()[0], buttons, `${notice.type} ${notice.answer ?? notice.pass ?? ''}`);
  }
  assert.equal(offered()[1], 'encode', 'the last pass decoded');
  assert.deepEqual(shareAnswersOf(d), {mode: 3, text: 'abc', name: 'r.txt'});
  assert.equal(offeredActions(d, passes, true).copyRow, true);
  // A name the link cannot carry (a control character in it): no link.
  d.named('r\u009b.txt');
  assert.equal(shareAnswersOf(d), null);
  assert.equal(shareFragmentOf({run: {dialogue: d}, following: false, shown: 2}), null);
  d.named(null);
  assert.equal(offeredActions(d, passes, false).useResult, false);
});

test('a link\'s step field written over whatever the fragment holds', () => {
  const cases = [
    ['#mode=3&text=abc&name=r.txt', 4, '#mode=3&text=abc&name=r.txt&step=4'],
    ['#mode=3&text=abc&name=r.txt&step=4', 5, '#mode=3&text=abc&name=r.txt&step=5'],
    ['#step=4&mode=1', null, '#mode=1'],
    ['', 2, '#step=2'],
    ['#step=2', null, ''],
    [null, 0, '#step=0'],
  ];
  for (const [hash, shown, written] of cases) assert.equal(withStep(hash, shown), written, `${hash} ${shown}`);
});
