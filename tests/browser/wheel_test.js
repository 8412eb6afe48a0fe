#!/usr/bin/env node
// The teaching section's pictures in headless Chromium, in runs typed at
// the terminal: every cell of every row chosen, the wheel's marked codes,
// its arrow and its wrap held against the report the native program writes
// for the same answers (the page's own report is that one, byte for byte),
// a decoding step's halving against it too; the arrow still where motion is
// reduced; the pictures beside the sentences on a computer's screen and
// below them inside a phone's width; axe in both languages and schemes.
//
// Usage: wheel_test.js WEB_DIR NATIVE_PROGRAM [NAME]. Exits 77 (skipped) where the
// web build, puppeteer-core, chromium or the native program is missing.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

const webDir = path.resolve(process.argv[2] || '');
const nativeBinary = path.resolve(process.argv[3] || '');
const puppeteer = h.requirePage(webDir);
h.skipUnless(fs.existsSync(nativeBinary), `no native program at ${nativeBinary}`);

const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;
const {reportOf} = require('./picture_check');
const kAxe = path.join(h.kRepository, 'node_modules', 'axe-core', 'axe.min.js');

const answers = (mode, text, name) => [[MENU, `${mode}\r`], [TEXT, `${text}\r`], [NAME, `${name}\r`],
                                       ...(mode === 3 ? [[PAUSE, '\r']] : [])];

function open(browser, server, {viewport = {width: 1280, height: 800}, scheme = 'light', motion} = {}) {
  return h.PageSession.open(browser, server.url, {viewport, scheme, bypassCSP: true,  // axe's script, and the report's blob: read back
                                                  media: motion ? [{name: 'prefers-reduced-motion', value: motion}] : []});
}

// A run typed at the page's terminal to its closing prompt, its picture
// whole: the page and the report it offers, held to the native program's.
async function typed(browser, server, mode, text, options) {
  const session = await open(browser, server, options);
  await session.answer(answers(mode, text, 'w.txt'));
  await session.waitFor(CLOSING);
  const {page} = session;
  await page.waitForFunction(() => {
    const probe = window.trivelandoramPage;
    return probe.pictureComplete !== null && probe.pictureComplete >= probe.prompts.at(-1) &&
      !document.getElementById('teaching-copy-pass').disabled;
  }, {timeout: 20000});
  await page.waitForSelector('#report-link:not([hidden])');
  const base64 = await page.$eval('#report-link', async (a) => {
    const bytes = new Uint8Array(await (await fetch(a.href)).arrayBuffer());
    let binary = '';
    for (const byte of bytes) binary += String.fromCharCode(byte);
    return btoa(binary);
  });
  const bytes = Buffer.from(base64, 'base64');
  const nativeReport = h.runNative(nativeBinary, [...answers(mode, text, 'w.txt'), [CLOSING, '\r']]).files['w.txt'];
  assert.ok(bytes.equals(nativeReport), `mode ${mode}, ${text}: the page's report is the native program's`);
  return {session, page, report: reportOf(nativeReport, mode)};
}

// Run in the page: the pictures as drawn now.
function drawn() {
  const wheel = document.querySelector('#teaching-wheel svg');
  const codes = (mark) => Array.from(wheel.querySelectorAll(`.wheel-code.${mark}`), (g) => Number(g.dataset.code));
  const arc = wheel.querySelector('.wheel-arc');
  const halving = document.querySelector('#teaching-halving-picture svg');
  return {
    shown: !document.getElementById('teaching-pictures').hidden,
    before: codes('before'), result: codes('result'), seam: wheel.querySelector('.wheel-seam').classList.contains('passed'),
    arc: arc && [Number(arc.dataset.from), Number(arc.dataset.to), arc.dataset.turn],
    label: wheel.getAttribute('aria-label'), title: wheel.querySelector('title').textContent,
    halving: document.getElementById('teaching-halving-figure').hidden ? null : {
      candidates: Array.from(halving.querySelectorAll('.halving-candidate'),
                             (g) => [Number(g.dataset.number), g.classList.contains('even')]),
      even: Number(halving.dataset.even), half: Number(halving.dataset.half), label: halving.getAttribute('aria-label')},
  };
}

// Every cell of every row chosen by a click, the pictures read after each.
function everyCell(page) {
  return page.evaluate((drawnSource) => {
    const read = new Function(`return (${drawnSource})()`);
    return Array.from(document.querySelectorAll('#cascade-tables table'), (table) =>
      Array.from(table.tBodies[0].rows, (tr) => Array.from(tr.cells).slice(1).map((td) => {
        td.click();
        return read();
      })));
  }, drawn.toString());
}

// Holds what the pictures showed for every cell to the report: `said` by
// table, row and position. Gives the kinds of cells seen.
function checkCells(said, report, mode, what, seen) {
  const n = report.codes.length;
  const letter = (code) => report.alphabet[code];
  const tables = mode === 3 ? [report.steps.slice(0, n), report.steps.slice(n)] : [report.steps];
  let before = report.codes;
  tables.forEach((steps, t) => {
    // The first table starts with the text as read; a later one from the last pass's end (its head).
    const rows = t === 0 ? [null, ...steps] : steps;
    rows.forEach((step, r) => {
      said[t][r].forEach((cell, j) => {
        const where = `${what}, table ${t}, row ${r}, position ${j + 1}: ${cell.label}`;
        assert.ok(cell.shown, where);
        assert.strictEqual(cell.label, cell.title, where);
        if (!step) {
          assert.deepStrictEqual([cell.before, cell.result, cell.arc, cell.halving], [[before[j]], [before[j]], null, null], where);
          assert.ok(cell.label.includes(`${letter(before[j])} (${before[j]}) is marked`), where);
          seen.held += 1;
          return;
        }
        const own = before[step.position - 1];
        const amount = step.kind === 'encoding' ? own : (own - step.codes[step.position - 1] + 31) % 31;
        const after = step.codes[j];
        if (j + 1 < step.position) {
          assert.deepStrictEqual([cell.before, cell.result, cell.arc, cell.seam], [[before[j]], [before[j]], null, false], where);
          assert.strictEqual(after, before[j], where);
          seen.untouched += 1;
        } else {
          const unreduced = step.kind === 'encoding' ? before[j] + amount : before[j] - amount;
          const wraps = unreduced < 0 || unreduced > 30;
          assert.deepStrictEqual([cell.before, cell.result, cell.seam], [[before[j]], [after], wraps], where);
          assert.deepStrictEqual(cell.arc, amount === 0 ? null
            : [before[j], unreduced, step.kind === 'encoding' ? 'clockwise' : 'anticlockwise'], where);
          assert.ok(cell.label.includes(`from ${letter(before[j])} (${before[j]}), ${amount} place`), where);
          assert.ok(cell.label.includes(amount === 0 ? `stays ${letter(after)} (${after})` : `to ${letter(after)} (${after})`), where);
          assert.strictEqual(cell.label.includes('≡'), wraps, where);
          seen[amount === 0 ? 'zero' : `${step.kind} ${wraps ? 'wraps' : 'within'}`] += 1;
        }
        if (step.kind === 'encoding') {
          assert.strictEqual(cell.halving, null, where);
        } else {
          // The halving undoes the step: its half is the amount, its even candidate the own code or 31 more.
          const even = own % 2 === 0 ? own : own + 31;
          assert.deepStrictEqual(cell.halving && [cell.halving.candidates, cell.halving.even, cell.halving.half],
                                 [[[own, even === own], [own + 31, even !== own]], even, amount], where);
          assert.ok(cell.halving.label.includes(`${even} ÷ 2 = ${amount}`), where);
          seen[own % 2 === 0 ? 'even' : 'odd'] += 1;
        }
      });
      if (step) before = step.codes;
    });
  });
}

const TESTS = {
  async 'every cell of typed runs: the wheel marks the report\'s codes and draws its amount, across 0 where it wraps'(browser, server) {
    const seen = {held: 0, untouched: 0, zero: 0, 'encoding wraps': 0, 'encoding within': 0, 'decoding wraps': 0,
                  'decoding within': 0, even: 0, odd: 0};
    // A space first: an amount of 0 in both passes; decoding alone halves the typed codes, even ones among them.
    for (const [mode, text] of [[3, '_szép nap'], [2, 'zöld'], [1, 'zz']]) {
      const {page, report} = await typed(browser, server, mode, text);
      checkCells(await everyCell(page), report, mode, `mode ${mode}, ${text}`, seen);
      await page.close();
    }
    for (const [kind, count] of Object.entries(seen)) assert.ok(count > 0, `no cell of the kind ${kind}: ${JSON.stringify(seen)}`);
  },

  async 'the wheel speaks the page\'s language; its arrow is drawn at once where motion is reduced'(browser, server) {
    for (const motion of ['reduce', 'no-preference']) {
      const {page} = await typed(browser, server, 1, 'zz', {motion});
      // Step 2 at position 2: 29 + 29 = 58, past 30.
      await page.click('#cascade-tables table tbody tr:nth-child(3) td:nth-child(3)');
      const animation = await page.$eval('#teaching-wheel .wheel-arc', (arc) => getComputedStyle(arc).animationName);
      assert.strictEqual(animation, motion === 'reduce' ? 'none' : 'wheel-sweep', motion);
      if (motion === 'reduce') {
        await page.click('#language');
        const hu = await page.evaluate(drawn);
        assert.strictEqual(hu.label, 'A 31 kód kereke, a 2. hely: indulás: y (29); 29 lépés előre, az óramutató ' +
          'járásával egyezően, a 30-on és a 0-n át; érkezés: w (27). 29 + 29 = 58 ≡ 27 (modulo 31).');
        assert.ok((await page.$eval('#teaching-modulo', (p) => p.textContent)).startsWith('Modulo 31 (31-es maradékkal)'));
        await page.click('#language');  // English again, remembered for the next pages
      }
      await page.close();
    }
  },

  async 'on a phone the pictures fit its width, below the cell\'s sentence'(browser, server) {
    const phone = {width: 390, height: 844, isMobile: true, hasTouch: true};
    const {page} = await typed(browser, server, 2, 'zöld', {viewport: phone});
    await page.$eval('#cascade-tables table tbody tr:nth-child(2) td:nth-child(4)', (td) => td.click());
    const boxes = await page.evaluate(() => {
      const box = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
      return {wheel: box('#teaching-wheel svg'), halving: box('#teaching-halving-picture svg'), cell: box('#teaching-cell'),
              width: document.documentElement.clientWidth, scroll: document.documentElement.scrollWidth};
    });
    for (const name of ['wheel', 'halving']) {
      assert.ok(boxes[name].left >= 0 && boxes[name].right <= boxes.width && boxes[name].width >= 200, JSON.stringify(boxes));
      assert.ok(boxes[name].top >= boxes.cell.bottom, `${name} below the sentence: ${JSON.stringify(boxes)}`);
    }
    assert.ok(boxes.scroll <= boxes.width, `nothing wider than the phone: ${JSON.stringify(boxes)}`);
    await page.close();
  },

  async 'at 1280×800 the pictures stand beside the sentences, whole in the window with them at a decoding step'(browser, server) {
    const {page} = await typed(browser, server, 3, 'zöld');
    await page.click('#teaching-start');
    for (let step = 1; step <= 6; ++step) await page.click('#teaching-next');
    await page.waitForFunction(() => window.trivelandoramPage.teaching.state().shown === 6);
    const inView = () => {
      const box = (selector) => document.querySelector(selector).getBoundingClientRect();
      const [cell, wheel, halving] = ['#teaching-cell', '#teaching-wheel svg', '#teaching-halving-picture svg'].map(box);
      const whole = (b) => b.top >= 0 && b.bottom <= window.innerHeight && b.left >= 0 && b.right <= window.innerWidth;
      return whole(cell) && whole(wheel) && whole(halving) && wheel.left >= cell.right && halving.left >= cell.right;
    };
    // The sentence's scroll is smooth where motion is not reduced: in view once it has come to rest.
    await page.waitForFunction(inView, {timeout: 3000});
    await page.close();
  },

  async 'axe finds nothing in the pictures, both languages and schemes'(browser, server) {
    for (const scheme of ['light', 'dark']) {
      const {page} = await typed(browser, server, 3, 'zöld', {scheme});
      await page.addScriptTag({path: kAxe});
      const violations = () => page.evaluate(async () => (await window.axe.run(document, {exclude: [['#terminal']]})).violations
        .map((v) => `${v.id}: ${v.nodes.map((node) => node.target).join(', ')}`));
      // A decoding cell: the wheel and the halving both shown.
      await page.click('#cascade-tables table:nth-of-type(2) tbody tr:nth-child(2) td:nth-child(4)');
      assert.deepStrictEqual((await page.evaluate(drawn)).halving !== null, true);
      assert.deepStrictEqual(await violations(), [], `${scheme}, in English`);
      await page.click('#language');
      assert.deepStrictEqual(await violations(), [], `${scheme}, in Hungarian`);
      await page.click('#language');
      await page.close();
    }
  },
};

h.runTests(TESTS, webDir, puppeteer, process.argv[4] ?? '');
