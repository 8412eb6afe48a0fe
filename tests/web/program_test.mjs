// The program's instances, with a stand-in for Emscripten's factory and the
// single-file build's embedded WebAssembly: one compilation for every
// instance, and a failed instantiation reported rather than waited on.

import assert from 'node:assert/strict';
import { test } from 'node:test';

// A module that imports one function, a.b: instantiated without it, it fails
// as an instance does that cannot be made.
const kModule = Uint8Array.from([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,  // \0asm, version 1
  0x01, 0x04, 0x01, 0x60, 0x00, 0x00,  // one type: () -> ()
  0x02, 0x07, 0x01, 0x01, 0x61, 0x01, 0x62, 0x00, 0x00,  // import a.b, a function of that type
]);

globalThis.document = {
  getElementById: (id) => (id === 'trivelandoram-wasm' ? {textContent: Buffer.from(kModule).toString('base64')} : null),
};

// Emscripten's factory as the page's glue has it: the instance comes through
// instantiateWasm's `receive`, and the module's Promise settles only then.
const made = [];
globalThis.createTrivelandoram = (settings) => new Promise((resolve) => {
  const module = {settings};
  made.push(module);
  settings.instantiateWasm(globalThis.nextImports, (instance, compiled) => {
    module.instance = instance;
    module.compiled = compiled;
    resolve(module);
  });
});

const { instantiateProgram } = await import('../../web/run/program.js');

test('instances share the one compilation and carry the settings they were given', async () => {
  globalThis.nextImports = {a: {b: () => {}}};
  const first = await instantiateProgram({terminal: 'first'});
  const second = await instantiateProgram({terminal: 'second'});
  assert.ok(first.instance instanceof WebAssembly.Instance);
  assert.equal(first.compiled, second.compiled, 'one compilation');
  assert.notEqual(first.instance, second.instance, 'an instance each');
  assert.deepEqual([first.settings.terminal, second.settings.terminal], ['first', 'second']);
});

test('an instance that cannot be made rejects, where the factory alone would wait for ever', async () => {
  globalThis.nextImports = {a: {}};  // a.b missing
  let timer;
  const waited = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error('still waiting after 5 s')), 5000);
  });
  await assert.rejects(Promise.race([instantiateProgram({terminal: 'third'}), waited]), WebAssembly.LinkError);
  clearTimeout(timer);
});
