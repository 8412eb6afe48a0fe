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
// 'waiting' (it waits in a read), 'running', 'ended'. A stopped run's reads
// are never answered, its writes dropped, its program let go.
//
// Events, each with `run` (the Run it concerns; only the current run has any):
//   started        a run has begun, on a screen reset for it
//   output         {text, error}: console output (error: standard error), as
//                  written to the screen
//   waiting        {line}: the program waits in a read; `line` is the screen's
//                  line the cursor stands on (the prompt)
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

import { LineDiscipline } from './line_discipline.js';
import { terminalProtocol } from './terminal_protocol.js';

export const kLoading = 'loading';
export const kWaiting = 'waiting';
export const kRunning = 'running';
export const kEnded = 'ended';

const never = () => new Promise(() => {});

export class Run {
  constructor(number) {
    this.number = number;  // 1 for the page's first run
    this.state = kLoading;
    this.status = null;
    this.signal = 0;
    this.stopped = false;
    this.failure = null;
    this.linesRead = 0;  // reads answered
    this.report = null;  // {name, closed}
    this.program = null;
    this.discipline = null;
  }

  get live() {
    return this.state !== kEnded;
  }
}

export class Runs {
  // `screen`: a Screen (screen.js) or what has its write(), column, reset()
  // and currentLine(); `loadProgram(terminal)`: as program.js's.
  constructor({screen, loadProgram}) {
    this.screen = screen;
    this.loadProgram = loadProgram;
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
    for (const listener of [...(this.listeners.get(type) || [])]) listener(detail);
  }

  start() {
    this.stop();
    this.count += 1;
    const run = new Run(this.count);
    this.current = run;
    run.discipline = new LineDiscipline(this.screen, (signal) => this.end(run, {status: 128 + signal, signal}));
    this.screen.reset();
    this.emit('started', {run});
    this.execute(run);
    return run;
  }

  stop() {
    if (this.current && this.current.live) this.end(this.current, {stopped: true});
  }

  input(data) {
    if (this.current && this.current.live) this.current.discipline.input(data);
  }

  async execute(run) {
    let program;
    try {
      program = await this.loadProgram(this.terminalOf(run));
    } catch (error) {
      this.end(run, {failure: String(error)});
      return;
    }
    if (!run.live) return;  // stopped while it loaded
    run.program = program;
    run.state = kRunning;
    let status;
    try {
      status = await program.main();
    } catch (error) {
      if (!run.live) return;
      this.screen.write(`\n${String(error)}\n`, true);
      status = 1;
    }
    this.end(run, {status});
  }

  // The Module.terminal of one run: whatever comes once it has ended is
  // dropped.
  terminalOf(run) {
    const output = new TextDecoder('utf-8');
    const errors = new TextDecoder('utf-8');
    const written = (decoder, bytes, error) => {
      if (!run.live) return;
      const text = decoder.decode(bytes, {stream: true});
      this.screen.write(text, error);
      this.emit('output', {run, text, error});
    };
    return terminalProtocol({
      read: (capacity) => {
        if (!run.live) return never();
        run.state = kWaiting;
        this.emit('waiting', {run, line: this.screen.currentLine()});
        return run.discipline.read(capacity).then((bytes) => {
          run.state = kRunning;
          run.linesRead += 1;
          this.emit('running', {run, bytes});
          return bytes;
        });
      },
      write: (bytes) => written(output, bytes, false),
      writeError: (bytes) => written(errors, bytes, true),
      reportOpened: (bytes) => {
        if (!run.live) return;
        run.report = {name: new TextDecoder('utf-8').decode(bytes), closed: false};
        this.emit('report-opened', {run, name: run.report.name});
      },
      reportClosed: () => {
        if (!run.live || !run.report) return;
        run.report.closed = true;
        this.emit('report-closed', {run, name: run.report.name, bytes: this.reportBytes(run), complete: true});
      },
    });
  }

  reportBytes(run) {
    try {
      return run.program.readFile(run.report.name);
    } catch (error) {
      return null;
    }
  }

  end(run, {status = null, signal = 0, failure = null, stopped = false}) {
    if (!run.live) return;
    run.discipline.stop();
    run.state = kEnded;
    Object.assign(run, {status, signal, failure, stopped});
    if (!stopped && run.report && !run.report.closed && run.program) {
      this.emit('report-closed', {run, name: run.report.name, bytes: this.reportBytes(run), complete: false});
    }
    run.program = null;  // the instance goes with its run
    this.emit('ended', {run, status, signal, failure, stopped});
  }
}
