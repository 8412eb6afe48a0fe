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

// A tbody of `count` rows laid out at `top` (the viewport's): each row
// kPitch high unless away.
function bodyOf(count, top = 0) {
  const body = new FakeElement('tbody');
  body.style = {};
  body.rows = Array.from({length: count}, () => {
    const tr = new FakeElement('tr');
    tr.getBoundingClientRect = () => ({height: tr.classList.contains('away') ? 0 : kPitch});
    return tr;
  });
  body.getBoundingClientRect = () => ({top});
  return body;
}

const rendered = (body) => body.rows.flatMap((tr, index) => (tr.classList.contains('away') ? [] : [index]));
const span = (body) => {
  const shown = rendered(body);
  return [shown[0], shown.at(-1) + 1];
};
const away = (body, window) => body.rows.forEach((tr, index) => tr.classList.toggle('away', !window.holds(index)));

test('a short table renders every row and measures nothing', () => {
  const body = bodyOf(60);
  const window = new RowWindow(body, 60);
  away(body, window);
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
    const body = bodyOf(200, top);
    const window = new RowWindow(body, 200);
    away(body, window);
    window.follow({top: 0, bottom: 200}, 200);
    assert.deepEqual(span(body), wanted, what);
    assert.deepEqual([body.style.paddingTop, body.style.paddingBottom], padding, what);
  }
});

test('the window stays while it holds the view with half its margin, and moves past it', () => {
  let top = -1000;
  const body = bodyOf(200);
  body.getBoundingClientRect = () => ({top});
  const window = new RowWindow(body, 200);
  away(body, window);
  window.follow({top: 0, bottom: 200}, 200);
  const first = span(body);
  top -= kPitch;  // a row further down
  window.follow({top: 0, bottom: 200}, 200);
  assert.deepEqual(span(body), first, 'a row scrolled: the same rows');
  top -= 10 * kPitch;
  window.follow({top: 0, bottom: 200}, 200);
  assert.deepEqual(span(body), [first[0] + 11, first[1] + 11], 'ten rows more: the window follows');
});

test('a key\'s row is brought into the window, and rows held back take no room', () => {
  const body = bodyOf(200);
  const window = new RowWindow(body, 200);
  away(body, window);
  window.follow({top: 0, bottom: 200}, 200);  // measures the rows
  window.reveal(199, 200);
  assert.ok(rendered(body).includes(199), `the last row: ${span(body)}`);
  assert.equal(body.rows[0].classList.contains('away'), true, 'the first rows away');
  window.pad(120);  // the steps after the 120th held back
  assert.deepEqual([body.style.paddingTop, body.style.paddingBottom], [`${120 * kPitch}px`, '0px']);
});
