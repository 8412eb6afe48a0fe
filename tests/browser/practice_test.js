#!/usr/bin/env node
// Your turn in headless Chromium: a whole encoding worked by keyboard alone
// at a desktop's size, and a decoding on a phone's (390 × 844), each cell
// typed as on the terminal, the program's verdict on a slip shown by name,
// a hint and "show", the step-through moving on as each step is done, the
// tab's tally; the worksheet a link names, the same sheet for the same
// link, its key held to the cascade worked here independently; axe clean
// in each of these states.
//
// Usage: practice_test.js WEB_DIR [NAME]. Exits 77 (skipped) where the web
// build, puppeteer-core or chromium is missing.
'use strict';

const assert = require('assert');
const path = require('path');
const h = require('./harness');

const webDir = path.resolve(process.argv[2] || '');
const puppeteer = h.requirePage(webDir);
const kAxe = path.join(h.kRepository, 'node_modules', 'axe-core', 'axe.min.js');
// The program's alphabet, for the expected answers worked here on their own.
const kLetters = '_aábcdeéfghijklmnoöpqrstuüvwxyz';
const codesOf = (text) => Array.from(text, (letter) => kLetters.indexOf(letter === ' ' ? '_' : letter));

// The steps of a pass, worked apart from the program: [{position, amount,
// before, after}] in the order a learner works them.
function passOf(codes, kind) {
  const steps = [];
  let now = [...codes];
  const n = codes.length;
  for (let i = 0; i < n; ++i) {
    const position = kind === 'encoding' ? i + 1 : n - i;
    const at = now[position - 1];
    const amount = kind === 'encoding' ? at : (at % 2 === 0 ? at : at + 31) / 2;
    const after = now.map((code, j) => (j + 1 < position ? code
      : ((kind === 'encoding' ? code + amount : code - amount) % 31 + 31) % 31));
    steps.push({position, amount, before: now, after});
    now = after;
  }
  return steps;
}

// `browser`: a browser or one of its contexts; `made`: a page made there
// beforehand (one whose preferred languages are set), else a new one.
async function open(browser, url, {viewport = {width: 1400, height: 1000}, scheme = 'light'} = {}, made = null) {
  const session = await h.PageSession.open(browser, url, {viewport, scheme, bypassCSP: true, page: made ?? undefined});
  await session.page.addScriptTag({path: kAxe});
  return {session, page: session.page};
}

const violations = (page) => page.evaluate(async () => (await window.axe.run(document, {exclude: [['#terminal']]}))
  .violations.map((v) => `${v.id}: ${v.nodes.map((node) => node.target).join(', ')}`));

const focusedId = (page) => page.evaluate(() => document.activeElement?.id ?? '');
const verdictAt = (page, position) => page.$eval(`#practice-verdict-${position}`, (cell) => cell.textContent);

// The learner's own text begun by keyboard: typed into the field, the
// button reached with Tab (`tabs` of them) and pressed with Enter.
async function begin(session, page, text, tabs) {
  await page.focus('#practice-own');
  await session.type(text);
  for (let i = 0; i < tabs; ++i) await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#practice-cell-1, #practice-grid input', {timeout: 20000});
}

// Every step of `steps` worked by keyboard from the focused first field:
// each cell's letter typed, except where `slip(step, position)` gives
// [typed, the verdict's words] first (checked, then taken back).
async function work(session, page, steps, slip) {
  for (const [s, step] of steps.entries()) {
    await page.waitForFunction((position) => {
      const first = document.querySelector('#practice-grid tbody tr input');
      return first && first.id === `practice-cell-${position}`;
    }, {timeout: 10000}, step.position);
    for (let position = step.position; position <= step.before.length; ++position) {
      assert.strictEqual(await focusedId(page), `practice-cell-${position}`, `step ${s + 1}: the focus on its cell`);
      const label = await page.$eval(`#practice-cell-${position}`, (input) => input.getAttribute('aria-label'));
      assert.match(label, new RegExp(`^Step \\d+, position ${position}$`));
      const wrong = slip(step, position);
      if (wrong) {
        const [typed, words] = wrong;
        await session.type(typed);
        assert.strictEqual(await verdictAt(page, position), words, `the slip ${typed} named`);
        assert.match(await page.$eval('#practice-said', (p) => p.textContent), new RegExp(`position ${position}: `));
        assert.deepStrictEqual(await violations(page), [], 'a wrong cell');
        for (const _ of Array.from(typed)) await page.keyboard.press('Backspace');
      }
      await session.type(kLetters[step.after[position - 1]].replace('_', ' '));
      if (position < step.before.length) {
        assert.strictEqual(await verdictAt(page, position), 'Right.');
      }
    }
  }
}

const TESTS = {
  async 'a whole encoding by keyboard, the wrap forgotten named, then the tally'(browser, server) {
    const {session, page} = await open(browser, server.url);
    const text = 'kutya';
    const steps = passOf(codesOf(text), 'encoding');
    let slipped = 0;
    await begin(session, page, text, 1);
    assert.strictEqual(await page.$eval('#practice-on', (box) => box.checked), true);
    assert.deepStrictEqual(await violations(page), [], 'the first step\'s grid');
    await work(session, page, steps, (step, position) => {
      const sum = step.before[position - 1] + step.amount;
      const right = step.after[position - 1];
      if (slipped > 0 || sum < 31 || String(sum)[0] === String(right)) return null;
      slipped += 1;
      return [String(sum), 'The wrap past 30 is forgotten: take the sum modulo 31.'];
    });
    assert.strictEqual(slipped, 1, 'the text has a cell that wraps');
    await page.waitForFunction(() => document.getElementById('practice-step').textContent.startsWith('No step is left'));
    const state = await page.evaluate(() => window.trivelandoramPage.teaching.state());
    assert.deepStrictEqual([state.shown, state.total], [5, 5], 'the step-through moved on to the last step');
    const cells = steps.reduce((sum, step) => sum + step.before.length - step.position + 1, 0);
    assert.match(await page.$eval('#practice-tally', (p) => p.textContent),
                 new RegExp(`^In this tab: ${cells - 1} of ${cells} cells right at the first try.*the wrap forgotten`));
    assert.deepStrictEqual(await violations(page), [], 'every step done');
  },

  async 'a decoding on a phone, the opposite operation named, a hint and show'(browser, server) {
    const {session, page} = await open(browser, server.url, {viewport: {width: 390, height: 844, isMobile: true,
                                                                       hasTouch: true}, scheme: 'dark'});
    const text = 'kép';
    const steps = passOf(codesOf(text), 'decoding');
    let slipped = 0;
    await begin(session, page, text, 2);
    const first = await page.$eval('#practice-step', (p) => p.textContent);
    assert.match(first, new RegExp(`undoes position 3, amount ${steps[0].amount}\\.`));
    // A hint, then the second, for the first cell; the field keeps the focus.
    await page.click('#practice-grid tbody tr:first-child button');
    await page.click('#practice-grid tbody tr:first-child button');
    const hint = await page.$eval('#practice-grid .practice-hint', (span) => span.textContent);
    const {before, amount} = {before: steps[0].before[2], amount: steps[0].amount};
    assert.strictEqual(hint, `${before} − ${amount} = ${before - amount < 0 ? `−${amount - before}` : before - amount}, before the wrap`);
    assert.deepStrictEqual(await violations(page), [], 'a hint shown, on a phone, dark');
    await page.focus('#practice-cell-3');
    await work(session, page, steps, (step, position) => {
      if (slipped > 0) return null;
      const opposite = (step.before[position - 1] + step.amount) % 31;
      if (opposite === step.after[position - 1] || opposite === step.before[position - 1]) return null;
      slipped += 1;
      return [String(opposite), 'The wrong way round: encoding adds the amount, decoding takes it away.'];
    });
    await page.waitForFunction(() => document.getElementById('practice-step').textContent.startsWith('No step is left'));
    assert.strictEqual(slipped, 1);
    // The whole page fits the phone's width.
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 390, `the page is ${width} px wide`);
  },

  async 'show fills a cell with the program\'s answer'(browser, server) {
    const {session, page} = await open(browser, server.url);
    await begin(session, page, 'ab', 1);
    await page.click('#practice-grid tbody tr:first-child td:last-child button:nth-of-type(2)');
    assert.strictEqual(await page.$eval('#practice-cell-1', (input) => input.value), 'á');
    assert.strictEqual(await verdictAt(page, 1), 'Right.');
    assert.strictEqual(await focusedId(page), 'practice-cell-2');
  },

  async 'a worksheet from its link: the same sheet each time, its key the cascade'(browser, server) {
    const link = '#worksheet=hetfo-7b&n=4&len=5&pass=encode';
    const sheets = [];
    for (const language of ['en', 'hu']) {
      const {page} = await open(browser, server.url + link);
      if (language === 'hu') await page.$eval('#language', (button) => button.click());
      await page.waitForSelector('#worksheet:not([hidden]) .worksheet-grid');
      const sheet = await page.evaluate(() => Array.from(document.querySelectorAll('#worksheet-sheet .worksheet-grid'),
        (table) => Array.from(table.rows, (row) => Array.from(row.cells, (cell) => cell.textContent))));
      const key = await page.evaluate(() => Array.from(document.querySelectorAll('#worksheet-key .worksheet-grid'),
        (table) => Array.from(table.rows, (row) => Array.from(row.cells, (cell) => cell.textContent))));
      assert.strictEqual(sheet.length, 4);
      for (const [i, rows] of key.entries()) {
        const given = rows[1].slice(1).map((cell) => Number(cell.split(' ')[1]));
        assert.strictEqual(given.length, 5);
        const expected = passOf(given, 'encoding');
        assert.deepStrictEqual(rows.slice(2).map((row) => row.slice(1).map((cell) => Number(cell.split(' ')[1]))),
                               expected.map((step) => step.after), `exercise ${i + 1}'s key`);
        assert.ok(sheet[i].slice(2).every((row) => row.slice(1).every((cell) => cell === '')), 'the sheet is blank');
      }
      sheets.push(key.map((rows) => rows[1].slice(1)));
      assert.deepStrictEqual(await violations(page), [], `the worksheet (${language})`);
      await page.emulateMediaType('print');
      const printed = await page.evaluate(() => ['console', 'cascade', 'teaching', 'practice', 'worksheet'].map(
        (id) => getComputedStyle(document.getElementById(id)).display !== 'none'));
      assert.deepStrictEqual(printed, [false, false, false, false, true], 'the worksheet alone printed');
      const pdf = await page.pdf({format: 'A4'});
      assert.ok(pdf.length > 1000);
      if (language === 'hu') await page.$eval('#language', (button) => button.click());  // back to English for the next pages
    }
    assert.deepStrictEqual(sheets[0], sheets[1], 'one link, one sheet');
    // A sheet of a new seed from the section's button, its link in the address, put away again.
    const {page} = await open(browser, server.url);
    await page.click('#practice-worksheet-decode');
    await page.waitForSelector('#worksheet:not([hidden]) .worksheet-grid');
    assert.match(await page.evaluate(() => location.hash), /^#worksheet=[0-9a-f]{16}&n=6&len=3&pass=decode$/);
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'worksheet-heading');
    await page.click('#worksheet-close');
    assert.strictEqual(await page.$eval('#worksheet', (section) => section.hidden), true);
    assert.strictEqual(await page.evaluate(() => location.hash), '');
  },

  async 'axe finds nothing in Your turn\'s states, both languages and schemes'(browser, server) {
    const kWorksheet = '#worksheet=axe-1&n=2&len=3&pass=decode';
    for (const scheme of ['light', 'dark']) {
      for (const [language, languages] of [['en', 'en-GB,en'], ['hu', 'hu-HU,hu']]) {
        const context = await browser.createBrowserContext();
        try {
          const shown = await context.newPage();
          const client = await shown.createCDPSession();
          await client.send('Emulation.setUserAgentOverride', {userAgent: await browser.userAgent(), acceptLanguage: languages});
          const {session} = await open(context, server.url, {scheme, viewport: {width: 1280, height: 900}}, shown);
          const where = (state) => `${state} (${scheme}, ${language})`;
          assert.strictEqual(await shown.evaluate(() => document.documentElement.lang), language);
          await begin(session, shown, 'abc', 1);
          const steps = passOf(codesOf('abc'), 'encoding');
          // A slip: the step's own position left as it was.
          await session.type(kLetters[steps[0].before[0]]);
          assert.strictEqual(await shown.$eval('#practice-verdict-1', (cell) => cell.dataset.verdict), 'ownCellLeftOut');
          assert.deepStrictEqual(await violations(shown), [], where('a slip shown'));
          await shown.click('#practice-grid tbody tr:nth-child(2) td:last-child button:nth-of-type(1)');
          await shown.click('#practice-grid tbody tr:nth-child(2) td:last-child button:nth-of-type(1)');
          assert.notStrictEqual(await shown.$eval('#practice-grid tbody tr:nth-child(2) .practice-hint', (span) => span.textContent), '');
          assert.deepStrictEqual(await violations(shown), [], where('a hint shown'));
          await shown.click('#practice-grid tbody tr:nth-child(3) td:last-child button:nth-of-type(2)');
          assert.strictEqual(await shown.$eval('#practice-cell-3', (input) => input.value), kLetters[steps[0].after[2]]);
          assert.deepStrictEqual(await violations(shown), [], where('a cell shown'));
          // The step done: its first two cells right, the next step's grid drawn.
          for (const position of [1, 2]) {
            await shown.focus(`#practice-cell-${position}`);
            await shown.$eval(`#practice-cell-${position}`, (input) => input.select());
            await session.type(kLetters[steps[0].after[position - 1]]);
          }
          await shown.waitForSelector('#practice-grid tbody tr:first-child #practice-cell-2');
          assert.deepStrictEqual(await violations(shown), [], where('a step done'));
          await shown.evaluate((link) => (location.hash = link), kWorksheet);
          await shown.waitForSelector('#worksheet:not([hidden]) #worksheet-key .worksheet-grid');
          assert.deepStrictEqual(await violations(shown), [], where('the worksheet'));
        } finally {
          await context.close();
        }
      }
    }
  },
};

h.runTests(TESTS, webDir, puppeteer);
