#!/usr/bin/env node
// The section about the cipher in headless Chromium, held against the
// native program: the example's matrix before a text and each pass's
// matrix of typed runs give, row by row, the codes the native program's
// report shows at the end of that pass, over the codes its report shows at
// the pass's start; each row's sum is its numbers times those codes, and
// the worked row says the same numbers. It reads at 390 × 844 (the matrix
// scrolls inside its box, the page does not) and at 1280 × 800, and axe
// finds nothing in it, both languages and schemes.
//
// Usage: about_test.js WEB_DIR NATIVE_PROGRAM [NAME]. Exits 77 (skipped) where the
// web build, the native program, puppeteer-core, axe-core or chromium is
// missing.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

const webDir = path.resolve(process.argv[2] || '');
const nativeBinary = path.resolve(process.argv[3] || '');
const puppeteer = h.requirePage(webDir);
h.skipUnless(fs.existsSync(nativeBinary), `no native program at ${nativeBinary}`);
const kAxe = path.join(h.kRepository, 'node_modules', 'axe-core', 'axe.min.js');
h.skipUnless(fs.existsSync(kAxe), 'no axe-core in node_modules (npm ci)');

const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;
const cp1250 = new TextDecoder('windows-1250');

// The native program's run of `mode` over `text`: the codes each pass of
// its report starts from and ends with, [{start, end}] in the run's order.
function nativePasses(mode, text) {
  const steps = [[MENU, `${mode}\r`], [TEXT, `${text}\r`], [NAME, 'r.txt\r']];
  if (mode === 3) steps.push([PAUSE, '\r']);
  steps.push([CLOSING, '\r']);
  const lines = cp1250.decode(h.runNative(nativeBinary, steps).files['r.txt']).split('\r\n');
  const alphabet = Array.from(lines.find((line) => /^ _aá/.test(line)).trim());
  const heading = lines.findIndex((line) => line.includes('A beolvasott szöveg és a kódok'));
  const codes = lines[heading + 3].split(',').map((n) => n.trim()).filter((n) => n !== '').map(Number);
  const states = lines.map((line) => /^ [ \d]{3}\. lépés:  (.*)$/.exec(line)).filter(Boolean)
    .map((match) => match[1].slice(1).split(' ').map((letter) => alphabet.indexOf(letter)));
  const n = codes.length;
  if (mode !== 3) return [{start: codes, end: states[n - 1]}];
  return [{start: codes, end: states[n - 1]}, {start: states[n - 1], end: states[2 * n - 1]}];
}

function open(browser, url, {viewport = {width: 1280, height: 800}, scheme = 'light'} = {}) {
  return h.PageSession.open(browser, url, {viewport, scheme, bypassCSP: true});  // axe's script
}

// The section's matrices as shown: per table its caption, its columns'
// codes (from "position: letter (code)"), its rows ({coefficients, sum,
// code}), its worked sentence, and whether every header has its scope.
function matrices(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#about-cipher-matrices table'), (table) => ({
    caption: table.caption.textContent,
    columns: Array.from(table.tHead.rows[1].cells).slice(1, -2).map((th) => Number(/\((\d+)\)$/.exec(th.textContent)[1])),
    rows: Array.from(table.tBodies[0].rows, (tr) => {
      const cells = Array.from(tr.cells, (cell) => cell.textContent);
      return {position: Number(cells[0]), coefficients: cells.slice(1, -2).map(Number), sum: Number(cells.at(-2)),
              code: Number(cells.at(-1).split(' ')[0])};
    }),
    worked: table.closest('.about-matrix').nextElementSibling.textContent,
    scoped: Array.from(table.querySelectorAll('th')).every((th) => th.hasAttribute('scope')),
  })));
}

function waitForCaptions(page, pattern, count) {
  return page.waitForFunction((source, n) => {
    const captions = Array.from(document.querySelectorAll('#about-cipher-matrices caption'), (c) => c.textContent);
    return captions.length === n && captions.every((caption) => new RegExp(source).test(caption));
  }, {timeout: 20000}, pattern.source, count);
}

// Each shown table against the native pass: its columns the pass's first
// codes, its rows' codes what the pass leaves there, its sums and its
// worked row the same numbers.
function assertHeldToNative(tables, passes, where) {
  assert.strictEqual(tables.length, passes.length, where);
  tables.forEach((table, t) => {
    const shown = Math.min(6, passes[t].start.length);
    assert.deepStrictEqual(table.columns, passes[t].start.slice(0, shown), `${where} table ${t}: columns`);
    assert.deepStrictEqual(table.rows.map((row) => row.code), passes[t].end.slice(0, shown), `${where} table ${t}: rows`);
    for (const row of table.rows) {
      const sum = row.coefficients.reduce((total, c, j) => total + c * table.columns[j], 0);
      assert.deepStrictEqual([row.sum, row.sum % 31], [sum, row.code], `${where} table ${t} row ${row.position}`);
      assert.ok(row.coefficients.slice(row.position).every((c) => c === 0), `${where}: lower-triangular`);
    }
    const last = table.rows.at(-1);
    const terms = last.coefficients.map((c, j) => `${c} × ${table.columns[j]}`).join(' + ');
    assert.ok(table.worked.startsWith(`Position ${last.position} after the pass: ${terms} = ${last.sum}, and ` +
                                      `${last.sum} modulo 31 is ${last.code}: `), `${where}: ${table.worked}`);
    assert.ok(table.scoped, `${where}: every header has its scope`);
  });
}

const TESTS = {
  async 'the example before a text, then typed runs: every table holds the native program\'s passes'(browser, server) {
    const session = await open(browser, server.url);
    const {page} = session;
    await waitForCaptions(page, /“titok”/, 1);
    assertHeldToNative(await matrices(page), nativePasses(1, 'titok'), 'the example');
    for (const [mode, text] of [[3, 'kaszkád zz'], [2, 'ab'], [1, 'zöld üveg']]) {
      const answers = [[MENU, `${mode}\r`], [TEXT, `${text}\r`], [NAME, 'r.txt\r']];
      if (mode === 3) answers.push([PAUSE, '\r']);
      await session.answer(answers);
      await waitForCaptions(page, /of this run/, mode === 3 ? 2 : 1);
      assertHeldToNative(await matrices(page), nativePasses(mode, text), `mode ${mode} ${text}`);
      await session.answer([[CLOSING, '\r']]);
      assert.strictEqual(await session.ended(), 0);
      await page.click('#again');
      session.seen = 0;
      await waitForCaptions(page, /“titok”/, 1);  // a new run: its example again, until its text
    }
  },

  async 'an empty text: a note and no matrix'(browser, server) {
    const session = await open(browser, server.url);
    await session.answer([[MENU, '1\r'], [TEXT, '\r'], [NAME, 'r.txt\r']]);
    await session.page.waitForFunction(() => !document.getElementById('about-cipher-note').hidden &&
      document.querySelectorAll('#about-cipher-matrices table').length === 0, {timeout: 20000});
    assert.match(await session.page.$eval('#about-cipher-note', (p) => p.textContent), /text is empty/);
  },

  async 'on a phone the matrix scrolls inside its box, the page does not; at 1280 it reads whole'(browser, server) {
    const link = `#mode=3&text=${encodeURIComponent('kaszkád zz')}&name=r.txt`;
    for (const [width, height, scrolls] of [[390, 844, true], [1280, 800, false]]) {
      const session = await open(browser, server.url + link, {viewport: {width, height}});
      await waitForCaptions(session.page, /of this run/, 2);
      const look = await session.page.evaluate(() => {
        const box = document.querySelector('.about-matrix');
        const section = document.getElementById('about-cipher').getBoundingClientRect();
        return {page: document.documentElement.scrollWidth, view: window.innerWidth, box: box.clientWidth,
                table: box.scrollWidth, right: section.right, font: parseFloat(getComputedStyle(box).fontSize),
                overflow: getComputedStyle(box).overflowX};
      });
      const where = `${width}: ${JSON.stringify(look)}`;
      assert.ok(look.page <= look.view, `${where}: the page scrolls sideways`);
      assert.ok(look.right <= look.view + 0.5, where);
      assert.strictEqual(look.overflow, 'auto', where);
      assert.strictEqual(look.table > look.box, scrolls, `${where}: the matrix scrolls inside its box`);
      assert.ok(look.font >= 14, where);
      await session.page.close();
    }
  },

  async 'axe finds nothing in the section, both languages and schemes'(browser, server) {
    for (const scheme of ['light', 'dark']) {
      const session = await open(browser, server.url + `#mode=3&text=abc&name=r.txt`, {scheme});
      const {page} = session;
      await waitForCaptions(page, /of this run/, 2);
      await page.addScriptTag({path: kAxe});
      const violations = () => page.evaluate(async () => (await window.axe.run('#about-cipher')).violations
        .map((v) => `${v.id}: ${v.nodes.map((node) => node.target).join(', ')}`));
      assert.deepStrictEqual(await violations(), [], `${scheme}, English`);
      assert.deepStrictEqual(await page.evaluate(h.lowContrast), [], `${scheme}: contrast`);
      // The switch's own click: under load, a pointer's click where
      // puppeteer had measured the button was lost one time in two (8 suites
      // at once), the page still moving after the link's run.
      await page.$eval('#language', (button) => button.click());
      await waitForCaptions(page, /A futás/, 2);
      assert.strictEqual(await page.$eval('#about-cipher-heading', (e) => e.textContent), 'Erről a rejtjelről');
      assert.deepStrictEqual(await violations(), [], `${scheme}, in Hungarian`);
      await page.$eval('#language', (button) => button.click());  // back to English, remembered for the next pages
      await page.close();
    }
  },
};

h.runTests(TESTS, webDir, puppeteer, process.argv[4] ?? '');
