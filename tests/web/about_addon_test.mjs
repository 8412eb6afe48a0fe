// The section about the cipher as an addon: what it shows before the
// binding, before a text, for a run's text and for an empty one; the table
// a screen reader reads (caption, headers with their scope); the language
// switched; a new run's model taking over and an ended run's drawing
// nothing more; text only, never markup.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { activate } from '../../web/about/addon.js';
import { Texts } from '../../web/page/texts.js';
import { fakeDocument, FakeElement } from './fake_dom.mjs';
import { aboutModel } from './about_fakes.mjs';

function aboutPage() {
  const made = new Map();
  const listeners = new Set();
  const page = {
    document: fakeDocument, texts: new Texts('en'),
    models: {onRun(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    }},
    elements: (id) => {
      if (!made.has(id)) made.set(id, new FakeElement('div'));
      return made.get(id);
    },
  };
  const start = (mode) => {
    const run = aboutModel(mode);
    for (const listener of listeners) listener(run.model);
    return run;
  };
  const shown = () => ({
    note: page.elements('about-cipher-note').hidden ? null : page.elements('about-cipher-note').textContent,
    captions: page.elements('about-cipher-matrices').findAll((e) => e.tagName === 'CAPTION').map((e) => e.textContent),
  });
  return {page, start, shown, listeners};
}

test('a note before the binding, the example before the text, then each pass of the run, or a note for no text', () => {
  const {page, start, shown} = aboutPage();
  const addon = activate(page);
  assert.deepEqual(shown(), {note: 'The matrix appears here once the program has loaded.', captions: []});
  const run = start(3);
  assert.deepEqual(shown().captions, []);
  run.bind();
  assert.deepEqual(shown(), {note: null, captions: [
    'An example, until a text is typed: the encoding pass over the text “titok”, all 5 positions.']});
  run.text([1, 3, 4], 'abc');
  assert.deepEqual(shown().captions, ['The encoding pass of this run: all 3 positions.',
                                      'The decoding pass of this run: all 3 positions.']);
  page.texts.show('hu');
  assert.deepEqual(shown().captions, ['A futás kódolási menete: mind a 3 hely.', 'A futás dekódolási menete: mind a 3 hely.']);
  page.texts.show('en');

  const empty = start(1);
  empty.bind();
  empty.text([], '');
  assert.deepEqual(shown(), {note: 'The run’s text is empty: its passes have no positions, so there is no matrix to show.',
                             captions: []});
  run.text([1, 3, 4], 'abc');  // the earlier run's model, no longer the page's: nothing drawn
  assert.equal(shown().captions.length, 0);
  addon.dispose();
  page.texts.show('hu');
  assert.equal(page.elements('about-cipher-note').textContent.startsWith('The run’s text'), true, 'disposed: not drawn again');
});

test('the table: a caption, column headers for the positions before the pass, a row header for each after it', () => {
  const {page, start} = aboutPage();
  activate(page);
  const run = start(1);
  run.bind();
  run.text([30, 0], 'z_');
  const table = page.elements('about-cipher-matrices').findAll((e) => e.tagName === 'TABLE')[0];
  const [thead, tbody] = table.children.slice(1);
  const headers = (row) => row.children.map((cell) => [cell.tagName, cell.textContent, cell.getAttribute('scope')]);
  assert.deepEqual(headers(thead.children[0]), [['TD', '', null], ['TH', 'Before the pass: position, letter (code)', 'colgroup'],
                                                ['TD', '', null], ['TD', '', null]]);
  assert.equal(thead.children[0].children[1].getAttribute('colspan'), '2');
  assert.deepEqual(headers(thead.children[1]), [['TH', 'After the pass', 'col'], ['TH', '1: z (30)', 'col'],
                                                ['TH', '2: _ (0)', 'col'], ['TH', 'Sum', 'col'], ['TH', 'Modulo 31', 'col']]);
  // z_: 2 × 30 = 60, 29 (y); 2 × 30 + 2 × 0 = 60, 29.
  assert.deepEqual(tbody.children.map((tr) => headers(tr)), [
    [['TH', '1', 'row'], ['TD', '2', null], ['TD', '0', null], ['TD', '60', null], ['TD', '29 y', null]],
    [['TH', '2', 'row'], ['TD', '2', null], ['TD', '2', null], ['TD', '60', null], ['TD', '29 y', null]],
  ]);
  assert.deepEqual(tbody.children.map((tr) => tr.children.slice(1, 3).map((td) => td.className)),
                   [['diagonal', 'zero'], ['', 'diagonal']]);
  const box = table.parentElement;
  assert.deepEqual([box.getAttribute('role'), box.getAttribute('tabindex'), box.getAttribute('aria-labelledby')],
                   ['region', '0', `${table.id}-caption`]);
  const markup = page.elements('about-cipher-matrices').findAll((e) => /[<>]/.test(e.text));
  assert.deepEqual(markup, []);
});
