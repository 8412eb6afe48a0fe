#!/usr/bin/env node
// Your turn's slips in headless Chromium: a whole five-letter encoding and
// the decoding of its result worked by keyboard alone (Tab and the arrow
// keys between the cells, letters typed as on the terminal, "_" or a blank
// for the space), making on the way one slip of each kind the pass can
// show, each named in the page's words for it, in the field's verdict and
// in the section's live region, in English and in Hungarian; then the same
// on a phone (390 × 844, touch), where the on-screen keyboard takes the
// lower part of the screen and every field worked stays in the room left.
// The wrong answers are worked here from each slip's definition
// (slips.js), which is first held to the judge's own table of slips. A
// position before the step's own is never in the grid, so the slip of an
// earlier position changed cannot come up there: the grid's rows are held
// to that instead.
//
// Usage: practice_slips_test.js WEB_DIR [NAME]. Exits 77 (skipped) where
// the web build, puppeteer-core or chromium is missing.
'use strict';

const assert = require('assert');
const path = require('path');
const {pathToFileURL} = require('url');
const h = require('./harness');
const s = require('./slips');

const webDir = path.resolve(process.argv[2] || '');
const puppeteer = h.requirePage(webDir);

const kText = 'ég és';  // five letters, a space among them; an encoding that wraps, a decoding that halves odd codes
const kEncodingSlips = ['ownCellLeftOut', 'wrapForgotten', 'wrapNotDue', 'oppositeOperation', 'codeBeforePass',
                        'notRight'];
const kDecodingSlips = [...kEncodingSlips.slice(0, -2), 'oddHalvedWithout31', ...kEncodingSlips.slice(-2)];
const kPhone = {width: 390, height: 844, isMobile: true, hasTouch: true};
const kOnScreenKeyboard = 336;  // CSS pixels a phone's keyboard takes at the bottom of a 390 × 844 screen
const kLanguages = {en: 'en-GB,en', hu: 'hu-HU,hu'};

let kWords;  // the page's own words (web/practice/words.js), by language

const focusedId = (page) => page.evaluate(() => document.activeElement?.id ?? '');
const focusedLabel = (page) => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? '');

// A page of its own (a browser context of its own: its own storage, so no
// language chosen on another page carries over) in `language`.
async function open(browser, server, language, viewport, scheme = 'light') {
  const context = await browser.createBrowserContext();
  const session = await h.PageSession.open(context, server.url, {viewport, scheme, languages: kLanguages[language]});
  const heading = await session.page.$eval('#practice-heading', (element) => element.textContent);
  assert.strictEqual(heading, kWords[language].practiceHeading, `the page in ${language}`);
  return {session, page: session.page, context};
}

// The learner's own `text` begun, to encode or decode: on a desktop by
// keyboard (its field, Tab to its button, Enter), on a phone by touch.
async function begin(session, page, text, pass, touch) {
  await (touch ? page.tap('#practice-own') : page.focus('#practice-own'));
  await page.$eval('#practice-own', (field) => field.select());
  await session.type(text);
  if (touch) {
    await page.tap(pass === 'encode' ? '#practice-own-encode' : '#practice-own-decode');
  } else {
    for (let i = 0; i < (pass === 'encode' ? 1 : 2); ++i) await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
  }
}

// The slip just typed at `position` of step `label`, as the page shows it.
async function slipShown(page, words, label, position, verdict) {
  const shown = await page.evaluate((at) => {
    const field = document.getElementById(`practice-cell-${at}`);
    const said = document.getElementById('practice-said');
    return {verdict: document.getElementById(field.getAttribute('aria-describedby')).textContent,
            invalid: field.getAttribute('aria-invalid'), said: said.textContent,
            live: said.getAttribute('role') === 'status' || said.getAttribute('aria-live') === 'polite'};
  }, position);
  const named = words.practiceVerdicts[verdict];
  assert.deepStrictEqual(shown, {verdict: named, invalid: 'true', live: true,
                                 said: words.practiceCellSaid({label, position, verdict: named})}, verdict);
}

// With a slip left in the field at `position` (last: the step's last), away
// by keyboard and back: Tab over the row's hint and "show" (to the next
// field and back up with an arrow key; from the last, back with Shift+Tab).
async function awayAndBack(page, words, label, position, last) {
  await page.keyboard.press('Tab');
  assert.strictEqual(await focusedLabel(page), words.practiceHintFor({label, position}));
  await page.keyboard.press('Tab');
  assert.strictEqual(await focusedLabel(page), words.practiceShowFor({label, position}));
  if (!last) {
    await page.keyboard.press('Tab');
    assert.strictEqual(await focusedId(page), `practice-cell-${position + 1}`);
    await page.keyboard.press('ArrowUp');
  } else {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
  }
  assert.strictEqual(await focusedId(page), `practice-cell-${position}`, 'back at the slip');
}

// The focused field wholly in the room the on-screen keyboard leaves (to
// the pixel a scroll rounds to), and nothing drawn over it.
async function inRoom(page, what) {
  const seen = await page.evaluate(() => {
    const field = document.activeElement;
    const box = field.getBoundingClientRect();
    const room = window.visualViewport ? window.visualViewport.height : window.innerHeight;
    const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
    return {inside: box.top >= -1 && box.bottom <= room + 1, covered: top !== field, box: [box.top, box.bottom], room};
  });
  assert.ok(seen.inside && !seen.covered, `${what}: the field at ${seen.box} in a room of ${seen.room}` +
            (seen.covered ? ', covered' : ''));
}

// Every step of `steps` (slips.js's passOf()) worked from its first field,
// each planned slip (slips.js's planSlips()) typed, checked and taken back
// on the way. `touch`: on a phone, each slip's field tapped again after it.
async function work(session, page, words, steps, plan, touch) {
  let spaces = 0;
  for (const [index, step] of steps.entries()) {
    const n = step.before.length;
    const label = step.kind === 'encoding' ? step.position : step.position - 1;
    await page.waitForFunction((first) => document.activeElement?.id === `practice-cell-${first}`,
                               {timeout: 10000}, step.position);
    const rows = await page.$$eval('#practice-grid tbody tr input', (inputs) => inputs.map((input) => input.id));
    assert.deepStrictEqual(rows, Array.from({length: n - step.position + 1}, (_, i) => `practice-cell-${step.position + i}`),
                           `step ${label}: a row for its own position and each later one, none before`);
    assert.strictEqual(await page.$eval('#practice-step', (p) => p.textContent),
                       words.practiceStep({kind: step.kind, label, position: step.position, amount: step.amount, n}));
    for (let position = step.position; position <= n; ++position) {
      assert.strictEqual(await focusedId(page), `practice-cell-${position}`, `step ${label}: the focus on its cell`);
      if (touch) await inRoom(page, `step ${label}, position ${position}`);
      const slip = plan.get(`${index}/${position}`);
      if (slip) {
        await session.type(slip.typed);
        await slipShown(page, words, label, position, slip.verdict);
        if (touch) {
          await page.tap(`#practice-cell-${position}`);  // the caret where the finger was: to the end for taking it back
          await page.keyboard.press('End');
        } else await awayAndBack(page, words, label, position, position === n);
        for (const _ of Array.from(slip.typed)) await page.keyboard.press('Backspace');
      }
      const right = step.after[position - 1];
      await session.type(s.typedOf(right, right === 0 && spaces++ % 2 === 1 ? ' ' : '_'));
      if (position < n) {
        assert.strictEqual(await page.$eval(`#practice-verdict-${position}`, (cell) => cell.textContent),
                           words.practiceVerdicts.right);
      }
    }
  }
  await page.waitForFunction((done) => document.getElementById('practice-step').textContent === done, {timeout: 10000},
                             words.practiceNoStep);
}

// The encoding of kText, then the decoding of what it gave, each with its
// slips, in `language`; on a phone where `touch`.
async function encodeThenDecode(browser, server, language, touch) {
  const {session, page, context} = await open(browser, server, language, touch ? kPhone : {width: 1400, height: 1000},
                                              touch ? 'dark' : 'light');
  try {
    const words = kWords[language];
    const encoding = s.passOf(s.codesOf(kText), 'encoding');
    const decoding = s.passOf(encoding.at(-1).after, 'decoding');
    const passes = [['encode', kText, encoding, kEncodingSlips],
                    ['decode', Array.from(encoding.at(-1).after, (code) => s.kLetters[code]).join(''), decoding,
                     kDecodingSlips]];
    for (const [pass, text, steps, slips] of passes) {
      await page.setViewport(touch ? kPhone : {width: 1400, height: 1000});  // the keyboard put away
      await begin(session, page, text, pass, touch);
      // With the first field focused, the phone's keyboard comes up: the
      // page (interactive-widget=resizes-content) is left the room above it.
      // On a phone the page follows the terminal while the exercise's run is
      // typed; once it has ended, the field that took the focus is in sight.
      // The learner taps it, and the on-screen keyboard comes up: the page
      // (interactive-widget=resizes-content) is left the room above it.
      if (touch) {
        const first = `#practice-cell-${steps[0].position}`;
        await page.waitForSelector(`${first}:focus`, {timeout: 20000});
        await page.waitForFunction(() => window.trivelandoramPage.state === 'ended', {timeout: 20000});
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
        await inRoom(page, `${pass}: the first field once the run is typed`);
        await page.tap(first);
        await page.setViewport({...kPhone, height: kPhone.height - kOnScreenKeyboard});
      }
      await work(session, page, words, steps, s.planSlips(steps, slips), touch);
    }
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    if (touch) assert.ok(width <= kPhone.width, `the page is ${width} px wide`);
  } finally {
    await context.close();
  }
}

const TESTS = {
  async 'each slip\'s wrong answer, worked from its definition, is the judge\'s table\'s'() {
    const table = s.slipsOfTable(h.kRepository);
    assert.ok(table.length >= 15, `the judge's table read (${table.length} rows)`);
    assert.deepStrictEqual(new Set(table.map((row) => row.verdict)), new Set(s.kVerdicts), 'every verdict in it');
    for (const row of table) assert.strictEqual(s.verdictOf(row.cell, row.answer), row.verdict, row.what);
  },

  async 'an encoding and its decoding by keyboard, a slip of each kind named (English)'(browser, server) {
    await encodeThenDecode(browser, server, 'en', false);
  },

  async 'an encoding and its decoding by keyboard, a slip of each kind named (Hungarian)'(browser, server) {
    await encodeThenDecode(browser, server, 'hu', false);
  },

  async 'on a phone by touch, each field in the room the on-screen keyboard leaves'(browser, server) {
    await encodeThenDecode(browser, server, 'hu', true);
  },
};

h.runMain(async () => {
  ({kPracticeTexts: kWords} = await import(pathToFileURL(path.join(h.kRepository, 'web', 'practice', 'words.js'))));
  await h.runTests(TESTS, webDir, puppeteer);
});
