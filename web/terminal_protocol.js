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
//
// The program's calls are synchronous and none of them throws into it.

// The object for `Module.terminal`, from the page's handlers of the same
// names (each required).
export function terminalProtocol(handlers) {
  const terminal = {};
  for (const name of ['read', 'write', 'writeError', 'reportOpened', 'reportClosed']) {
    if (typeof handlers[name] !== 'function') throw new TypeError(`Module.terminal needs ${name}()`);
    terminal[name] = handlers[name];
  }
  return terminal;
}
