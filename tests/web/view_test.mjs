// The page view on a run's events alone: the status line for each state of
// a run (changed once the terminal shows what the run wrote, "Running"
// only where it takes long enough to see), what the program waits for, the
// focus moved at the run's end to the offer made for it or to Run again,
// what a screen reader is told, the short messages in the language shown.

import assert from 'node:assert/strict';
import { mock, test } from 'node:test';

import { PageView } from '../../web/page/view.js';
import { Texts } from '../../web/page/texts.js';
import { FakeElement } from './fake_dom.mjs';
import { FakeRuns, fakeScreen } from './page_fakes.mjs';

// A focusable element of `document`.
function focusable(document, tagName = 'button') {
  const element = new FakeElement(tagName);
  element.focus = () => {
    document.activeElement = element;
  };
  return element;
}

function setUp({fromFile = false, gloss = false} = {}) {
  const body = new FakeElement('body');
  const document = {body, activeElement: body};
  const input = focusable(document, 'textarea');  // the terminal's
  const terminal = {element: {contains: (element) => element === input}};
  const elements = {status: new FakeElement('p'), announce: new FakeElement('p'), again: focusable(document),
                    messages: {cascade: new FakeElement('p'), link: new FakeElement('p')}};
  if (gloss) elements.gloss = new FakeElement('p');
  if (gloss === 'reserved') elements.gloss.classList.add('reserved');  // as index.html has it
  const runs = new FakeRuns();
  const screen = fakeScreen();
  const texts = new Texts('en');
  const view = new PageView({document, elements, runs, screen, terminal, texts, fromFile});
  const status = () => [elements.status.textContent, elements.status.classList.contains('failed')];
  return {document, body, input, elements, runs, screen, texts, view, status, en: texts.current,
          waitingFor: () => body.dataset.waitingFor};
}

async function withTimers(use) {
  mock.timers.enable({apis: ['setTimeout']});
  try {
    await use((ms) => mock.timers.tick(ms));
  } finally {
    mock.timers.reset();
  }
}

test('the status follows the run once the terminal shows it: loading, each wait, running only when it takes long', async () => {
  await withTimers(async (tick) => {
    const {runs, screen, status, en, waitingFor} = setUp();
    assert.deepEqual(status(), [en.loading, false], 'before the first run');
    runs.start();
    assert.deepEqual(status(), [en.loading, false]);
    for (const answer of ['menu', 'text', 'name', 'pause', 'closing', 'other']) {
      runs.wait(answer);
      assert.notEqual(status()[0], en.waiting[answer], `${answer}: not before the terminal shows the prompt`);
      await screen.show();
      assert.deepEqual(status(), [en.waiting[answer], false], answer);
      assert.equal(waitingFor(), answer);
      runs.read('x\n');
      runs.emit('running', {run: runs.current});
      assert.equal(waitingFor(), '', `${answer}: nothing waited for while it runs`);
      tick(99);
      assert.deepEqual(status(), [en.waiting[answer], false], `${answer}: a short run is not said`);
      if (answer === 'closing') {
        tick(1);
        assert.deepEqual(status(), [en.running, false], 'running, after a while');
      }
    }
  });
});

test('the first prompt\'s gloss keeps its room, unseen, from the start: its coming moves nothing, its going does', async () => {
  await withTimers(async (tick) => {
    const {runs, screen, elements, texts} = setUp({gloss: 'reserved'});
    const gloss = elements.gloss;
    const state = () => [gloss.hidden === true, gloss.classList.contains('reserved'), gloss.textContent.slice(0, 20)];
    runs.start();
    assert.deepEqual(state(), [false, true, 'It asks which menu i'], 'before the first prompt: the menu\'s, kept unseen');
    texts.show('hu');
    assert.deepEqual(state(), [false, true, 'A menüpontot kéri: í'], 'in the language shown');
    texts.show('en');
    runs.wait('menu');
    await screen.show();
    assert.deepEqual(state(), [false, false, 'It asks which menu i'], 'at the menu: seen, the same room');
    runs.read('3\n');
    runs.emit('running', {run: runs.current});
    tick(100);
    assert.deepEqual(state(), [true, false, ''], 'once it runs: gone');
  });
});

test('under the status, the gloss of the prompt waited at, in the language shown; none while it runs or once it ended', async () => {
  await withTimers(async (tick) => {
    const {runs, screen, elements, texts} = setUp({gloss: true});
    const gloss = () => (elements.gloss.hidden ? null : elements.gloss.textContent);
    assert.equal(gloss(), null, 'before the first run');
    runs.start();
    runs.wait('menu');
    assert.equal(gloss(), null, 'not before the terminal shows the prompt');
    await screen.show();
    assert.match(gloss(), /^It asks which menu item to run/);
    texts.show('hu');
    assert.match(gloss(), /^A menüpontot kéri/, 'again in the language switched to');
    texts.show('en');
    runs.read('3\n');
    runs.emit('running', {run: runs.current});
    tick(100);
    assert.equal(gloss(), null, 'none once it runs');
    for (const [answer, start] of [['text', /^It asks for the text/], ['name', /^It asks for the report file/],
                                   ['pause', /^It pauses/], ['closing', /^All is done/]]) {
      runs.wait(answer);
      await screen.show();
      assert.match(gloss() ?? '', start, answer);
    }
    runs.end({status: 0});
    await screen.show();
    assert.equal(gloss(), null, 'none once it ended');
  });
});

test('the status at a run\'s end: its exit status, a signal, standard error, a program that could not load', async () => {
  const cases = [
    [{status: 0}, '', (en) => en.succeeded, false],
    [{status: 130, signal: 2}, '', (en) => en.interrupted('Ctrl-C', 130), true],
    [{status: 131, signal: 3}, '', (en) => en.interrupted('Ctrl-\\', 131), true],
    [{status: 1}, 'Írási hiba\n', (en) => en.failed(1, 'Írási hiba'), true],
    [{status: null, failure: 'no wasm'}, '', (en) => en.loadFailed('no wasm'), true],
  ];
  for (const [end, errors, expected, failed] of cases) {
    const {runs, screen, status, en, waitingFor} = setUp();
    runs.start();
    if (errors) runs.emit('output', {run: runs.current, text: errors, error: true});
    runs.emit('output', {run: runs.current, text: 'not an error\n', error: false});
    runs.end(end);
    assert.equal(waitingFor(), '');
    await screen.show();
    assert.deepEqual(status(), [expected(en), failed], JSON.stringify(end));
  }
});

test('what a run wrote to standard error is its own: the next run\'s status does not carry it', async () => {
  const {runs, screen, status, en} = setUp();
  runs.start();
  runs.emit('output', {run: runs.current, text: 'hiba', error: true});
  const first = runs.current;
  runs.start();
  runs.emit('output', {run: first, text: 'late', error: true});
  runs.end({status: 1});
  await screen.show();
  assert.deepEqual(status(), [en.failed(1, ''), true]);
});

test('the focus at a run\'s end goes to the offer made for it, else Run again, only from the terminal or nowhere', async () => {
  const cases = [
    {name: 'nowhere, an offer', from: 'body', offer: true, to: 'offer'},
    {name: 'nowhere, no offer', from: 'body', offer: false, to: 'again'},
    {name: 'the terminal, an offer', from: 'terminal', offer: true, to: 'offer'},
    {name: 'elsewhere on the page', from: 'other', offer: true, to: 'other'},
    {name: 'a stopped run', from: 'body', offer: true, stopped: true, to: 'body'},
    {name: 'an offer of the run before', from: 'body', offer: 'earlier', to: 'again'},
  ];
  for (const {name, from, offer, stopped = false, to} of cases) {
    const {document, body, input, elements, runs, screen, view} = setUp();
    const offered = focusable(document, 'a');
    const other = focusable(document);
    const earlier = runs.start();
    if (offer === 'earlier') view.offer(earlier, offered);
    runs.start();
    if (offer === true) view.offer(runs.current, offered);
    ({body: () => body.focus?.(), terminal: () => input.focus(), other: () => other.focus()})[from]?.();
    if (from === 'body') document.activeElement = body;
    runs.end(stopped ? {stopped: true} : {status: 0});
    assert.equal(document.activeElement, from === 'body' ? body : from === 'terminal' ? input : other,
                 `${name}: not before the terminal shows the end`);
    await screen.show();
    const expected = {offer: offered, again: elements.again, other, body}[to];
    assert.equal(document.activeElement, expected, name);
  }
});

test('a screen reader is told the text anew, even the same; where it turns on, the prompt waited at or the status', async () => {
  await withTimers(async (tick) => {
    const {runs, screen, elements, view, en} = setUp();
    view.announce('one');
    tick(50);
    assert.equal(elements.announce.textContent, 'one');
    view.announce('one');
    assert.equal(elements.announce.textContent, '', 'emptied first, so that the same text is told again');
    tick(50);
    assert.equal(elements.announce.textContent, 'one');
    runs.start();
    view.announceWhere();
    tick(50);
    assert.equal(elements.announce.textContent, en.loading, 'no prompt yet: the status');
    screen.transcript = 'Earlier paragraph.\r\n\r\n Choose:\r\n 1, 2 or 3: ';
    runs.wait('menu');
    await screen.show();
    view.announceWhere();
    tick(50);
    assert.equal(elements.announce.textContent, 'Choose:\n1, 2 or 3:');
    runs.read('1\n');
    runs.emit('running', {run: runs.current});
    view.announceWhere();
    tick(50);
    assert.equal(elements.announce.textContent, elements.status.textContent, 'running: the status');
  });
});

test('the short messages are said where they belong, in the language shown, again at each switch; a run clears the link\'s', () => {
  const {runs, elements, view, texts} = setUp();
  view.say('linkRefused', 'mode', 'link', 'linkRefusedKeptThen');
  view.say('copyRefused', 'abc');
  const {en, hu} = texts.all;
  assert.equal(elements.messages.link.textContent, en.linkRefused.mode + en.linkRefusedKeptThen);
  assert.equal(elements.messages.cascade.textContent, en.copyRefused('abc'));
  texts.show('hu');
  assert.equal(elements.messages.link.textContent, hu.linkRefused.mode + hu.linkRefusedKeptThen);
  assert.equal(elements.messages.cascade.textContent, hu.copyRefused('abc'));
  assert.equal(elements.status.textContent, hu.loading, 'the status too');
  runs.start();
  assert.equal(elements.messages.link.textContent, '', 'a run\'s start clears the link\'s message');
  assert.equal(elements.messages.cascade.textContent, hu.copyRefused('abc'), 'and leaves the picture\'s');
  view.say(null, null, 'cascade');
  assert.equal(elements.messages.cascade.textContent, '');
});

test('a link shared from a page opened as a file says where it opens', () => {
  const {elements, view, texts} = setUp({fromFile: true});
  view.say('shared', 'file:///home/a/index.html#mode=1');
  assert.equal(elements.messages.cascade.textContent, texts.current.shared('file:///home/a/index.html#mode=1') +
               texts.current.linkLocal);
  view.say('shared', 'https://example.org/#mode=1');
  assert.equal(elements.messages.cascade.textContent, texts.current.shared('https://example.org/#mode=1'));
});

test('leaving loses work where any addon says so, until its guard ends', () => {
  const {view} = setUp();
  let unsaved = false;
  const end = view.guard(() => unsaved);
  view.guard(() => false);
  assert.equal(view.losesWork(), false);
  unsaved = true;
  assert.equal(view.losesWork(), true);
  end();
  assert.equal(view.losesWork(), false);
});
