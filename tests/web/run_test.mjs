// The run's lifecycle with a scripted program in place of the WebAssembly:
// one run at a time, start and stop, and the events the page follows.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Runs } from '../../web/run/runs.js';
import { Screen } from '../../web/terminal/screen.js';
import { FakeTerminal, settle } from './fake_terminal.mjs';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// A program as loadProgram() gives one: `script(terminal, files)` is its
// main, `files` its file system. `loaded` (a Promise) holds the load back.
function programOf(script, {loaded = Promise.resolve(), files = new Map()} = {}) {
  const loads = [];
  const loadProgram = async (terminal) => {
    loads.push(terminal);
    await loaded;
    return {
      main: () => script(terminal, files),
      readFile: (name) => {
        if (!files.has(name)) throw new Error(`no file ${name}`);
        return encoder.encode(files.get(name));
      },
    };
  };
  return {loadProgram, loads};
}

// A dialogue: a prompt, a line read, the line written back; status 0.
async function echoOnce(terminal) {
  terminal.write(encoder.encode('prompt: '));
  const line = await terminal.read(100);
  terminal.write(encoder.encode(`got ${decoder.decode(line)}`));
  return 0;
}

function recorded(runs) {
  const events = [];
  for (const type of ['started', 'output', 'waiting', 'running', 'report-opened', 'report-closed', 'ended']) {
    runs.on(type, ({run, ...detail}) => events.push({type, run: run.number, ...detail}));
  }
  return events;
}

function setUp(script, options) {
  const program = programOf(script, options);
  const screen = new Screen(new FakeTerminal());
  const runs = new Runs({screen, loadProgram: program.loadProgram});
  return {runs, screen, program, events: recorded(runs)};
}

test('a run goes from loading to waiting, running and ended, with its events in order', async () => {
  const {runs, screen, events} = setUp(echoOnce);
  const run = runs.start();
  assert.equal(run.state, 'loading');
  await settle();
  assert.equal(run.state, 'waiting');
  runs.input('ab\r');
  await settle();
  assert.equal(run.state, 'ended');
  assert.equal(run.status, 0);
  assert.equal(screen.transcript, 'prompt: ab\r\ngot ab\r\n');
  assert.deepEqual(events.map((event) => event.type),
                   ['started', 'output', 'waiting', 'running', 'output', 'ended']);
  assert.deepEqual(events.find((event) => event.type === 'waiting').line, 'prompt: ');
  assert.deepEqual([...events.find((event) => event.type === 'running').bytes], [...encoder.encode('ab\n')]);
  assert.deepEqual(events.at(-1), {type: 'ended', run: 1, status: 0, signal: 0, failure: null, stopped: false});
  assert.equal(run.linesRead, 1);
});

test('a line\'s echo and what the program writes on it reach the terminal as one write, at its next read', async () => {
  const terminal = new FakeTerminal();
  const writes = terminal.writes;
  const program = programOf(async (t) => {
    t.write(encoder.encode('prompt: '));
    await t.read(100);
    t.write(encoder.encode('one '));
    await Promise.resolve();  // the program may yield on the way
    t.write(encoder.encode('two\n'));
    await t.read(100);
    t.write(encoder.encode('bye'));
    return 0;
  });
  const runs = new Runs({screen: new Screen(terminal), loadProgram: program.loadProgram});
  runs.start();
  await settle();
  writes.length = 0;
  runs.input('a');
  await settle();
  runs.input('\r');
  await settle();
  assert.deepEqual(writes, ['a', '\r\none two\r\n']);
  runs.input('\r');
  await settle();
  assert.deepEqual(writes.slice(2), ['\r\nbye'], 'and at the run\'s end');
});

test('a start while the program loads stops the loading run: it never runs', async () => {
  let release;
  const loaded = new Promise((resolve) => {
    release = resolve;
  });
  const {runs, screen, events, program} = setUp(echoOnce, {loaded});
  const first = runs.start();
  const second = runs.start();
  const third = runs.start();
  assert.deepEqual([first.state, first.stopped, second.state, second.stopped], ['ended', true, 'ended', true]);
  release();
  await settle();
  assert.equal(program.loads.length, 3);
  assert.equal(runs.current, third);
  assert.equal(third.state, 'waiting');
  assert.equal(screen.transcript, 'prompt: ', 'one prompt: the stopped runs wrote nothing');
  assert.deepEqual(events.filter((event) => event.type === 'ended').map((event) => [event.run, event.stopped]),
                   [[1, true], [2, true]]);
  assert.equal(events.filter((event) => event.type === 'waiting').length, 1);
});

test('a start while a run waits: the old read is never answered and its writes are dropped', async () => {
  const terminals = [];
  let oldAnswered = false;
  const {runs, screen, events} = setUp(async (terminal) => {
    terminals.push(terminal);
    terminal.write(encoder.encode(`run ${terminals.length}: `));
    await terminal.read(100);
    if (terminals.length === 1) oldAnswered = true;
    return 0;
  });
  const first = runs.start();
  await settle();
  const second = runs.start();
  await settle();
  assert.equal(first.state, 'ended');
  assert.equal(first.status, null);
  terminals[0].write(encoder.encode('stale'));
  terminals[0].writeError(encoder.encode('stale'));
  terminals[0].reportOpened(encoder.encode('stale.txt'));
  let staleRead = false;
  terminals[0].read(10).then(() => {
    staleRead = true;
  });
  runs.input('x\r');
  await settle();
  assert.equal(oldAnswered, false);
  assert.equal(staleRead, false);
  assert.equal(second.status, 0);
  assert.equal(screen.transcript, 'run 2: x\r\n', 'the screen of the second run alone');
  assert.ok(!events.some((event) => event.type === 'report-opened'));
});

test('stop() ends the run where it is, without a status, and takes no more keys', async () => {
  const {runs, screen, events} = setUp(echoOnce);
  const run = runs.start();
  await settle();
  runs.stop();
  runs.input('ab\r');
  await settle();
  assert.deepEqual([run.state, run.status, run.stopped], ['ended', null, true]);
  assert.equal(screen.transcript, 'prompt: ');
  assert.equal(events.filter((event) => event.type === 'ended').length, 1);
  runs.stop();  // once ended, nothing more
  assert.equal(events.filter((event) => event.type === 'ended').length, 1);
});

// A program that writes a report and waits at a closing prompt.
async function withReport(terminal, files) {
  await terminal.read(100);  // the name
  files.set('r.txt', 'head');
  terminal.reportOpened(encoder.encode('r.txt'));
  files.set('r.txt', 'head and tail');
  terminal.reportClosed();
  terminal.write(encoder.encode('closing'));
  await terminal.read(100);
  return 0;
}

test('the report is announced when created, and offered whole once closed', async () => {
  const {runs, events} = setUp(withReport);
  runs.start();
  await settle();
  runs.input('r.txt\r');
  await settle();
  const offered = events.filter((event) => event.type.startsWith('report'));
  assert.deepEqual(offered.map(({type, name, complete}) => [type, name, complete]),
                   [['report-opened', 'r.txt', undefined], ['report-closed', 'r.txt', true]]);
  assert.equal(decoder.decode(offered[1].bytes), 'head and tail');
  const order = events.map((event) => event.type);
  assert.ok(order.lastIndexOf('report-closed') < order.lastIndexOf('waiting'), 'closed before the closing prompt');
  runs.input('\r');
  await settle();
  assert.equal(events.filter((event) => event.type === 'report-closed').length, 1, 'offered once');
});

test('Ctrl-C ends the run with 130 and offers a report left open as incomplete', async () => {
  const {runs, events} = setUp(async (terminal, files) => {
    files.set('r.txt', 'so far');
    terminal.reportOpened(encoder.encode('r.txt'));
    await terminal.read(100);
    return 0;
  });
  const run = runs.start();
  await settle();
  runs.input('\x03');
  assert.deepEqual([run.state, run.status, run.signal], ['ended', 130, 2]);
  const closed = events.find((event) => event.type === 'report-closed');
  assert.equal(closed.complete, false);
  assert.equal(decoder.decode(closed.bytes), 'so far');
  assert.deepEqual(events.at(-1), {type: 'ended', run: 1, status: 130, signal: 2, failure: null, stopped: false});
});

test('a stopped run offers no report; a report that cannot be read back is offered without bytes', async () => {
  const stopped = setUp(async (terminal, files) => {
    files.set('r.txt', 'so far');
    terminal.reportOpened(encoder.encode('r.txt'));
    await terminal.read(100);
  });
  stopped.runs.start();
  await settle();
  stopped.runs.stop();
  assert.ok(!stopped.events.some((event) => event.type === 'report-closed'));

  const unreadable = setUp(async (terminal) => {
    terminal.reportOpened(encoder.encode('gone.txt'));
    terminal.reportClosed();
    return 0;
  });
  unreadable.runs.start();
  await settle();
  const closed = unreadable.events.find((event) => event.type === 'report-closed');
  assert.deepEqual([closed.name, closed.bytes, closed.complete], ['gone.txt', null, true]);
});

test('a program that cannot be loaded ends the run with the failure, and no status', async () => {
  const screen = new Screen(new FakeTerminal());
  const runs = new Runs({screen, loadProgram: async () => {
    throw new Error('no network');
  }});
  const events = recorded(runs);
  const run = runs.start();
  await settle();
  assert.deepEqual([run.state, run.status, run.failure], ['ended', null, 'Error: no network']);
  assert.deepEqual(events.map((event) => event.type), ['started', 'ended']);
});

test('a program that throws ends with status 1 and its error on the screen, marked', async () => {
  const terminal = new FakeTerminal();
  const screen = new Screen(terminal);
  const runs = new Runs({screen, loadProgram: async () => ({
    main: async () => {
      throw new Error('abort');
    },
    readFile: () => null,
  })});
  const run = runs.start();
  await settle();
  assert.equal(run.status, 1);
  assert.equal(screen.transcript, '\r\nError: abort\r\n');
  assert.ok(terminal.written.includes('\x1b[31m\r\nError: abort\r\n\x1b[0m'));
});

test('standard error goes to the screen marked, and to the output event as an error', async () => {
  const terminal = new FakeTerminal();
  const {runs, events} = (() => {
    const program = programOf(async (t) => {
      t.write(encoder.encode('out '));
      t.writeError(encoder.encode('bad\n'));
      return 1;
    });
    const made = new Runs({screen: new Screen(terminal), loadProgram: program.loadProgram});
    return {runs: made, events: recorded(made)};
  })();
  runs.start();
  await settle();
  assert.deepEqual(events.filter((event) => event.type === 'output').map(({text, error}) => [text, error]),
                   [['out ', false], ['bad\n', true]]);
  assert.ok(terminal.written.endsWith('out \x1b[31mbad\r\n\x1b[0m'));
});

test('a character split across two writes is decoded whole', async () => {
  const {runs, screen} = setUp(async (terminal) => {
    const bytes = encoder.encode('é');
    terminal.write(bytes.subarray(0, 1));
    terminal.write(bytes.subarray(1));
    return 0;
  });
  runs.start();
  await settle();
  assert.equal(screen.transcript, 'é');
});
