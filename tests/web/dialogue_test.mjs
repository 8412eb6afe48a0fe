// What the page learns of a run from the program's notices alone: the
// dialogue's state, the status and the replay, each fed notices
// (run/protocol.js) and never a word of the program's text (the
// picture's part is picture_test.mjs's).

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Dialogue, textOf } from '../../web/run/dialogue.js';
import { Replay, kLongest, keyDelay, keysFor } from '../../web/run/replay.js';
import { Lifetime } from '../../web/base/lifetime.js';
import { noticeNames } from './notice_names.mjs';
import { Runs } from '../../web/run/runs.js';
import { Screen } from '../../web/terminal/screen.js';
import { statusOf } from '../../web/page/status.js';
import { kTexts } from '../../web/page/texts.js';
import { FakeTerminal, settle } from './fake_terminal.mjs';

const encoder = new TextEncoder();
const decoder = new TextDecoder();
const kCodes = new Map([['_', 0], [' ', 0], ['a', 1], ['b', 3], ['c', 4], ['z', 30]]);

// A text notice as the program sends it for `typed` (letters of kCodes only).
function textNotice(typed) {
  const codes = [];
  let end = 'lineEnd';
  let stop = null;
  const characters = Array.from(typed.replace(/\n$/, ''));
  for (const [at, ch] of characters.entries()) {
    if (!kCodes.has(ch) || codes.length === 200) {
      end = kCodes.has(ch) ? 'full' : 'notALetter';
      stop = {character: ch, at};
      break;
    }
    codes.push(kCodes.get(ch));
  }
  const letters = codes.map((code) => [...kCodes].find(([, c]) => c === code)[0]).join('');
  return {type: 'text', codes, letters, end, stop};
}

// A program that writes nothing at all and tells its state in notices only,
// as the program's dialogue does (run/run_flow.cc); `reads` gets each line.
function noticesOnly(reads) {
  return async (terminal, files) => {
    const tell = (notice) => terminal.notice(notice);
    const read = async (answer) => {
      tell({type: 'awaiting', answer});
      const line = decoder.decode(await terminal.read(4096));
      reads.push(line);
      return line;
    };
    const mode = Number((await read('menu'))[0]);
    tell({type: 'mode', mode});
    tell(textNotice(await read('text')));
    const name = (await read('name')).replace(/\n$/, '');
    files.set(name, 'report');
    terminal.reportOpened(encoder.encode(name));
    const passes = {1: ['encoding'], 2: ['decoding'], 3: ['encoding', 'decoding']}[mode];
    for (const [i, pass] of passes.entries()) {
      if (i > 0) await read('pause');
      tell({type: 'pass-begins', pass});
      tell({type: 'pass-ends', pass});
    }
    terminal.reportClosed();
    await read('closing');
    tell({type: 'ended', how: 'completed'});
    return 0;
  };
}

function setUp(script) {
  const screen = new Screen(new FakeTerminal());
  const files = new Map();
  const runs = new Runs({screen, loadProgram: async (terminal) => ({
    main: () => script(terminal, files),
    readFile: (name) => encoder.encode(files.get(name)),
  })});
  return {runs, screen};
}

test('the dialogue\'s state from each notice: the answer asked, the mode, the text, the answers that play it again', () => {
  const d = new Dialogue();
  const steps = [
    [{type: 'awaiting', answer: 'menu'}, {awaiting: 'menu', mode: null, reachedClosing: false}],
    ['read', '3\n'],  // no part of the text
    [{type: 'mode', mode: 3}, {awaiting: 'menu', mode: 3}],
    [{type: 'awaiting', answer: 'text'}, {awaiting: 'text'}],
    ['read', 'ab', 'read', 'c\n'],  // a line given in two reads
    [textNotice('abc\n'), {text: {codes: [1, 3, 4], letters: 'abc', end: 'lineEnd', line: 'abc', stop: null}}],
    ['read', 'r.txt\n'],
    [{type: 'awaiting', answer: 'name'}, {awaiting: 'name', answers: null}],
    ['named', 'r.txt'],
    [{type: 'pass-begins', pass: 'encoding'}, {awaiting: 'name', answers: null}],
    [{type: 'pass-ends', pass: 'encoding', heading: 5, steps: [6, 7, 8]}, {answers: null}],
    [{type: 'awaiting', answer: 'pause'}, {awaiting: 'pause', answers: null}],
    [{type: 'pass-begins', pass: 'decoding'}, {awaiting: 'pause', answers: null}],
    [{type: 'awaiting', answer: 'closing'}, {awaiting: 'closing', reachedClosing: true,
                                             answers: {mode: 3, text: 'abc', name: 'r.txt'}}],
    [{type: 'ended', how: 'completed'}, {awaiting: 'closing'}],
  ];
  for (const step of steps) {
    if (step[0] === 'read') {
      for (let i = 0; i < step.length; i += 2) d.read(encoder.encode(step[i + 1]));
      continue;
    }
    if (step[0] === 'named') {
      d.named(step[1]);
      continue;
    }
    const [notice, expected] = step;
    assert.equal(d.take(notice), notice);
    for (const [key, value] of Object.entries(expected)) assert.deepEqual(d[key], value, `${notice.type}: ${key}`);
  }
  // A run that failed before its closing prompt has no answers to share.
  const failed = new Dialogue();
  for (const notice of [{type: 'awaiting', answer: 'menu'}, {type: 'mode', mode: 1},
                        {type: 'awaiting', answer: 'text'}, textNotice('a\n'), {type: 'awaiting', answer: 'name'},
                        {type: 'ended', how: 'failed'}]) {
    failed.take(notice);
  }
  failed.named('x');
  assert.equal(failed.answers, null);
});

test('where the text stopped, from the notice\'s stop and the line typed', () => {
  // [typed, the notice's end, codes and stop, what textOf() makes of them]
  const cases = [
    ['abc\n', {end: 'lineEnd', codes: [1, 3, 4], stop: null}, {line: 'abc', stop: null}],
    ['a_ b', {end: 'inputEnded', codes: [1, 0, 0, 3], stop: null}, {line: 'a_ b', stop: null}],
    ['abí!c\n', {end: 'notALetter', codes: [1, 3], stop: {character: 'í', at: 2}},
     {line: 'abí!c', stop: {why: 'notALetter', character: 'í', at: 2, kept: 'ab', dropped: 'í!c'}}],
    ['😀x\n', {end: 'notALetter', codes: [], stop: {character: '😀', at: 0}},
     {line: '😀x', stop: {why: 'notALetter', character: '😀', at: 0, kept: '', dropped: '😀x'}}],
    ['a\x1b[Db\n', {end: 'notALetter', codes: [1], stop: {character: '\x1b', at: 1}},
     {line: 'a\x1b[Db', stop: {why: 'notALetter', character: '\x1b', at: 1, kept: 'a', dropped: '\x1b[Db'}}],
    [`${'z'.repeat(203)}\n`, {end: 'full', codes: Array(200).fill(30), stop: {character: 'z', at: 200}},
     {line: 'z'.repeat(203), stop: {why: 'full', character: 'z', at: 200, kept: 'z'.repeat(200), dropped: 'zzz'}}],
  ];
  for (const [typed, notice, expected] of cases) {
    const text = textOf({...notice, letters: 'as told'}, encoder.encode(typed));
    assert.deepEqual(text, {codes: notice.codes, letters: 'as told', end: notice.end, ...expected}, JSON.stringify(typed));
  }
  // The stand-in notice above tells the same stop as these cases.
  assert.deepEqual(textNotice('abí!c\n').stop, {character: 'í', at: 2});
});

test('the status names the answer the notice asked for, on a screen with none of the program\'s text', async () => {
  const reads = [];
  const {runs, screen} = setUp(noticesOnly(reads));
  const run = runs.start();
  const said = () => statusOf(kTexts.en, run, '').text;
  const expected = [['menu', '3\r'], ['text', 'abc\r'], ['name', 'r.txt\r'], ['pause', '\r'], ['closing', '\r']];
  for (const [answer, keys] of expected) {
    await settle();
    assert.equal(run.state, 'waiting');
    assert.equal(said(), kTexts.en.waiting[answer], answer);
    runs.input(keys);
  }
  await settle();
  assert.equal(said(), kTexts.en.succeeded);
  assert.deepEqual(reads, ['3\n', 'abc\n', 'r.txt\n', '\n', '\n']);
  assert.equal(screen.transcript, '3\r\nabc\r\nr.txt\r\n\r\n\r\n', 'the echo alone');
});

test('a replay types each answer when a notice asks for it, at the page\'s pace', async () => {
  const reads = [];
  const {runs} = setUp(noticesOnly(reads));
  const replay = new Replay(runs);
  const started = performance.now();
  const run = replay.play({mode: 3, text: 'a_b', name: 'my r.txt'});
  while (run.live) await new Promise((resolve) => setTimeout(resolve, 10));
  const took = performance.now() - started;
  assert.equal(run.status, 0);
  assert.deepEqual(reads, ['3\n', 'a_b\n', 'my r.txt\n', '\n', '\n']);
  assert.equal(replay.active, false);
  // 2 + 4 + 9 + 1 + 1 keys, 25 ms apart: well within a second.
  assert.ok(took < 1000, `took ${took} ms`);
  assert.ok(took >= 17 * 25 - 20, `took ${took} ms`);
});

test('a key every 25 ms, a long answer faster: a short link plays in about a second, a long one in a second and a half', () => {
  const cases = [[2, 25], [10, 25], [60, 25], [61, 1500 / 61], [201, 1500 / 201]];
  for (const [count, delay] of cases) assert.equal(keyDelay(count), delay, String(count));
  const typing = ({mode, text, name}) => [`${mode}`, text, name, '', ''].reduce((sum, answer) => {
    const keys = Array.from(answer).length + 1;
    return sum + keys * keyDelay(keys);
  }, 0);
  assert.ok(typing({mode: 3, text: 'abc', name: 'abc.txt'}) <= 1000);
  assert.ok(typing({mode: 3, text: 'z'.repeat(200), name: 'n'.repeat(50)}) <= 2 * kLongest + 200);
});

// Runs as far as the replay uses them: each 'waiting' told by the test, the
// keys typed noted.
function fakeRuns() {
  const waiting = [];
  const typed = [];
  let run = null;
  return {
    typed,
    on: (type, listener) => type === 'waiting' && waiting.push(listener),
    start() {
      run?.lifetime.end();
      const lifetime = new Lifetime();
      run = {lifetime, program: lifetime.child()};
      return run;
    },
    input: (keys) => typed.push(keys),
    ask: (answer) => waiting.forEach((listener) => listener({run, answer})),
  };
}

test('a replay answers each kind of read it is asked for, once: a read asked for again is the visitor\'s', async () => {
  const answers = {mode: 3, text: 'ab', name: 'r.txt'};
  // [reads asked for, in order; the answer typed at each (null: none), whether it still plays]
  const CASES = [
    [['menu', 'text', 'name', 'pause', 'closing'], ['3', 'ab', 'r.txt', '', ''], false],
    [['menu', 'text', 'name', 'closing'], ['3', 'ab', 'r.txt', ''], false],  // no pause: none typed
    [['text', 'menu'], ['ab', '3'], true],  // by the kind asked, not by an order
    [['menu', 'menu', 'text'], ['3', null, null], false],  // the menu again (a number out of range)
    [['menu', 'text', 'name', 'name', 'closing'], ['3', 'ab', 'r.txt', null, null], false],  // the name after an empty line
    [['menu', null, 'text'], ['3', null, null], false],  // a read of no kind the replay knows
  ];
  // Every kind the program names has its answer.
  for (const kind of noticeNames('Answer')) assert.notEqual(keysFor(answers, kind), null, kind);
  for (const [asked, expected, active] of CASES) {
    const runs = fakeRuns();
    const replay = new Replay(runs);
    replay.play(answers);
    const typed = [];
    for (const kind of asked) {
      const before = runs.typed.length;
      runs.ask(kind);
      await new Promise((resolve) => setTimeout(resolve, 200));
      typed.push(runs.typed.length === before ? null : runs.typed.slice(before).join(''));
    }
    assert.deepEqual(typed, expected.map((answer) => (answer === null ? null : `${answer}\r`)), asked.join(' '));
    assert.equal(replay.active, active, asked.join(' '));
  }
});

test('a replay\'s typing ends with its run: a run started meanwhile gets none of its keys', async () => {
  // Replaced while it loads, at its first prompt, and while it types the text.
  for (const after of [null, 0, 120]) {
    const reads = [];
    const {runs} = setUp(noticesOnly(reads));
    const replay = new Replay(runs);
    replay.play({mode: 1, text: 'abcabcabc', name: 'r.txt'});
    if (after !== null) await new Promise((resolve) => setTimeout(resolve, after));
    const second = runs.start();
    await new Promise((resolve) => setTimeout(resolve, 400));
    assert.equal(second.state, 'waiting', `after ${after} ms`);
    assert.equal(second.linesRead, 0, `after ${after} ms: no key of the replay reached the new run`);
    assert.equal(replay.active, false);
  }
});
