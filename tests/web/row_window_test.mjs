// Which rows of a long table are rendered (picture/row_window.js), against
// a body of fakes laid out as the page lays it: rows of one height
// stacked below the body's top, a row away taking no room. A short table
// whole; the window following the view with its margin, its padding
// keeping the room of the rows away; a key's row brought in; the rows held
// back taking no room.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { FakeElement } from './fake_dom.mjs';
import { RowWindow } from '../../web/picture/row_window.js';

const kPitch = 20;

// A tbody laid out at `top` (the viewport's) and a window over `count`
// rows made, each kPitch high while in the body.
function windowOf(count, {top = 0, rows = count} = {}) {
  const body = new FakeElement('tbody');
  Object.assign(body, {style: {}, isConnected: true, getBoundingClientRect: () => ({top: body.top})});
  body.top = top;
  body.prepend = (...nodes) => {
    body.append(...nodes);
    body.children.unshift(...body.children.splice(body.children.length - nodes.length));
  };
  const window = new RowWindow(body, count);
  for (let index = 0; index < rows; ++index) {
    const tr = new FakeElement('tr');
    tr.index = index;
    tr.getBoundingClientRect = () => ({height: body.children.includes(tr) ? kPitch : 0});
    window.add(tr);
  }
  return {body, window};
}

// The rows in the body, in its order.
const rendered = (body) => body.children.map((tr) => tr.index);
const span = (body) => [rendered(body)[0], rendered(body).at(-1) + 1];
const inOrder = (body) => rendered(body).every((index, i, all) => i === 0 || index === all[i - 1] + 1);

test('a short table renders every row and measures nothing', () => {
  const {body, window} = windowOf(60);
  window.follow({top: 0, bottom: 100}, 60);
  window.reveal(59, 60);
  assert.deepEqual([window.windowed, rendered(body).length, body.style], [false, 60, {}]);
});

test('a long table renders the rows in view with a margin, the rows away kept as padding', () => {
  const cases = [
    // [the body's top in the viewport, the rows rendered, the padding above and below]
    {top: 0, span: [0, 16], padding: ['0px', `${184 * kPitch}px`], what: 'at the top: the least window'},
    {top: -1000, span: [46, 64], padding: [`${46 * kPitch}px`, `${136 * kPitch}px`], what: 'rows 50 to 60 in view'},
    {top: -3900, span: [191, 200], padding: [`${191 * kPitch}px`, '0px'], what: 'at the end'},
  ];
  for (const {top, span: wanted, padding, what} of cases) {
    const {body, window} = windowOf(200, {top});
    window.follow({top: 0, bottom: 200}, 200);
    assert.deepEqual(span(body), wanted, what);
    assert.ok(inOrder(body), `${what}: the rows in order`);
    assert.deepEqual([body.style.paddingTop, body.style.paddingBottom], padding, what);
  }
});

test('the window stays while it holds the view with half its margin, and moves past it', () => {
  const {body, window} = windowOf(200, {top: -1000});
  window.follow({top: 0, bottom: 200}, 200);
  const first = span(body);
  const kept = body.children[first[1] - first[0] - 1];
  body.top -= kPitch;  // a row further down
  window.follow({top: 0, bottom: 200}, 200);
  assert.deepEqual(span(body), first, 'a row scrolled: the same rows');
  body.top -= 10 * kPitch;
  window.follow({top: 0, bottom: 200}, 200);
  assert.deepEqual(span(body), [first[0] + 11, first[1] + 11], 'ten rows more: the window follows');
  assert.ok(inOrder(body) && body.children.includes(kept), 'the rows in order, those that stay kept');
});

test('a key\'s row is brought into the window, rows held back take no room, every row for paper', () => {
  const {body, window} = windowOf(200);
  window.follow({top: 0, bottom: 200}, 200);  // measures the rows
  window.reveal(199, 200);
  assert.deepEqual(span(body), [191, 200], 'the last rows, the first out');
  window.pad(120);  // the steps after the 120th held back
  assert.deepEqual([body.style.paddingTop, body.style.paddingBottom], [`${120 * kPitch}px`, '0px']);
  window.all(true);
  assert.deepEqual(rendered(body), Array.from({length: 200}, (_, i) => i), 'on paper: every row');
  window.all(false);
  assert.deepEqual(span(body), [191, 200], 'back on the screen: the window');
});

test('rows made while the window is elsewhere wait out of the body, and come in once it holds them', () => {
  const {body, window} = windowOf(200, {rows: 100});
  window.follow({top: 0, bottom: 200}, 200);
  window.reveal(99, 200);
  assert.deepEqual(span(body), [91, 100]);
  for (let index = 100; index < 200; ++index) {
    const tr = new FakeElement('tr');
    tr.index = index;
    window.add(tr);
  }
  assert.deepEqual(span(body), [91, 107], 'the window\'s rows made since, in order');
});
