// The protocol between the page and the program: the object the page hands
// the Emscripten module as `Module.terminal`, which the program's browser
// platform (platform/browser_platform.cc) calls. This is the one place it is
// written down; both sides point here.
//
//   read(capacity)       -> Promise<Uint8Array>
//       The program's standard input: at most `capacity` bytes of one line
//       of what was typed, in UTF-8 (the line end included, as LF); an empty
//       array for a Ctrl-D at the start of a line (the end of one read, never
//       final). The program waits (Asyncify) until the Promise settles; a
//       rejected Promise is an input error. A Promise that never settles
//       keeps the program waiting for ever: so a stopped run is left.
//   write(bytes)         console output, UTF-8 (code page 852 when the
//                        program is told --encoding=cp852), in pieces that
//                        may split a character
//   writeError(bytes)    standard error, likewise; a line end after each line
//   reportOpened(bytes)  a report file has been created (never before it
//                        exists), under this name as typed, in UTF-8
//   reportClosed()       that report file has been closed without an error:
//                        its bytes in the module's file system are final
//   notice(notice)       the dialogue's state, told where the program reaches
//                        it (composed in run/page_notice.cc, whose table
//                        holds every name below once; sent by
//                        app/web_main.cc), one object with its `type`:
//       {type: 'awaiting', answer}  the program's next reads are for
//                        `answer`: 'menu', 'text', 'name', 'pause' or
//                        'closing' (told again when it asks again: the menu
//                        after a number out of range, the name after an
//                        empty line); its prompt is written before the read
//       {type: 'mode', mode}        the menu's answer taken: 1, 2 or 3
//       {type: 'text', codes, letters, end, stop}  the text as read: its
//                        codes (0..30), the same letters as the console
//                        shows them ('_' the space), why it ended there:
//                        'lineEnd', 'notALetter', 'full' (a letter beyond
//                        200), 'inputEnded' (a Ctrl-D); and `stop`, null
//                        where the line end or Ctrl-D ended it, else
//                        {character, at}: the character that ended it and
//                        its place (0-based, in characters) on the line
//       {type: 'pass-begins', pass}  a pass, 'encoding' or 'decoding',
//                        begins: its listing follows on the console
//       {type: 'pass-ends', pass, heading, steps}  it has been written: the
//                        console lines (0-based, counted from the run's
//                        start, each line end written or echoed counted) of
//                        its heading and of each step line, in order. The
//                        screen is reset at each run's start, so console
//                        line N is the terminal buffer's N-th line (a line
//                        longer than the terminal wraps onto more rows)
//       {type: 'ended', how}        the dialogue is over: 'completed' (the
//                        closing Enter read) or 'failed' (its failure line
//                        follows on standard error)
//                        A run the page ends (Ctrl-C, a new run) tells none.
//
// The program's calls are synchronous and none of them throws into it: each
// handler is called apart, and what it throws is reported on the console.

// The program keeps at most this many letters of a text (kMaxLetters of
// cipher/cascade.h): the page's one copy of the limit.
export const kMaxLetters = 200;

// The object for `Module.terminal`, from the page's handlers of the same
// names (each required). A handler that throws is reported on the console
// (`report(error)`), and the program goes on: read() then gives a rejected
// Promise, an input error, the others nothing.
export function terminalProtocol(handlers, report = (error) => console.error(error)) {
  const terminal = {};
  for (const name of ['read', 'write', 'writeError', 'reportOpened', 'reportClosed', 'notice']) {
    const handler = handlers[name];
    if (typeof handler !== 'function') throw new TypeError(`Module.terminal needs ${name}()`);
    terminal[name] = (...args) => {
      try {
        return handler(...args);
      } catch (error) {
        report(error);
        return name === 'read' ? Promise.reject(error) : undefined;
      }
    };
  }
  return terminal;
}
