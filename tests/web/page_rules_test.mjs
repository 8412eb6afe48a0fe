// The page's small rules, each a table: which keys the page takes from the
// terminal, when leaving asks first, what the status says, which language
// a visitor gets, what a screen reader is told, where the frame and the
// page scroll, what a change of the fragment does, which report names a
// browser saves under another name.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { pageScrollToShow, scrollToShow } from '../../web/terminal/follow_cursor.js';
import { leavingLosesWork } from '../../web/report/leave_guard.js';
import { linkAction, markSeen } from '../../web/links/navigation.js';
import { openPrompt } from '../../web/terminal/open_prompt.js';
import { savedUnderAnotherName } from '../../web/report/panel.js';
import { statusOf } from '../../web/page/status.js';
import { keyAction } from '../../web/terminal/keys.js';
import { noticeNames } from './notice_names.mjs';
import { formatShareLink, parseShareLink, stepOfFragment } from '../../web/run/share_link.js';
import { chooseLanguage, kTexts } from '../../web/page/texts.js';

const key = (k, modifiers = {}) => ({key: k, ctrlKey: false, metaKey: false, shiftKey: false, altKey: false,
                                     ...modifiers});

test('the keys the page takes from the terminal', () => {
  const CASES = [
    [key('c', {ctrlKey: true}), {hasSelection: true, live: true}, 'copy'],
    [key('C', {ctrlKey: true, shiftKey: true}), {hasSelection: true, live: true}, 'copy'],
    [key('c', {metaKey: true}), {hasSelection: true, live: false}, 'copy'],
    [key('c', {ctrlKey: true}), {hasSelection: false, live: true}, 'terminal'],  // the interrupt
    [key('c', {ctrlKey: true, altKey: true}), {hasSelection: true, live: true}, 'terminal'],
    [key('c'), {hasSelection: true, live: true}, 'terminal'],
    [key('v', {ctrlKey: true}), {hasSelection: false, live: true}, 'paste'],
    [key('V', {ctrlKey: true, shiftKey: true}), {hasSelection: false, live: true}, 'paste'],
    [key('v', {metaKey: true}), {hasSelection: false, live: true}, 'paste'],
    [key('v'), {hasSelection: false, live: true}, 'terminal'],
    [key('Tab'), {hasSelection: false, live: true}, 'terminal'],
    [key('Tab', {shiftKey: true}), {hasSelection: false, live: true}, 'leave'],
    [key('Tab'), {hasSelection: false, live: false}, 'leave'],
    [key('d', {ctrlKey: true}), {hasSelection: true, live: true}, 'terminal'],
    [key('Enter'), {hasSelection: true, live: true}, 'terminal'],
  ];
  for (const [event, state, action] of CASES) {
    assert.equal(keyAction(event, state), action, `${JSON.stringify(event)} ${JSON.stringify(state)}`);
  }
});

test('leaving asks first only mid-run or with a closed report not downloaded', () => {
  const run = (live, linesRead, reachedClosing = false) => ({live, linesRead, dialogue: {reachedClosing}});
  const CASES = [
    [run(true, 3, true), false, false],  // at the closing prompt, the report downloaded
    [run(true, 3, true), true, true],
    [null, false, false],
    [run(true, 0), false, false],  // at the first prompt, nothing answered
    [run(true, 1), false, true],
    [run(false, 4), false, false],
    [run(false, 4), true, true],
    [null, true, true],
  ];
  for (const [current, unsaved, asks] of CASES) {
    assert.equal(leavingLosesWork(current, unsaved), asks, JSON.stringify([current, unsaved]));
  }
});

test('what the status says, in both languages, of the answer the program\'s notice names', () => {
  const run = (fields, awaiting = null) => ({state: 'ended', status: null, signal: 0, failure: null,
                                             dialogue: {awaiting}, ...fields});
  const CASES = [
    [null, null, '', 'Loading the program…', 'A program betöltése…', false],
    [run({state: 'loading'}), null, '', 'Loading the program…', 'A program betöltése…', false],
    [run({state: 'waiting'}, 'name'), 'name', '', 'Waiting for the report file\'s name', 'A jelentésfájl nevére vár', false],
    [run({state: 'waiting'}, 'menu'), 'menu', '', 'Waiting for the menu choice: 1, 2 or 3', 'A menüpontra vár: 1, 2 vagy 3', false],
    [run({state: 'waiting'}, 'text'), 'text', '', 'Waiting for the text', 'A szövegre vár', false],
    [run({state: 'waiting'}, 'pause'), 'pause', '', 'Paused between encoding and decoding: waiting for Enter',
     'Szünet a kódolás és a dekódolás között: Enterre vár', false],
    [run({state: 'waiting'}, 'closing'), 'closing', '', 'Done: waiting for Enter to end the run', 'Kész: Enterre vár, hogy befejezze a futást', false],
    [run({state: 'waiting'}), 'other', '', 'Waiting for input', 'Bemenetre vár', false],
    [run({state: 'running'}), null, '', 'Running', 'Fut', false],
    [run({status: 0}), null, '', 'The run ended with status 0', 'A futás véget ért, állapota 0', false],
    [run({status: 1}), null, ' bad \n', 'The run failed with status 1: bad',
     'A futás hibával ért véget, állapota 1: bad', true],
    [run({status: 130, signal: 2}), null, '', 'Interrupted (Ctrl-C): status 130', 'Megszakítva (Ctrl-C), állapota 130',
     true],
    [run({status: 131, signal: 3}), null, '', 'Interrupted (Ctrl-\\): status 131',
     'Megszakítva (Ctrl-\\), állapota 131', true],
    [run({failure: 'Error: x'}), null, '', 'The program could not be loaded: Error: x',
     'A programot nem sikerült betölteni: Error: x', true],
  ];
  // Every answer the protocol names has its own words, in both languages.
  for (const answer of noticeNames('Answer')) {
    assert.ok(CASES.some(([, prompt]) => prompt === answer), answer);
    for (const language of ['en', 'hu']) assert.notEqual(kTexts[language].waiting[answer], undefined, answer);
  }
  for (const [current, , errors, en, hu, failed] of CASES) {
    assert.deepEqual(statusOf(kTexts.en, current, errors), {text: en, failed});
    assert.deepEqual(statusOf(kTexts.hu, current, errors), {text: hu, failed});
  }
});

test('the language: the one chosen, else the browser\'s first that the page has, else English', () => {
  const CASES = [
    [null, ['hu-HU', 'en'], 'hu'],
    [null, ['hu'], 'hu'],
    [null, ['en-US', 'hu'], 'en'],
    [null, ['de-DE', 'hu'], 'hu'],
    [null, ['de-DE', 'fr'], 'en'],
    [null, [], 'en'],
    [null, undefined, 'en'],
    ['en', ['hu-HU'], 'en'],
    ['hu', ['en-US'], 'hu'],
    ['xx', ['hu'], 'hu'],  // nothing the page has was stored
  ];
  for (const [stored, preferred, language] of CASES) {
    assert.equal(chooseLanguage(stored, preferred), language, JSON.stringify([stored, preferred]));
  }
});

test('both languages have every text, of the same kind', () => {
  const shape = (texts) => Object.fromEntries(Object.entries(texts).map(([k, v]) => [k, typeof v === 'object' &&
    !Array.isArray(v) ? Object.keys(v).sort() : Array.isArray(v) ? v.length : typeof v]));
  assert.deepEqual(shape(kTexts.hu), shape(kTexts.en));
  assert.notEqual(kTexts.hu.again, kTexts.en.again);
});

test('a screen reader is told the paragraph of the open prompt', () => {
  const menu = ' Nyomja meg a kívánt menü sorszámát:\r\r\n 1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás: ';
  const CASES = [
    [' banner\r\r\n\r\r\n' + menu, 'Nyomja meg a kívánt menü sorszámát:\n1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás:'],
    [' A szöveg\r\r\n Kérem\r\r\n\r\r\n', 'A szöveg\nKérem'],  // asked below an empty line
    ['one\r\n\r\n\r\n', 'one'],
    ['', ''],
  ];
  for (const [shown, told] of CASES) assert.equal(openPrompt(shown), told, JSON.stringify(shown));
});

test('the frame scrolls only when the cursor leaves it, to a margin inside the edge it left by', () => {
  const CASES = [
    [{left: 100, right: 108, scroll: 0, width: 300, margin: 40}, 0],
    [{left: 292, right: 300, scroll: 0, width: 300, margin: 40}, 0],  // the last cell shown
    [{left: 300, right: 308, scroll: 0, width: 300, margin: 40}, 48],
    [{left: 600, right: 608, scroll: 0, width: 300, margin: 40}, 348],
    [{left: 50, right: 58, scroll: 100, width: 300, margin: 40}, 10],
    [{left: 10, right: 18, scroll: 100, width: 300, margin: 40}, 0],
    [{left: 100, right: 108, scroll: 100, width: 300, margin: 40}, 100],  // the first cell shown
  ];
  for (const [view, scroll] of CASES) assert.equal(scrollToShow(view), scroll, JSON.stringify(view));
});

test('a change of fragment plays only a share link newly opened, asking first where that loses work', () => {
  const play = {answers: {mode: 1, text: 'a', name: 'n'}};
  const refused = {refused: 'mode'};
  const CASES = [
    [null, false, false, 'none'],  // an anchor of the page (#report)
    [null, false, true, 'none'],
    [play, false, false, 'play'],
    [play, false, true, 'ask'],  // mid-run, or a closed report not downloaded
    [play, true, false, 'none'],  // Back or Forward to an entry seen before
    [play, true, true, 'none'],
    [refused, false, true, 'refuse'],
    [refused, true, false, 'none'],
  ];
  for (const [link, seen, losesWork, action] of CASES) {
    assert.equal(linkAction({link, seen, losesWork}), action, JSON.stringify([link, seen, losesWork]));
  }
});

test('a history entry is marked seen once, keeping its state', () => {
  const history = {
    state: null,
    replaceState(state) {
      this.state = state;
      this.replaced = (this.replaced ?? 0) + 1;
    },
  };
  assert.equal(markSeen(history), false, 'a new entry');
  assert.equal(markSeen(history), true, 'the same entry again: Back or Forward');
  assert.equal(history.replaced, 1);
  history.state = {other: 1};
  assert.equal(markSeen(history), false);
  assert.deepEqual(history.state, {other: 1, trivelandoramSeen: true});
  history.state = 'a string';
  assert.equal(markSeen(history), false);
  assert.deepEqual(history.state, {trivelandoramSeen: true});
});

test('the page scrolls only when the cursor\'s line leaves the view, to a margin inside the edge it left by', () => {
  const view = {viewTop: 0, viewHeight: 800, margin: 34};
  const CASES = [
    [{top: 100, bottom: 117}, 0],
    [{top: 783, bottom: 800}, 0],  // the last line shown
    [{top: 0, bottom: 17}, 0],  // the first
    [{top: 784, bottom: 801}, 35],
    [{top: 1200, bottom: 1217}, 451],
    [{top: -17, bottom: 0}, -51],
    [{top: -400, bottom: -383}, -434],
    [{top: 900, bottom: 917, viewTop: 300, viewHeight: 400}, 251],  // a phone's keyboard up: the visual viewport
    [{top: 900, bottom: 917, viewHeight: 10}, 900],  // a view shorter than the margin: the line at its top
  ];
  for (const [line, by] of CASES) assert.equal(pageScrollToShow({...view, ...line}), by, JSON.stringify(line));
});

test('the report names a browser saves under another name', () => {
  const CASES = [
    ['r.txt', false], ['jelentés.txt', false], ['a b.txt', false], ['r', false], ['r.tar.gz', false],
    ['.r', true], ['r.', true], [' r.txt', true], ['r.txt ', true], ['   ', true], ['', true],
    ['\u200fr.txt', true], ['r\u202e.txt', true], ['r\u200b.txt', true], ['r\u0001.txt', true], ['r\u0085.txt', true],
    ['a/b.txt', true], ['a\\b.txt', true], ['a:b', true], ['a*b', true], ['a?b', true], ['a"b', true], ['a<b>', true],
    ['a|b', true], ['r\u2028.txt', true],
  ];
  for (const [name, renamed] of CASES) assert.equal(savedUnderAnotherName(name), renamed, JSON.stringify(name));
});

test('a link of a run at a step is one format: its answers and its step read back', () => {
  const CASES = [
    [{mode: 3, text: 'abc', name: 'r.txt'}, 4, '#mode=3&text=abc&name=r.txt&step=4'],
    [{mode: 1, text: 'a b&c', name: 'x=y.txt'}, 0, '#mode=1&text=a%20b%26c&name=x%3Dy.txt&step=0'],
    [{mode: 2, text: '', name: 'r'}, null, '#mode=2&text=&name=r'],
  ];
  for (const [answers, step, link] of CASES) {
    assert.equal(formatShareLink(answers, step), link);
    assert.deepEqual(parseShareLink(link), {answers});
    assert.equal(stepOfFragment(link), step);
  }
});
