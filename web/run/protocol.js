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
//                        it (run/dialogue_notices.h), one object with its
//                        `type`: the program composes it as JSON text
//                        (run/page_notice.h, which holds the one table of
//                        these names) and hands over what JSON.parse makes
//                        of it (platform/browser_platform.cc):
//       {"type":"awaiting","answer":A}  the program's next reads are for A:
//                        "menu", "text", "name", "pause" or "closing" (told
//                        again when it asks again: the menu after a number
//                        out of range, the name after an empty line); its
//                        prompt is written before the notice
//       {"type":"mode","mode":M}        the menu's answer taken: 1, 2 or 3
//       {"type":"text","codes":[C,...],"letters":L,"end":E,"stop":S}
//                        the text as read, once its line was read: its codes
//                        (an array of numbers 0..30), the same letters as the
//                        console shows them, in UTF-8 ("_" the space), and
//                        why it ended there: "lineEnd", "notALetter",
//                        "full" (a letter beyond 200), "inputEnded" (a
//                        Ctrl-D); one letter for each character typed before
//                        the one that ended it. S is null, except for
//                        "notALetter" and "full":
//                        {"character":X,"at":N}, X the character that ended
//                        the text as typed (a string, any character at all,
//                        U+FFFD for a broken sequence), N its 0-based place
//                        among the characters typed on the text's line,
//                        which is the number of letters kept
//       {"type":"pass-begins","pass":P} a pass, "encoding" or "decoding",
//                        begins: its heading is not written yet
//       {"type":"pass-ends","pass":P,"heading":H,"steps":[L,...]}
//                        the pass's last step line is written; H and each L
//                        (one for each step, in order) are the console lines
//                        its heading and step lines stand on: the number of
//                        line ends (LF) the terminal had shown before that
//                        line since the run's start, those the program wrote
//                        and those echoed from what was typed (each line
//                        read, as the page's read() gives it, ends with its
//                        LF; a Ctrl-D on an open line has the program write
//                        a line end). The program's output is buffered
//                        (written out before every read that may wait), so
//                        at the notice these lines may still be on their
//                        way; the numbers are taken where each line was
//                        written, whatever the listing's layout
//       {"type":"ended","how":D}        the dialogue is over: "completed" (the
//                        closing Enter read) or "failed" (its failure line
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
