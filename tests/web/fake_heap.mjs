// The Emscripten module's allocator as the bindings' tests have it: every
// pointer it gives is counted, and freeing one it never gave, or one twice,
// fails the test. `full`: every allocation fails, as with no memory left.

import assert from 'node:assert/strict';

export function countingAllocator(module, {full = false} = {}) {
  module.live = new Set();
  module.next = module.next ?? 8;
  module._malloc = (size) => {
    if (full) return 0;
    const pointer = module.next;
    module.next += (size + 7) & ~7;
    module.live.add(pointer);
    return pointer;
  };
  module._free = (pointer) => {
    assert.ok(module.live.delete(pointer), `freed ${pointer}, never allocated or freed twice`);
  };
  return module;
}
