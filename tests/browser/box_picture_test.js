#!/usr/bin/env node
// The box's text pictured in the Quick view, in headless Chromium: once the
// typing pauses, the picture under the box holds the rows of the report a
// native console run of mode 3 over the text writes; the teaching section
// steps through it and Your turn works its next step; the Console view
// shows the console run's picture again; an empty text has no picture; and
// axe-core finds no violation in either scheme or language.
//
// Usage: box_picture_test.js WEB_DIR NATIVE_BINARY. Exits 77 (skipped) where
// the web build, puppeteer-core, axe-core or chromium is missing.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');
const {checkPicture, picture, reportOf} = require('./picture_check');

const [webDir, nativeBinary] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = h.requirePage(webDir);
h.skipUnless(nativeBinary && fs.existsSync(nativeBinary), `no native program at ${nativeBinary}`);
const axePath = path.join(h.kRepository, 'node_modules', 'axe-core', 'axe.min.js');
h.skipUnless(fs.existsSync(axePath), 'no axe-core in node_modules (npm ci)');

const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;

// The report a native console run of `mode` over `text` (typed whole, as
// into the box) writes.
function nativeReport(mode, text) {
  const steps = [[MENU, `${mode}\r`], [TEXT, `${text}\r`], [NAME, 'r.txt\r']];
  if (mode === 3) steps.push([PAUSE, '\r']);
  steps.push([CLOSING, '\r']);
  return reportOf(h.runNative(nativeBinary, steps).files['r.txt']);
}

async function open(browser, url, options = {}) {
  const session = await h.PageSession.open(browser, url, options);
  session.page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await session.page.waitForFunction(() => !document.getElementById('views').hidden, {timeout: 15000});
  return session;
}

async function toQuick(page) {
  await page.click('#tab-box');
  await page.waitForFunction(() => !/…/.test(document.getElementById('box-count').textContent), {timeout: 15000});
}

// `text` typed into the box, key by key; resolves once its picture, made
// after the typing paused, is whole in the page.
async function typeAndPicture(page, text) {
  await page.$eval('#box-text', (field) => {
    field.value = '';
    field.dispatchEvent(new Event('input', {bubbles: true}));
  });
  await page.type('#box-text', text);
  await page.waitForFunction((typed) => {
    const {boxPictured, pictureComplete} = window.trivelandoramPage;
    return boxPictured?.text === typed && pictureComplete !== null && pictureComplete >= boxPictured.at;
  }, {timeout: 20000}, text);
}

// What the picture's section and the teaching section show of the model on view.
function onView(page) {
  return page.evaluate(() => ({
    teaching: window.trivelandoramPage.teaching.state(),
    chosen: document.querySelector('#cascade-tables tr.chosen')?.cells[0].textContent ?? null,
    cell: document.getElementById('teaching-cell').textContent,
    stop: document.getElementById('cascade-stop').hidden ? null : document.getElementById('cascade-stop').textContent,
    shown: ['cascade', 'teaching', 'practice'].map((id) => getComputedStyle(document.getElementById(id)).display),
  }));
}

// A button pressed as a keyboard presses it: the picture's smooth scroll to
// a cell chosen moves a button under a pointer.
const press = (page, id) => page.$eval(`#${id}`, (button) => button.click());

async function axeViolations(page) {
  await page.evaluate(fs.readFileSync(axePath, 'utf8'));
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {resultTypes: ['violations']});
    return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  });
}

const kText = 'a b_c árvíz';  // its stop: í, which the alphabet lacks

const TESTS = {
  async 'a text typed in the Quick view: its picture under the box, row for row the native report\'s'(browser, server) {
    const {page} = await open(browser, server.url);
    await toQuick(page);
    await typeAndPicture(page, kText);
    checkPicture(await picture(page), nativeReport(3, kText), 3, JSON.stringify(kText));
    const view = await onView(page);
    assert.deepStrictEqual(view.shown, ['block', 'block', 'block'], 'the picture, the stepper and Your turn shown');
    assert.match(view.stop ?? '', /í/, 'where the text stopped, said');
    assert.deepStrictEqual([view.teaching.shown, view.teaching.total], [18, 18], 'both passes of its 9 letters');
    assert.strictEqual(await page.evaluate(() => document.getElementById('cascade-tables').getBoundingClientRect().top >
                                           document.getElementById('box-results').getBoundingClientRect().bottom),
                       true, 'under the box');
  },

  async 'its steps stepped through, and one cell of Your turn worked'(browser, server) {
    const {page} = await open(browser, server.url);
    await toQuick(page);
    await typeAndPicture(page, 'abc');
    const report = nativeReport(3, 'abc');
    await press(page, 'teaching-start');
    await press(page, 'teaching-next');
    let view = await onView(page);
    assert.deepStrictEqual([view.teaching.shown, view.chosen], [1, '1.'], 'the first step shown, its row chosen');
    assert.ok(view.cell !== '', 'its cell explained');
    await press(page, 'teaching-next');
    view = await onView(page);
    assert.deepStrictEqual([view.teaching.shown, view.chosen], [2, '2.']);
    await press(page, 'practice-on');
    await page.waitForSelector('#practice-cell-3', {timeout: 10000});
    const letter = report.steps[2].letters[2];
    await page.type('#practice-cell-3', letter === '_' ? ' ' : letter);
    // Its one cell right, the step is done: it is shown, and the next one is the learner's.
    await page.waitForFunction(() => window.trivelandoramPage.teaching.state().shown === 3, {timeout: 5000});
    assert.strictEqual((await onView(page)).chosen, '3.', 'the step worked is shown');
    assert.match(await page.$eval('#practice-said', (said) => said.textContent), /3/);
    assert.strictEqual(await page.$eval('#practice-cell-3', (input) => input.value), '', 'the next step\'s cell');
  },

  async 'back in the Console view, the console run\'s picture again; an empty text has none'(browser, server) {
    const session = await open(browser, server.url);
    const {page} = session;
    await session.answer([[MENU, '1\r'], [TEXT, 'ab\r'], [NAME, 'r.txt\r']]);
    await session.waitFor(CLOSING);
    await page.waitForFunction(() => window.trivelandoramPage.pictureComplete !== null &&
                               document.querySelectorAll('#cascade-tables table').length === 1, {timeout: 20000});
    checkPicture(await picture(page), nativeReport(1, 'ab'), 1, 'the console run');
    await press(page, 'teaching-previous');
    const consoleRun = {picture: await picture(page), view: await onView(page)};
    await toQuick(page);
    await typeAndPicture(page, 'abc');
    assert.strictEqual((await picture(page)).length, 2, 'the box\'s text\'s both passes');
    await page.evaluate(() => {
      window.trivelandoramPage.pictureComplete = null;
    });
    await page.click('#tab-console');
    await page.waitForFunction(() => window.trivelandoramPage.pictureComplete !== null, {timeout: 20000});
    assert.deepStrictEqual(await picture(page), consoleRun.picture, 'the console run\'s picture');
    const back = await onView(page);
    assert.deepStrictEqual([back.teaching, back.chosen, back.cell], [consoleRun.view.teaching, consoleRun.view.chosen,
                                                                     consoleRun.view.cell], 'its step and cell');
    await page.click('#tab-box');
    await typeAndPicture(page, '');
    assert.deepStrictEqual(await picture(page), [], 'no picture of an empty text');
    assert.strictEqual((await onView(page)).teaching.total, 0);
  },

  async 'axe-core: no violation in the Quick view with its picture, in both schemes and both languages'(
      browser, server) {
    for (const [scheme, languages] of [['light', 'en-GB,en'], ['dark', 'hu-HU,hu']]) {
      const {page} = await open(browser, server.url, {scheme, languages});
      await toQuick(page);
      await typeAndPicture(page, 'abC');
      await press(page, 'teaching-start');
      await press(page, 'practice-on');
      await page.waitForSelector('#practice-grid input', {timeout: 10000});
      assert.deepStrictEqual(await axeViolations(page), [], `${scheme}, ${languages}`);
      assert.deepStrictEqual(await page.evaluate(h.lowContrast), [], `contrast, ${scheme}`);
    }
  },
};

h.runTests(TESTS, webDir, puppeteer, process.argv[4] ?? '');
