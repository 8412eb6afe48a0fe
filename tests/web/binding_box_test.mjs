// The binding's side of the box's exports (app/web_box.h): the typed text
// put into the module's heap as UTF-8, the JSON or the report read back, and
// every allocation given back, the program's own too. The stand-in module
// answers as the header says; the reading itself is the program's, tested
// with it and, in the page, against the native program.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { ProgramBinding } from '../../web/model/binding.js';
import { countingAllocator } from './fake_heap.mjs';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// A heap and an allocator that counts; the exports record the text they
// were given. `needs`: the room the JSON takes (the call refuses less);
// `reportBytes`: what the report holds, or null for a run that fails.
function fakeModule({needs = 0, reportBytes = [0x41, 0x0d, 0x0a]} = {}) {
  const module = {texts: [], capacities: [], live: new Set(), next: 8};
  module.HEAPU8 = new Uint8Array(1 << 16);
  module.HEAP32 = new Int32Array(module.HEAPU8.buffer);
  countingAllocator(module);
  module._trivelandoram_box = (text, size, out, capacity) => {
    const typed = decoder.decode(module.HEAPU8.slice(text, text + size));
    module.texts.push(typed);
    module.capacities.push(capacity);
    const json = encoder.encode(JSON.stringify({codes: [1], encoded: [2], decoded: [16],
                                                stop: {character: typed.at(-1), at: 1, utf16: 1, why: 'capital'}}));
    if (capacity < Math.max(needs, json.length)) return -1;
    module.HEAPU8.set(json, out);
    return json.length;
  };
  module._trivelandoram_report = (text, size, report) => {
    module.texts.push(decoder.decode(module.HEAPU8.slice(text, text + size)));
    if (reportBytes === null) return -1;
    const bytes = module._malloc(reportBytes.length);
    module.HEAPU8.set(reportBytes, bytes);
    module.HEAP32[report >> 2] = bytes;
    return reportBytes.length;
  };
  return module;
}

test('the box: the text as UTF-8, the JSON parsed, the memory given back', () => {
  const module = fakeModule();
  const box = new ProgramBinding(module).box('aőÁ');
  assert.deepEqual(box, {codes: [1], encoded: [2], decoded: [16], stop: {character: 'Á', at: 1, utf16: 1, why: 'capital'}});
  assert.deepEqual(module.texts, ['aőÁ']);
  assert.equal(module.live.size, 0);
});

test('the box: a JSON that does not fit is asked for again with more room; none at all is a RangeError', () => {
  const roomy = fakeModule({needs: 5000});
  assert.equal(new ProgramBinding(roomy).box('a').codes[0], 1);
  assert.equal(roomy.capacities.length, 2);
  assert.ok(roomy.capacities[1] > roomy.capacities[0]);
  assert.equal(roomy.live.size, 0);
  const never = fakeModule({needs: Infinity});
  assert.throws(() => new ProgramBinding(never).box('a'), RangeError);
  assert.equal(never.live.size, 0);
});

test('the report: its bytes copied out, the program\'s allocation freed; a failed run is a RangeError', () => {
  const module = fakeModule({reportBytes: [0x8a, 0x0d, 0x0a, 0xe1]});
  const report = new ProgramBinding(module).report('ab');
  assert.ok(report instanceof Uint8Array);
  assert.deepEqual(Array.from(report), [0x8a, 0x0d, 0x0a, 0xe1]);
  assert.deepEqual(module.texts, ['ab']);
  assert.equal(module.live.size, 0, 'the report\'s memory and the text\'s given back');
  const failing = fakeModule({reportBytes: null});
  assert.throws(() => new ProgramBinding(failing).report('ab'), RangeError);
  assert.equal(failing.live.size, 0);
});

test('the empty text: nothing to copy in, the call made all the same', () => {
  const module = fakeModule();
  const binding = new ProgramBinding(module);
  binding.box('');
  binding.report('');
  assert.deepEqual(module.texts, ['', '']);
  assert.equal(module.live.size, 0);
});
