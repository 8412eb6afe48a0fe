// The run of the program on the terminal: one at a time, with an explicit
// lifecycle, and events for whatever else on the page follows it.
//
//   const runs = new Runs({screen, loadProgram});
//   runs.on('output', ({run, text, error}) => ...);
//   runs.start();  // stops the run on the screen, if any, and starts one
//   runs.input(data);  // keys typed, to the current run's line discipline
//   runs.stop();  // the current run is stopped where it is
//
// A run's state: 'loading' (the program is fetched and instantiated),
// 'waiting' (it waits in a read), 'running', 'ended'. What the dialogue has
// shown so far is `run.dialogue` (dialogue.js), from the program's notices.
//
// Each run has two lifetimes (lifetime.js). `run.program` lasts until the
// run ends: the program's reads, writes and notices act only while it
// lasts, so that an ended run's read is never answered and its writes are
// dropped. `run.lifetime` lasts while the run is the page's: until it is
// stopped or the next run starts. Whatever the page starts for a run (a
// timer, a frame, an object URL, work on the second instance, a wait on the
// screen) it takes through `run.lifetime`, and it is released with it.
//
// Events, each with `run` (the Run it concerns; only the current run has any):
//   started        a run has begun, on a screen reset for it
//   output         {text, error}: console output (error: standard error), as
//                  written to the screen
//   notice         {notice}: the program's notice (protocol.js),
//                  taken into run.dialogue
//   waiting        {answer, line}: the program waits in a read, for `answer`
//                  (run.dialogue.awaiting); `line` is the screen's line the
//                  cursor stands on
//   running        {bytes}: a read has been answered with these bytes
//   report-opened  {name}: the program has created its report file
//   report-closed  {name, bytes, complete}: its report, closed (complete), or
//                  left open by a run that has ended (bytes as far as
//                  written); bytes null if it could not be read back
//   ended          {status, signal, failure, stopped}: the run is over: its
//                  exit status (128 + signal after Ctrl-C or Ctrl-\), or
//                  `failure` (status null) if the program could not be
//                  loaded, or `stopped` (status null) if stop() or start()
//                  ended it
//
// A listener is called apart from the others: one that throws is reported
// on the console (`report`), the others are still called, and nothing of it
// reaches the program.

import { LineDiscipline } from '../terminal/line_discipline.js';
import { Dialogue } from './dialogue.js';
import { Lifetime } from '../base/lifetime.js';
import { terminalProtocol } from './protocol.js';

export const kLoading = 'loading';
export const kWaiting = 'waiting';
export const kRunning = 'running';
export const kEnded = 'ended';

export class Run {
  constructor(number, report) {
    this.number = number;  // 1 for the page's first run
    this.state = kLoading;
    this.status = null;
    this.signal = 0;
    this.stopped = false;
    this.failure = null;
    this.linesRead = 0;  // reads answered
    this.report = null;  // {name, closed}
    this.instance = null;  // the program's instance, while it runs
    this.discipline = null;
    this.dialogue = new Dialogue();
    this.lifetime = new Lifetime(report);
    this.program = this.lifetime.child();
  }

  get live() {
    return this.state !== kEnded;
  }
}

export class Runs {
  // `screen`: a Screen (screen.js) or what has its write(), column, reset()
  // and currentLine(); `loadProgram(terminal)`: as program.js's.
  constructor({screen, loadProgram, report = (error) => console.error(error)}) {
    this.screen = screen;
    this.loadProgram = loadProgram;
    this.report = report;
    this.listeners = new Map();
    this.current = null;
    this.count = 0;
  }

  // Calls `listener(detail)` at each event of `type`; gives a function that
  // ends that.
  on(type, listener) {
    if (!this.listeners.has(type)) this.listeners.set(type, new Set());
    this.listeners.get(type).add(listener);
    return () => this.listeners.get(type).delete(listener);
  }

  emit(type, detail) {
    for (const listener of [...(this.listeners.get(type) || [])]) {
      try {
        listener(detail);
      } catch (error) {
        this.report(error);
      }
    }
  }

  start() {
    this.stop();
    this.count += 1;
    const run = new Run(this.count, this.report);
    this.current = run;
    run.discipline = new LineDiscipline(this.screen, (signal) => this.end(run, {status: 128 + signal, signal}));
    this.screen.reset();
    this.emit('started', {run});
    this.execute(run);
    return run;
  }

  // Stops the current run where it is; it is no longer the page's.
  stop() {
    if (this.current && this.current.live) this.end(this.current, {stopped: true});
    this.current?.lifetime.end();
  }

  input(data) {
    if (this.current && this.current.live) this.current.discipline.input(data);
  }

  async execute(run) {
    let instance;
    try {
      instance = await run.program.then(this.loadProgram(this.terminalOf(run)));
    } catch (error) {
      this.end(run, {failure: String(error)});
      return;
    }
    run.instance = instance;
    run.state = kRunning;
    let status;
    try {
      status = await run.program.then(instance.main());
    } catch (error) {
      this.screen.write(`\n${String(error)}\n`, true);
      status = 1;
    }
    this.end(run, {status});
  }

  // The Module.terminal of one run: whatever comes once it has ended is
  // dropped, and its reads are never answered.
  terminalOf(run) {
    const output = new TextDecoder('utf-8');
    const errors = new TextDecoder('utf-8');
    const live = (use) => run.program.bind(use);
    const written = (decoder, bytes, error) => {
      const text = decoder.decode(bytes, {stream: true});
      this.screen.write(text, error);
      this.emit('output', {run, text, error});
    };
    return terminalProtocol({
      read: (capacity) => {
        if (run.program.ended) return run.program.then(null);
        run.state = kWaiting;
        this.emit('waiting', {run, answer: run.dialogue.awaiting, line: this.screen.currentLine()});
        // An answer given as the run ends (a line and Ctrl-C in one paste)
        // never reaches the program.
        return run.program.then(run.discipline.read(capacity)).then((bytes) => {
          run.state = kRunning;
          run.linesRead += 1;
          run.dialogue.read(bytes);
          this.emit('running', {run, bytes});
          return bytes;
        });
      },
      write: live((bytes) => written(output, bytes, false)),
      writeError: live((bytes) => written(errors, bytes, true)),
      notice: live((notice) => this.emit('notice', {run, notice: run.dialogue.take(notice)})),
      reportOpened: live((bytes) => {
        run.report = {name: new TextDecoder('utf-8').decode(bytes), closed: false};
        run.dialogue.named(run.report.name);
        this.emit('report-opened', {run, name: run.report.name});
      }),
      reportClosed: live(() => {
        if (!run.report) return;
        run.report.closed = true;
        this.emit('report-closed', {run, name: run.report.name, bytes: this.reportBytes(run), complete: true});
      }),
    }, this.report);
  }

  reportBytes(run) {
    try {
      return run.instance.readFile(run.report.name);
    } catch (error) {
      return null;
    }
  }

  end(run, {status = null, signal = 0, failure = null, stopped = false}) {
    if (!run.live) return;
    run.discipline.stop();
    run.state = kEnded;
    run.program.end();
    Object.assign(run, {status, signal, failure, stopped});
    if (!stopped && run.report && !run.report.closed && run.instance) {
      this.emit('report-closed', {run, name: run.report.name, bytes: this.reportBytes(run), complete: false});
    }
    run.instance = null;  // the instance goes with its run
    this.emit('ended', {run, status, signal, failure, stopped});
  }
}
