// The program: its WebAssembly compiled once for every run, and a fresh
// instance of it (an Emscripten module) for each run, on the terminal
// protocol of protocol.js.
//
// The WebAssembly comes from `trivelandoram.wasm` beside the page, or, where
// the document carries it (the single-file build), from the base64 text of
// <script type="application/octet-stream" id="trivelandoram-wasm">.

import { mark } from '../base/marks.js';

const kWasmFile = 'trivelandoram.wasm';
const kEmbeddedId = 'trivelandoram-wasm';

let compiling = null;  // a Promise of the compiled module, shared by every run

function embeddedBinary() {
  const element = globalThis.document?.getElementById(kEmbeddedId);
  if (!element) return null;
  const text = atob(element.textContent.trim());
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

async function compile(binary) {
  if (binary) return WebAssembly.compile(binary);
  try {
    return await WebAssembly.compileStreaming(fetch(kWasmFile));
  } catch (error) {
    // A server that does not say application/wasm.
    return WebAssembly.compile(await (await fetch(kWasmFile)).arrayBuffer());
  }
}

// Starts the compilation (once; again after a failed one). Calling it early
// lets the download go on while the page sets itself up.
export function compileProgram() {
  if (!compiling) {
    compiling = compile(embeddedBinary());
    compiling.catch(() => {
      compiling = null;
    });
  }
  return compiling;
}

// A new instance of the program (an Emscripten module) from the one
// compilation, with `extra` settings (the terminal of a run). Rejects where
// the compilation or the instantiation fails.
export async function instantiateProgram(extra = {}) {
  const compiled = await compileProgram();
  // The instance is made here, from the one compilation, so the module never
  // fetches or compiles the WebAssembly itself; a failed instantiation (no
  // memory for it, say) is this Promise's, which the module would not settle.
  return new Promise((resolve, reject) => {
    globalThis.createTrivelandoram({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled), reject);
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      ...extra,
    }).then((module) => {
      mark('instance');
      resolve(module);
    }, reject);
  });
}

// One instance of the program on `terminal` (the object of
// terminalProtocol()): a Promise of
//   main()            a Promise of the exit status of one whole run
//   readFile(name)    the bytes of a file in its file system (throws if none)
export async function loadProgram(terminal) {
  const module = await instantiateProgram({terminal});
  return {
    // Started as an async call, so that the status survives the reads.
    main: () => module.ccall('main', 'number', ['number', 'number'], [0, 0], {async: true}),
    readFile: (name) => module.FS.readFile(name, {encoding: 'binary'}),
  };
}
