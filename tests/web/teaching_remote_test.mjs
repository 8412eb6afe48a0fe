// What a presenter's remote does in the projector view: PageDown and PageUp
// step on and back wherever the focus is (the terminal too: they would type
// nothing it wants); the arrow keys, the blank screen and the reveal of the
// results hidden only where no control or table takes keys of its own (a
// focused button takes Enter, a field R).

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { remoteAction } from '../../web/teaching/step_through.js';

test('a remote\'s keys, by where the focus is', () => {
  const CASES = [
    [{key: 'PageDown'}, ['next', 'next', 'next']],
    [{key: 'PageUp'}, ['previous', 'previous', 'previous']],
    [{key: 'ArrowRight'}, [null, null, 'next']],
    [{key: 'ArrowDown'}, [null, null, 'next']],
    [{key: 'ArrowLeft'}, [null, null, 'previous']],
    [{key: 'b'}, [null, null, 'blank']],
    [{key: 'B'}, [null, null, 'blank']],
    [{key: '.'}, [null, null, 'blank']],
    [{key: 'PageDown', ctrlKey: true}, [null, null, null]],  // the browser's next tab
    [{key: 'a'}, [null, null, null]],
    [{key: 'r'}, [null, null, 'reveal']],
    [{key: 'R'}, [null, null, 'reveal']],
    [{key: 'Enter'}, [null, null, 'reveal']],
    [{key: 'r', metaKey: true}, [null, null, null]],  // the browser's reload
  ];
  for (const [event, actions] of CASES) {
    assert.deepEqual(['terminal', 'field', 'page'].map((where) => remoteAction(event, where)), actions, JSON.stringify(event));
  }
});
