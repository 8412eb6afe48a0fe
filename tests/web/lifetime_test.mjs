// A run's lifetime: whatever is taken through it is released as it ends,
// and nothing taken through it acts after; and the run's own lifetimes: an
// ended run's read is never answered, a replaced run's work never done, a
// listener that throws never reaches the program.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Lifetime } from '../../web/base/lifetime.js';
import { Runs } from '../../web/run/runs.js';
import { Screen } from '../../web/terminal/screen.js';
import { terminalProtocol } from '../../web/run/protocol.js';
import { FakeTerminal, settle } from './fake_terminal.mjs';

const encoder = new TextEncoder();
const decoder = new TextDecoder();
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test('everything taken through a lifetime is released as it ends, and nothing of it acts after', async () => {
  const lifetime = new Lifetime();
  const acted = [];
  const target = new EventTarget();
  lifetime.listen(target, 'ping', () => acted.push('listener'));
  lifetime.timeout(() => acted.push('timeout'), 5);
  lifetime.frame(() => acted.push('frame'));
  lifetime.idle(() => acted.push('idle'));
  const bound = lifetime.bind(() => acted.push('bound'));
  let resolve;
  lifetime.then(new Promise((settle_) => {
    resolve = settle_;
  })).then(() => acted.push('then'));
  let rejectLater;
  lifetime.then(new Promise((_, reject) => {
    rejectLater = reject;
  })).catch(() => acted.push('catch'));
  const released = [];
  lifetime.add(() => released.push('one'));
  const early = lifetime.add(() => released.push('early'));
  early();
  early();  // once only
  const child = lifetime.child();
  child.add(() => released.push('child'));

  target.dispatchEvent(new Event('ping'));
  bound();
  assert.deepEqual(acted, ['listener', 'bound']);
  lifetime.end();
  lifetime.end();  // once only
  assert.equal(lifetime.ended, true);
  assert.equal(child.ended, true);
  assert.deepEqual(released, ['early', 'one', 'child']);
  target.dispatchEvent(new Event('ping'));
  bound();
  resolve();
  rejectLater(new Error('late'));
  await pause(40);
  assert.deepEqual(acted, ['listener', 'bound'], 'nothing acted after the end');
  // Taken after the end: released at once, never called.
  lifetime.add(() => released.push('late'));
  lifetime.timeout(() => acted.push('late timeout'), 1);
  await pause(10);
  assert.deepEqual(released.at(-1), 'late');
  assert.deepEqual(acted, ['listener', 'bound']);
});

test('a release that throws is reported, and the others still go; a child ends alone too', () => {
  const reported = [];
  const lifetime = new Lifetime((error) => reported.push(error.message));
  const released = [];
  lifetime.add(() => released.push(1));
  lifetime.add(() => {
    throw new Error('bad release');
  });
  lifetime.add(() => released.push(3));
  const child = lifetime.child();
  child.end();
  assert.equal(lifetime.ended, false);
  lifetime.end();
  assert.deepEqual(released, [1, 3]);
  assert.deepEqual(reported, ['bad release']);
});

test('a child that ends is let go by its parent; one still going ends with it', () => {
  const parent = new Lifetime();
  const kept = () => parent.disposables.size;
  const before = kept();
  // Each run's program is a child of its lifetime: many of them end while
  // the parent lasts, and none of them may stay held.
  const ended = Array.from({length: 3}, () => parent.child());
  for (const child of ended) child.end();
  assert.equal(kept(), before, 'the ended children are no longer held');
  const going = parent.child();
  const released = [];
  going.add(() => released.push('going'));
  assert.equal(kept(), before + 1);
  parent.end();
  assert.equal(going.ended, true);
  assert.deepEqual(released, ['going']);
  assert.equal(kept(), 0);
});

test('a lifetime\'s object URL is revoked as it ends', () => {
  const made = [];
  const revoked = [];
  const {createObjectURL, revokeObjectURL} = URL;
  URL.createObjectURL = () => {
    made.push(`blob:${made.length}`);
    return made.at(-1);
  };
  URL.revokeObjectURL = (url) => revoked.push(url);
  try {
    const lifetime = new Lifetime();
    assert.equal(lifetime.objectUrl(new Blob(['x'])), 'blob:0');
    assert.deepEqual(revoked, []);
    lifetime.end();
    assert.deepEqual(revoked, ['blob:0']);
  } finally {
    Object.assign(URL, {createObjectURL, revokeObjectURL});
  }
});

function setUp(script, report) {
  const screen = new Screen(new FakeTerminal());
  const runs = new Runs({screen, report, loadProgram: async (terminal) => ({
    main: () => script(terminal),
    readFile: () => new Uint8Array(),
  })});
  return {runs, screen};
}

// A program that reads lines and writes each back after its prompt.
async function prompts(terminal) {
  for (let i = 1; ; ++i) {
    terminal.notice({type: 'awaiting', answer: 'menu'});
    terminal.write(encoder.encode(`prompt ${i}: `));
    const line = await terminal.read(100);
    if (line.length === 0) return 0;
    terminal.write(encoder.encode(`got ${decoder.decode(line)}`));
  }
}

test('a line and Ctrl-C in one piece of input: the run ends there, and the line never reaches the program', async () => {
  for (const [keys, status] of [['abc\r\x03', 130], ['abc\x04\x03', 130], ['abc\r\x1c', 131], ['\r\r\x03', 130]]) {
    const {runs, screen} = setUp(prompts);
    const events = [];
    for (const type of ['waiting', 'running', 'output', 'ended', 'notice']) runs.on(type, () => events.push(type));
    const run = runs.start();
    await settle();
    events.length = 0;
    runs.input(keys);
    await settle();
    await pause(5);
    assert.deepEqual([run.state, run.status, run.live], ['ended', status, false], JSON.stringify(keys));
    assert.deepEqual(events, ['ended'], `${JSON.stringify(keys)}: nothing after the end`);
    assert.ok(!screen.transcript.includes('got') && !screen.transcript.includes('prompt 2'), screen.transcript);
  }
});

test('a stopped run\'s work for the page is let go: its waits never settle, its timers never fire', async () => {
  let answered = false;
  const {runs, screen} = setUp(prompts);
  const first = runs.start();
  await settle();
  first.lifetime.then(screen.shown()).then(() => {
    answered = true;
  });
  let fired = false;
  first.lifetime.timeout(() => {
    fired = true;
  }, 5);
  runs.start();
  await pause(20);
  assert.equal(answered, false);
  assert.equal(fired, false);
  assert.equal(first.lifetime.ended, true);
  assert.equal(first.program.ended, true);
});

test('an ended run keeps its lifetime until the next one starts: its report stays offered', async () => {
  const {runs} = setUp(async () => 0);
  const run = runs.start();
  await settle();
  assert.equal(run.state, 'ended');
  assert.equal(run.program.ended, true, 'the program\'s part is over');
  assert.equal(run.lifetime.ended, false, 'the page\'s part lasts');
  runs.start();
  assert.equal(run.lifetime.ended, true);
});

test('a listener that throws is reported, the others still run, and the program goes on', async () => {
  const reported = [];
  const {runs, screen} = setUp(prompts, (error) => reported.push(error.message));
  const heard = [];
  for (const type of ['waiting', 'running', 'output', 'notice']) {
    runs.on(type, () => {
      throw new Error(`${type} listener`);
    });
    runs.on(type, () => heard.push(type));
  }
  const run = runs.start();
  await settle();
  runs.input('ab\r');
  await settle();
  assert.equal(run.state, 'waiting', 'the run went on to its next read');
  assert.ok(screen.transcript.includes('got ab\r\nprompt 2: '), screen.transcript);
  for (const type of ['waiting', 'running', 'output', 'notice']) {
    assert.ok(heard.includes(type), type);
    assert.ok(reported.includes(`${type} listener`), type);
  }
});

test('the protocol calls each handler apart: one that throws is reported and never throws into the program', async () => {
  const reported = [];
  const throwing = () => {
    throw new Error('handler');
  };
  const terminal = terminalProtocol({read: throwing, write: throwing, writeError: throwing, reportOpened: throwing,
                                     reportClosed: throwing, notice: throwing}, (error) => reported.push(error));
  for (const name of ['write', 'writeError', 'reportOpened', 'reportClosed', 'notice']) {
    assert.doesNotThrow(() => terminal[name](new Uint8Array()), name);
  }
  await assert.rejects(terminal.read(10), /handler/);
  assert.equal(reported.length, 6);
  assert.throws(() => terminalProtocol({read() {}}), /needs write/);
});
