// The page: the program (WebAssembly) on a terminal (xterm.js) that keeps a
// Linux terminal's line discipline in canonical mode, and its report file
// offered as a download once the run has closed it.
//
// What is typed reaches the page's DOM only as text (textContent, attributes),
// never as markup.
'use strict';

(() => {
  const kColumns = 80;
  const kRows = 30;
  // A line in canonical mode holds at most this many bytes, as on Linux; what
  // comes beyond is dropped until the line ends.
  const kLineCapacity = 4095;
  const kErrorOn = '\x1b[31m';
  const kErrorOff = '\x1b[0m';

  const encoder = new TextEncoder();
  const cp1250 = new TextDecoder('windows-1250');

  const $ = (id) => document.getElementById(id);
  const statusLine = $('status');

  const term = new Terminal({
    cols: kColumns,
    rows: kRows,
    scrollback: 10000,
    cursorBlink: true,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    fontSize: 14,
    lineHeight: 1.2,  // room below the baseline: an underscore is the space letter here
  });
  term.open($('terminal'));
  // The terminal's own size, fixed: 80 columns and its scroll bar.
  const fitFrame = () => {
    const terminal = $('terminal');
    terminal.style.width = `${term.element.scrollWidth}px`;
    terminal.style.height = `${term.element.scrollHeight}px`;
  };
  fitFrame();
  // Shift+Tab moves the focus on, out of the terminal: the program has no use
  // for it, and a keyboard must be able to leave.
  term.attachCustomKeyEventHandler((event) => !(event.key === 'Tab' && event.shiftKey));

  // What the terminal shows, as a Linux terminal's output processing (OPOST,
  // ONLCR) hands it over: every LF goes out as CR LF. The transcript holds
  // exactly that stream (without the page's colour for standard error), and
  // the column follows it, so that an erase knows where the cursor is.
  const screen = {
    transcript: '',
    column: 0,  // kColumns: the last column is written and the wrap is due

    write(text, marked = false) {
      const out = text.replace(/\n/g, '\r\n');
      this.transcript += out;
      // Only what follows the last CR can move the column on from 0.
      const lineStart = out.lastIndexOf('\r') + 1;
      if (lineStart > 0) this.column = 0;
      for (const ch of out.slice(lineStart)) this.advance(ch);
      term.write(marked ? kErrorOn + out + kErrorOff : out);
    },

    advance(ch) {
      if (ch === '\r' || ch === '\n') {
        if (ch === '\r') this.column = 0;
      } else if (ch === '\b') {
        // With reverse wrap-around on, a backspace at the start of a wrapped
        // row goes back to the end of the row before it.
        this.column = this.column === 0 ? kColumns - 1 : this.column - 1;
      } else if (ch === '\t') {
        this.column = Math.min(kColumns - 1, (Math.floor(this.column / 8) + 1) * 8);
      } else {
        this.column = this.column >= kColumns ? 1 : this.column + 1;
      }
    },

    reset() {
      term.reset();
      this.transcript = '';
      this.column = 0;
      // Reverse wrap-around (DECSET 45): Backspace can erase across a row
      // that a long line has wrapped.
      term.write('\x1b[?45h');
    },
  };

  // How a typed character is echoed (ECHOCTL: a control character as ^X) and
  // how many columns that takes.
  function echoOf(ch, column) {
    const c = ch.codePointAt(0);
    if (ch === '\t') return {echo: '\t', width: Math.min(kColumns - 1, (Math.floor(column / 8) + 1) * 8) - column};
    if (c < 0x20 || c === 0x7f) return {echo: '^' + String.fromCharCode(c ^ 0x40), width: 2};
    return {echo: ch, width: 1};
  }

  // The line discipline of one run: canonical mode with ICRNL, ECHO, ECHOE,
  // ECHOK, ECHOKE, ECHOCTL, ISIG and IUTF8, as a Linux terminal has them. A read gives
  // at most one line; Ctrl-D gives the line so far without its end, or, at
  // the start of a line, a read of nothing.
  //
  // One thing differs: a line typed ahead (a paste of several lines) is
  // echoed when the program reads it, not when it arrives, so that the screen
  // shows each answer after its prompt, as if typed there.
  class LineDiscipline {
    constructor(onSignal) {
      this.onSignal = onSignal;
      // Complete lines not yet read: {bytes, echo, end}, `echo` the characters
      // still to be echoed (null once shown), `end` whether Enter ended it.
      this.lines = [];
      this.editing = [];  // {ch, bytes, echo, width, shown}: the line being typed
      this.reader = null;  // {capacity, resolve}: the program waits in a read
      this.dead = false;
    }

    // The echo goes out as typed only while the program waits for this line.
    get live() {
      return this.reader !== null && this.lines.length === 0;
    }

    input(data) {
      if (this.dead) return;
      for (const ch of data) {
        const c = ch.codePointAt(0);
        if (c === 0x0d || c === 0x0a) {
          this.complete(true);  // ICRNL: the Enter key's CR becomes LF
        } else if (c === 0x7f || c === 0x08) {
          this.erase(1);
        } else if (c === 0x15) {
          this.erase(this.editing.length);  // Ctrl-U: the whole line
        } else if (c === 0x17) {
          this.erase(this.wordLength());  // Ctrl-W: the word before the cursor
        } else if (c === 0x04) {
          this.complete(false);
        } else if (c === 0x03 || c === 0x1c) {
          this.signal(c === 0x03 ? 2 : 3, c === 0x03 ? '^C' : '^\\');
          return;
        } else if (c === 0x1a || c === 0x11 || c === 0x13) {
          // Ctrl-Z, Ctrl-Q, Ctrl-S: job control and flow control, which a
          // page has not; the terminal takes them, as Linux's does.
        } else {
          this.insert(ch);
        }
      }
    }

    insert(ch) {
      const bytes = encoder.encode(ch);
      const used = this.editing.reduce((sum, entry) => sum + entry.bytes.length, 0);
      if (used + bytes.length > kLineCapacity) return;
      const entry = {ch, bytes, echo: '', width: 0, shown: false};
      this.editing.push(entry);
      if (this.live) this.show(entry);
    }

    show(entry) {
      const {echo, width} = echoOf(entry.ch, screen.column % kColumns);
      entry.echo = echo;
      entry.width = width;
      entry.shown = true;
      screen.write(echo);
    }

    erase(count) {
      for (let i = 0; i < count && this.editing.length > 0; ++i) {
        const entry = this.editing.pop();
        if (!entry.shown) continue;
        // ECHOE: back, blank, back, for each column (a tab only moves back).
        screen.write(entry.ch === '\t' ? '\b'.repeat(entry.width) : '\b \b'.repeat(entry.width));
      }
    }

    // Ctrl-W as Linux has it: what is no word character before the cursor,
    // then the word characters before that. Word characters are those whose
    // first byte the kernel's Latin-1 table calls alphanumeric (or "_").
    wordLength() {
      const isWord = (ch) => {
        const c = ch.codePointAt(0);
        return /[0-9A-Za-z_]/.test(ch) || (c >= 0x80 && !(c >= 0x5c0 && c <= 0x5ff));
      };
      let n = this.editing.length;
      while (n > 0 && !isWord(this.editing[n - 1].ch)) --n;
      while (n > 0 && isWord(this.editing[n - 1].ch)) --n;
      return this.editing.length - n;
    }

    complete(withEnd) {
      const parts = this.editing.map((entry) => entry.bytes);
      if (withEnd) parts.push(new Uint8Array([0x0a]));
      const bytes = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
      let at = 0;
      for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
      }
      if (this.live) {
        if (withEnd) screen.write('\n');
        this.lines.push({bytes, echo: null});
      } else {
        // Shown when read; the characters' echo is made then too.
        const echo = this.editing.filter((entry) => !entry.shown).map((entry) => entry.ch);
        this.lines.push({bytes, echo, end: withEnd});
      }
      this.editing = [];
      this.deliver();
    }

    // The program's read: at most `capacity` bytes of the next line.
    read(capacity) {
      if (this.dead) return new Promise(() => {});  // the run has been ended
      return new Promise((resolve) => {
        this.reader = {capacity, resolve};
        if (this.lines.length > 0) {
          this.deliver();
        } else {
          for (const entry of this.editing) if (!entry.shown) this.show(entry);
        }
      });
    }

    deliver() {
      if (!this.reader || this.lines.length === 0) return;
      const line = this.lines[0];
      if (line.echo) {
        for (const ch of line.echo) screen.write(echoOf(ch, screen.column % kColumns).echo);
        if (line.end) screen.write('\n');
        line.echo = null;
      }
      const {capacity, resolve} = this.reader;
      this.reader = null;
      if (line.bytes.length > capacity) {
        const front = line.bytes.subarray(0, capacity);
        line.bytes = line.bytes.subarray(capacity);  // the rest comes with the next read
        resolve(front);
      } else {
        this.lines.shift();
        resolve(line.bytes);
      }
    }

    // Ctrl-C or Ctrl-\ with ISIG: echoed, typed input dropped, and the run
    // ends as the signal ends a program.
    signal(number, echo) {
      screen.write(echo);
      this.lines = [];
      this.editing = [];
      this.dead = true;
      this.onSignal(number);
    }
  }

  // The report the run has made, offered once closed or once the run is over.
  const report = {
    name: null,  // as typed
    closed: false,
    offered: false,
    url: null,

    reset() {
      if (this.url) URL.revokeObjectURL(this.url);
      Object.assign(this, {name: null, closed: false, offered: false, url: null});
      $('report-link').hidden = true;
      $('report-text').hidden = true;
      $('report-text').textContent = '';
      $('report-state').textContent = 'The report appears here once the run has written and closed it.';
    },

    offer(fileSystem, complete) {
      if (this.name === null || this.offered) return;
      this.offered = true;
      let bytes;
      try {
        bytes = fileSystem.readFile(this.name, {encoding: 'binary'});
      } catch (error) {
        $('report-state').textContent = `The report "${this.name}" cannot be read back from the page's memory.`;
        return;
      }
      this.url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
      const link = $('report-link');
      link.href = this.url;
      link.download = this.name;
      link.textContent = `Download "${this.name}" (${bytes.length} bytes, code page 1250, CR LF)`;
      link.hidden = false;
      $('report-state').textContent = complete
        ? 'The run has closed its report:'
        : 'The run ended before it closed its report: this report is incomplete.';
      $('report-text').textContent = cp1250.decode(bytes);
      $('report-text').hidden = false;
    },
  };

  // What the tests and the benchmark read: the run's state and its timings.
  const page = {
    terminal: term,
    state: 'loading',  // 'loading', 'reading', 'running' or 'ended'
    status: null,  // the run's exit status, once ended
    runs: 0,
    waits: [],  // performance.now() as the program starts each read
    prompts: [],  // performance.now() once all written before each read is on the screen
    lineEnds: [],  // performance.now() as each line goes to the program
    transcript: () => screen.transcript,
  };
  window.trivelandoramPage = page;

  let compiled = null;  // the program, compiled once for every run
  async function compile() {
    // The single-file build carries the program inside the page.
    const embedded = document.getElementById('trivelandoram-wasm');
    if (embedded) return WebAssembly.compile(Uint8Array.from(atob(embedded.textContent), (c) => c.charCodeAt(0)));
    const response = fetch('trivelandoram.wasm');
    try {
      return await WebAssembly.compileStreaming(response);
    } catch (error) {
      // A server that does not say application/wasm.
      return WebAssembly.compile(await (await fetch('trivelandoram.wasm')).arrayBuffer());
    }
  }

  let current = null;  // the run on the terminal now

  async function startRun() {
    const run = {ended: false, errors: ''};
    current = run;
    page.runs += 1;
    page.state = 'loading';
    page.status = null;
    page.waits = [];
    page.prompts = [];
    page.lineEnds = [];
    screen.reset();
    report.reset();
    statusLine.className = '';
    statusLine.textContent = 'Running';

    const output = new TextDecoder('utf-8');
    const errorText = new TextDecoder('utf-8');
    const discipline = new LineDiscipline((signal) => finish(run, 128 + signal, signal));
    run.discipline = discipline;
    if (!compiled) compiled = await compile();

    const module = await createTrivelandoram({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      terminal: {
        read(capacity) {
          if (run.ended) return new Promise(() => {});
          page.state = 'reading';
          page.waits.push(performance.now());
          term.write('', () => {
            page.prompts.push(performance.now());
            warmUp();
          });
          return discipline.read(capacity).then((bytes) => {
            page.lineEnds.push(performance.now());
            page.state = 'running';
            return bytes;
          });
        },
        write(bytes) {
          if (!run.ended) screen.write(output.decode(bytes, {stream: true}));
        },
        writeError(bytes) {
          if (run.ended) return;
          const text = errorText.decode(bytes, {stream: true});
          run.errors += text;
          screen.write(text, true);
        },
        reportOpened(bytes) {
          report.name = new TextDecoder('utf-8').decode(bytes);
        },
        reportClosed() {
          report.closed = true;
          report.offer(module.FS, true);
        },
      },
    });
    run.module = module;
    if (run.ended) return;  // interrupted while loading
    page.state = 'running';
    let status;
    try {
      // Started as an async call, so that the status survives the reads.
      status = await module.ccall('main', 'number', ['number', 'number'], [0, 0], {async: true});
    } catch (error) {
      screen.write(`\n${String(error)}\n`, true);
      status = 1;
    }
    finish(run, status, 0);
  }

  function finish(run, status, signal) {
    if (run.ended || run !== current) return;
    run.ended = true;
    run.discipline.dead = true;
    page.state = 'ended';
    page.status = status;
    if (run.module) report.offer(run.module.FS, report.closed && status === 0);
    if (signal) {
      statusLine.className = 'failed';
      statusLine.textContent = `Interrupted (${signal === 2 ? 'Ctrl-C' : 'Ctrl-\\'}): status ${status}`;
    } else if (status === 0) {
      statusLine.textContent = 'The run ended with status 0';
    } else {
      statusLine.className = 'failed';
      const error = run.errors.trim();
      statusLine.textContent = `The run failed with status ${status}` + (error ? `: ${error}` : '');
    }
  }

  term.onData((data) => {
    if (current && !current.ended) current.discipline.input(data);
  });
  $('again').addEventListener('click', () => {
    startRun();
    term.focus();
  });
  $('reader').addEventListener('change', (event) => {
    term.options.screenReaderMode = event.target.checked;
    term.focus();
  });

  // While the user reads the first prompt: a pass of 200 letters writes some
  // 80 KB at once, which xterm.js takes in several times faster once its
  // parser has run hot. A terminal of its own, never shown, takes a pass's
  // worth of step lines for that, and goes.
  let warm = false;
  function warmUp() {
    if (warm) return;
    warm = true;
    const idle = window.requestIdleCallback || ((callback) => setTimeout(callback, 50));
    idle(() => {
      const spare = new Terminal({cols: kColumns, rows: kRows, scrollback: 1000});
      const letters = 'aábcdeéfghijklmnoöpqrstuüvwxyz_';
      const line = '   1. lépés:   ' + Array.from({length: 200}, (_, i) => letters[(i * 7) % 31]).join(' ') + '\r\r\n';
      spare.write(line.repeat(200), () => spare.dispose());
    });
  }

  term.focus();
  startRun().catch((error) => {
    statusLine.className = 'failed';
    statusLine.textContent = `The program could not be loaded: ${error}`;
  });
})();
