// The link that replays a run: what a fragment asks for, what is refused and
// why, and that a run's answers come back from its own link unchanged.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { formatShareLink, kMaxNameChars, kMaxTextChars, parseShareLink } from '../../web/run/share_link.js';

test('a fragment per mode is a run to replay; one that names no answer is none', () => {
  const cases = [
    ['#mode=3&text=abc&name=abc.txt', {mode: 3, text: 'abc', name: 'abc.txt'}],
    ['mode=1&text=abc&name=abc.txt', {mode: 1, text: 'abc', name: 'abc.txt'}],
    ['#name=r.txt&mode=2&text=%C3%A1rv%C3%ADzt%C5%B1r%C5%91', {mode: 2, text: 'árvíztűrő', name: 'r.txt'}],
    ['#mode=3&text=&name=empty.txt', {mode: 3, text: '', name: 'empty.txt'}],  // an empty text is a run too
    ['#mode=3&text=a%20b_c&name=a%20b.txt&other=1', {mode: 3, text: 'a b_c', name: 'a b.txt'}],
    ['#mode=1&text=a+b&name=x', {mode: 1, text: 'a+b', name: 'x'}],  // "+" is no blank in a fragment
    ['#mode=1&text=abc&text=xyz&name=x', {mode: 1, text: 'abc', name: 'x'}],  // the first of a repeated key
    ['#mode=1&text=%3Cb%3Ex%3C%2Fb%3E&name=%3Cimg%3E', {mode: 1, text: '<b>x</b>', name: '<img>'}],
  ];
  for (const [hash, answers] of cases) assert.deepEqual(parseShareLink(hash), {answers}, hash);
  for (const hash of ['', '#', null, undefined, '#cascade', '#report', '#modes=3', '#textual']) {
    assert.equal(parseShareLink(hash), null, String(hash));
  }
});

test('a fragment the program could not take as typed answers is refused, saying why', () => {
  const long = 'a'.repeat(10 * 1024);
  const cases = [
    ['#mode=7&text=abc&name=abc.txt', 'mode'],
    ['#mode=0&text=abc&name=abc.txt', 'mode'],
    ['#mode=03&text=abc&name=abc.txt', 'mode'],
    ['#mode=33&text=abc&name=abc.txt', 'mode'],
    ['#mode=%203&text=abc&name=abc.txt', 'mode'],
    ['#mode=3%0A&text=abc&name=abc.txt', 'mode'],
    ['#text=abc&name=abc.txt', 'mode'],
    ['#name=abc.txt', 'mode'],  // a name alone
    ['#text=abc', 'mode'],  // a text alone
    ['#mode=2', 'noText'],  // a mode alone
    ['#mode=3&name=abc.txt', 'noText'],
    ['#mode=3&text=abc', 'noName'],
    ['#mode=3&text=abc&name=', 'noName'],
    [`#mode=3&text=${long}&name=abc.txt`, 'longText'],
    [`#mode=3&text=${'é'.repeat(kMaxTextChars + 1)}&name=x`, 'longText'],
    [`#mode=3&text=abc&name=${'n'.repeat(kMaxNameChars + 1)}`, 'longName'],
    ['#mode=3&text=abc%0Dname&name=x', 'control'],
    ['#mode=3&text=ab%03&name=x', 'control'],
    ['#mode=3&text=ab&name=x%7F', 'control'],
    ['#mode=3&text=ab&name=x%C2%9B31m', 'control'],  // U+009B, the terminal's escape introducer
    ['#mode=3&text=ab%C2%80&name=x', 'control'],  // U+0080
    ['#mode=3&text=ab&name=%C2%9F', 'control'],  // U+009F
    ['#mode=3&text=ab%C2%85&name=x', 'control'],  // U+0085, a line end to some
    ['#mode=3&text=ab%E0%A4%A&name=x', 'encoding'],
    ['#mode=3&text=100%&name=x', 'encoding'],
  ];
  for (const [hash, reason] of cases) assert.deepEqual(parseShareLink(hash), {refused: reason}, hash.slice(0, 60));
  // At the limits, still played.
  assert.ok(parseShareLink(`#mode=1&text=${'é'.repeat(kMaxTextChars)}&name=${'n'.repeat(kMaxNameChars)}`).answers);
});

test('a run\'s link gives its answers back, whatever they hold', () => {
  const runs = [
    {mode: 1, text: 'abc', name: 'abc.txt'},
    {mode: 2, text: 'áfö', name: 'áfö.txt'},
    {mode: 3, text: 'árvíztűrő tükörfúrógép', name: 'a & b = c?.txt'},
    {mode: 3, text: '<script>alert(1)</script>#&=%', name: '../x#y'},
    {mode: 1, text: '', name: ' '},
    {mode: 2, text: '😀_x', name: 'n'},
  ];
  for (const answers of runs) {
    const link = formatShareLink(answers);
    assert.match(link, /^#mode=[123]&text=[^#]*&name=[^#]*$/);
    assert.deepEqual(parseShareLink(link), {answers}, link);
  }
  assert.equal(formatShareLink({mode: 3, text: 'abc', name: 'abc.txt'}), '#mode=3&text=abc&name=abc.txt');
});
