#!/usr/bin/env node
// What a teacher prints and shows, in headless Chromium: the three prints
// the teaching section offers (everything, compact, the steps shown so far)
// as Chromium lays them out on A4 and as its PDF counts their pages, the
// compact one held to the console's own step lines; and the results hidden
// for a class to predict: the cells the step shown changes blank, saying so
// to a screen reader, back on Reveal and on R or Enter in the projector
// view, axe clean with them hidden in both languages and schemes.
//
// Usage: print_test.js WEB_DIR [NAME]. Exits 77 (skipped) where the web
// build, puppeteer-core or chromium is missing.
'use strict';

const assert = require('assert');
const path = require('path');
const h = require('./harness');

const webDir = path.resolve(process.argv[2] || '');
const puppeteer = h.requirePage(webDir);
const kAxe = path.join(h.kRepository, 'node_modules', 'axe-core', 'axe.min.js');
const kAlphabet = '_aábcdeéfghijklmnoöpqrstuüvwxyz';
const kLetters = 'aábcdeéfghijklmnoöpqrstuüvwxyz_';
const lettersOf = (n, step) => Array.from({length: n}, (_, i) => kLetters[(i * step) % 31]).join('');
const link = (mode, text, step) =>
  `#mode=${mode}&text=${encodeURIComponent(text)}&name=r.txt` + (step === undefined ? '' : `&step=${step}`);
// A4 across, less its margins of 8 mm, at 96 pixels an inch.
const kPrintable = (297 - 2 * 8) / 25.4 * 96;

// A link's run played to its end, its picture whole.
async function played(browser, server, mode, text, {scheme = 'light', step} = {}) {
  const session = await h.PageSession.open(browser, server.url + link(mode, text, step),
                                           {viewport: {width: 1400, height: 1000}, scheme, bypassCSP: true});  // axe's script
  const {page} = session;
  assert.strictEqual(await session.ended(), 0);
  await page.waitForFunction(() => {
    const probe = window.trivelandoramPage;
    return probe.pictureComplete !== null && probe.pictureComplete >= probe.prompts.at(-1) &&
      !document.getElementById('teaching-copy-pass').disabled;
  }, {timeout: 20000});
  return {session, page};
}

// The console's step lines, as the run wrote them: [{label, letters}].
async function consoleSteps(session) {
  const steps = [];
  for (const line of (await session.transcript()).split(/\r*\n/)) {
    const match = /^ ([ \d]{3})\. lépés:  (.*)$/.exec(line);
    if (match) steps.push({label: Number(match[1]), letters: match[2] === '' ? '' : match[2].slice(1).split(' ').join('')});
  }
  return steps;
}

// The page printed (the paper's width, print media) as Chromium's PDF: its pages.
async function printedPages(page) {
  const pdf = Buffer.from(await page.pdf({format: 'A4', preferCSSPageSize: true, printBackground: true}));
  assert.strictEqual(pdf.subarray(0, 5).toString(), '%PDF-');
  return (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
}

async function toPaper(page) {
  await page.setViewport({width: Math.floor(kPrintable), height: 1000});
  await page.emulateMediaType('print');
  // A long table puts every row in as print media comes, in the frame after.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// What is on paper of the picture: the tables' rows displayed (per table,
// null where the table is not), whether the compact form and the report
// show.
function printedPicture(page) {
  return page.evaluate(() => {
    const displayed = (element) => getComputedStyle(element).display !== 'none';
    return {
      tables: Array.from(document.querySelectorAll('#cascade-tables table'), (table) => (!displayed(table) ? null
        : Array.from(table.tBodies[0].rows).filter(displayed).length)),
      picture: displayed(document.getElementById('cascade-tables')),
      compact: displayed(document.getElementById('cascade-compact')),
      report: displayed(document.getElementById('report')),
    };
  });
}

// The cells of the step row `label` ("3.") of table `table`: each cell's
// text as drawn, without the words said to a screen reader, and those words.
function cellsOf(page, table, label) {
  return page.evaluate((t, wanted) => {
    const row = Array.from(document.querySelectorAll('#cascade-tables table')[t].tBodies[0].rows)
      .find((tr) => tr.cells[0].firstChild.data === wanted);
    return Array.from(row.cells).slice(1).map((td) => ({
      drawn: Array.from(td.childNodes).filter((node) => !node.classList?.contains('visually-hidden'))
        .map((node) => node.textContent).join(''),
      said: td.querySelector('.visually-hidden')?.textContent ?? null,
    }));
  }, table, label);
}

const TESTS = {
  async 'compact print: a 200-letter mode-3 run on at most 16 pages of A4, a step a line of letters, its position and amount marked'(browser, server) {
    const {session, page} = await played(browser, server, 3, lettersOf(200, 7));
    const steps = await consoleSteps(session);
    assert.strictEqual(steps.length, 400);
    await page.select('#teaching-print-choice', 'compact');
    await toPaper(page);
    assert.deepStrictEqual(await printedPicture(page), {tables: [201, 200], picture: false, compact: true, report: false},
                           'the compact form in place of the tables; no report');
    const sheet = await page.evaluate(() => Array.from(document.querySelectorAll('#cascade-compact table'), (table) => ({
      width: table.getBoundingClientRect().width,
      ruler: Array.from(table.tHead.querySelectorAll('.compact-ruler'), (line) => line.textContent),
      rows: Array.from(table.tBodies[0].rows, (tr) => {
        const at = tr.querySelector('.at');
        const letters = tr.cells[1].textContent;
        return {label: tr.cells[0].textContent, letters, lines: Math.round(tr.getBoundingClientRect().height /
                parseFloat(getComputedStyle(tr.cells[1]).lineHeight)),
                at: at && letters.length - tr.querySelector('.changed').textContent.length + 1,
                changed: tr.querySelector('.changed')?.textContent.length ?? 0};
      })})));
    assert.strictEqual(sheet.length, 2);
    for (const table of sheet) {
      assert.ok(table.width <= kPrintable, `a table within the paper's width: ${table.width} > ${kPrintable}`);
      assert.deepStrictEqual(table.ruler.map((line) => line.length), [200, 200]);
      assert.strictEqual(table.ruler[0].slice(-3), '200');
      assert.ok(table.rows.every((row) => row.lines === 1), 'a step a line');
    }
    const rows = [...sheet[0].rows, ...sheet[1].rows];
    assert.deepStrictEqual([rows[0].label, rows[201].label], ['Read', 'From']);
    const stepRows = rows.filter((row) => row.at !== null);
    assert.strictEqual(stepRows.length, 400);
    stepRows.forEach((row, i) => {
      const {label, letters} = steps[i];
      const decoding = i >= 200;
      const position = decoding ? label + 1 : label;
      const before = i === 0 ? rows[0].letters : steps[i - 1].letters;
      // The amount an encoding step adds is the code it finds at its position; a decoding step leaves there the amount it takes away.
      const amount = kAlphabet.indexOf(decoding ? letters[position - 1] : before[position - 1]);
      const what = `step ${i + 1}`;
      assert.deepStrictEqual(row, {label: `${label}. ${decoding ? '−' : '+'}${amount}`, letters, lines: 1, at: position,
                                   changed: 200 - position + 1}, what);
    });
    const pages = await printedPages(page);
    console.log(`# compact, 200 letters: ${pages} pages of A4`);
    assert.ok(pages >= 2 && pages <= 16, `${pages} pages`);
    await page.close();
  },

  async 'the full print, chosen again after the compact one, holds every row with its codes, and the report'(browser, server) {
    const {page} = await played(browser, server, 3, lettersOf(60, 7), {scheme: 'dark'});
    await page.click('#teaching-start');  // on the screen the start alone; printed, everything
    await page.select('#teaching-print-choice', 'compact');
    await page.select('#teaching-print-choice', 'full');
    await toPaper(page);
    assert.deepStrictEqual(await printedPicture(page), {tables: [61, 60], picture: true, compact: false, report: true});
    assert.strictEqual(await page.$eval('#cascade-compact', (sheet) => sheet.childElementCount), 0,
                       'no compact form made while the full print is chosen');
    assert.strictEqual(await page.$eval('#cascade-tables tbody tr:nth-child(2) td', (td) => td.textContent), 'á 2 +1',
                       'a cell\'s letter, code and amount: step 1 doubles the a (1) at position 1');
    await page.close();
  },

  async 'the steps shown so far: on paper only the rows up to the step shown, no later pass, no report'(browser, server) {
    const {page} = await played(browser, server, 3, 'abcdefgh', {step: 5});
    await page.select('#teaching-print-choice', 'shown');
    await toPaper(page);
    assert.deepStrictEqual(await printedPicture(page), {tables: [6, null], picture: true, compact: false, report: false},
                           'the text read and 5 steps of the encoding');
    await page.emulateMediaType('screen');
    for (let i = 0; i < 5; ++i) await page.click('#teaching-next');
    await page.emulateMediaType('print');
    assert.deepStrictEqual((await printedPicture(page)).tables, [9, 2], 'into the decoding: its first 2 steps');
    assert.ok(await printedPages(page) >= 1);
    await page.select('#teaching-print-choice', 'full');
    assert.deepStrictEqual((await printedPicture(page)).tables, [9, 8], 'the full print: every row again');
    await page.close();
  },

  async 'the results hidden: the step shown\'s changed cells blank, said to a screen reader, back on Reveal; a later step hidden again'(browser, server) {
    const {page} = await played(browser, server, 3, 'abcdef', {step: 3});
    const whole = await cellsOf(page, 0, '3.');
    assert.deepStrictEqual(whole.map((cell) => cell.said), [null, null, null, null, null, null]);
    assert.strictEqual(await page.$eval('#teaching-reveal', (button) => button.disabled), true, 'nothing to reveal');
    await page.click('#teaching-conceal');
    const hidden = await cellsOf(page, 0, '3.');
    assert.deepStrictEqual(hidden.map((cell) => cell.drawn),
                           [whole[0].drawn, whole[1].drawn, whole[2].drawn.replace(/^\S+ \d+/, ''), '', '', ''],
                           'positions 3 to 6 blank, the amount at 3 kept');
    assert.match(whole[2].drawn, /^\S+ \d+ \+\d+$/);
    assert.deepStrictEqual(hidden.map((cell) => cell.said), [null, null, ...Array(4).fill('hidden until revealed')]);
    await page.evaluate(() => document.querySelectorAll('#cascade-tables table')[0].tBodies[0].rows[3].cells[5]
      .setAttribute('data-probe', ''));  // step 3's row, position 5
    const snapshot = await page.accessibility.snapshot({root: await page.$('[data-probe]'), interestingOnly: false});
    assert.match(JSON.stringify(snapshot), /hidden until revealed/, 'a screen reader is told the cell is hidden');
    await page.click('#cascade-tables table:nth-of-type(1) tbody tr:nth-child(4) td:nth-child(5)');
    assert.match(await page.$eval('#teaching-cell', (p) => p.textContent), /^Position 4: hidden until revealed\./,
                 'the worked arithmetic keeps the result to itself');
    await page.click('#teaching-reveal');
    assert.deepStrictEqual(await cellsOf(page, 0, '3.'), whole, 'revealed: the step\'s row whole again');
    assert.match(await page.$eval('#teaching-cell', (p) => p.textContent), /^Position 4: \S+ \(\d+\) \+/);
    await page.click('#teaching-next');
    assert.deepStrictEqual((await cellsOf(page, 0, '4.')).map((cell) => cell.said).filter(Boolean).length, 3,
                           'the next step hidden: positions 4 to 6');
    await page.click('#teaching-previous');
    assert.deepStrictEqual(await cellsOf(page, 0, '3.'), whole, 'the step revealed stays whole');
    await page.click('#teaching-conceal');
    await page.click('#teaching-next');
    assert.ok((await cellsOf(page, 0, '4.')).every((cell) => cell.said === null), 'switched off: nothing hidden');
    await page.close();
  },

  async 'the projector view: R and Enter reveal, a presenter\'s PageDown hides the next step\'s results'(browser, server) {
    const {page} = await played(browser, server, 3, 'abcdef', {step: 2});
    const blank = async (label) => (await cellsOf(page, 0, label)).filter((cell) => cell.said !== null).length;
    await page.click('#teaching-projector');
    await page.click('#teaching-conceal');
    assert.strictEqual(await blank('2.'), 5);
    const unfocused = () => page.evaluate(() => document.activeElement.blur());
    await unfocused();
    await page.keyboard.press('r');
    assert.strictEqual(await blank('2.'), 0, 'R reveals');
    await page.keyboard.press('PageDown');
    assert.strictEqual(await blank('3.'), 4, 'the next step, hidden');
    await page.keyboard.press('Enter');
    assert.strictEqual(await blank('3.'), 0, 'Enter reveals');
    await page.click('#teaching-projector');
    await page.click('#teaching-next');
    await unfocused();
    await page.keyboard.press('r');
    assert.strictEqual(await blank('4.'), 3, 'out of the projector view, R is the page\'s own');
    await page.close();
  },

  async 'a whole lesson with a presenter\'s remote: from the pause to the last decoding step, each step predicted, then revealed'(
    browser, server) {
    const session = await h.PageSession.open(browser, server.url, {viewport: {width: 1920, height: 1080}});
    const {page} = session;
    await session.answer([[h.kPrompts.menu, '3\r'], [h.kPrompts.text, 'abcd\r'], [h.kPrompts.name, 'r.txt\r']]);
    await session.waitFor(h.kPrompts.pause);
    // The teacher sets the lesson up with the mouse (the results hidden
    // from the start on), then holds the remote.
    await page.click('#teaching-projector');
    await page.click('#teaching-start');
    await page.click('#teaching-conceal');
    await page.evaluate(() => document.activeElement.blur());
    const state = () => page.evaluate(() => ({shown: window.trivelandoramPage.teaching.state().shown,
      hidden: document.querySelectorAll('#cascade-tables td.concealed').length}));
    const press = async (expected, where) => {
      await page.keyboard.press('PageDown');
      assert.deepStrictEqual(await state(), expected, where);
    };
    for (let step = 1; step <= 4; ++step) {
      await press({shown: step, hidden: 5 - step}, `encoding step ${step}: its changed cells hidden`);
      await press({shown: step, hidden: 0}, `encoding step ${step}: revealed by the next press`);
    }
    await page.keyboard.press('PageDown');
    assert.deepStrictEqual(await state(), {shown: 4, hidden: 0}, 'at the pause: no step to go on to yet');
    // The pause answered at the terminal; the remote goes on from there.
    await page.click('#terminal');
    await session.type('\r');
    await session.waitFor(h.kPrompts.closing);
    await page.waitForFunction(() => document.querySelectorAll('#cascade-tables table').length === 2, {timeout: 20000});
    const cursorLine = () => page.evaluate(() => {
      const buffer = window.trivelandoramPage.terminal.buffer.active;
      return `${buffer.cursorY}: ${buffer.getLine(buffer.cursorY).translateToString(true)}`;
    });
    const closing = await cursorLine();
    for (let step = 5; step <= 8; ++step) {
      await press({shown: step, hidden: step - 4}, `decoding step ${step}: its changed cells hidden`);
      await press({shown: step, hidden: 0}, `decoding step ${step}: revealed`);
    }
    assert.strictEqual(await cursorLine(), closing, 'the remote typed nothing at the closing prompt');
    await page.click('#teaching-projector');
    await page.close();
  },

  async 'axe finds nothing with the results hidden, both languages and schemes, the projector view too'(browser, server) {
    for (const scheme of ['light', 'dark']) {
      const {page} = await played(browser, server, 3, 'abcd', {scheme, step: 2});
      await page.addScriptTag({path: kAxe});
      const violations = () => page.evaluate(async () => (await window.axe.run(document, {exclude: [['#terminal']]})).violations
        .map((v) => `${v.id}: ${v.nodes.map((node) => node.target).join(', ')}`));
      await page.click('#teaching-conceal');
      await page.click('#cascade-tables table:nth-of-type(1) tbody tr:nth-child(3) td:nth-child(3)');
      assert.deepStrictEqual(await violations(), [], `${scheme}, hidden`);
      await page.click('#teaching-projector');
      assert.deepStrictEqual(await violations(), [], `${scheme}, hidden, the projector view`);
      await page.click('#language');
      const hu = await page.evaluate(() => ({
        said: document.querySelector('#cascade-tables .concealed .visually-hidden').textContent,
        reveal: document.getElementById('teaching-reveal').textContent,
        conceal: document.querySelector('[data-text="teachConceal"]').textContent,
        prints: Array.from(document.getElementById('teaching-print-choice').options, (option) => option.textContent),
        cell: document.getElementById('teaching-cell').textContent}));
      assert.deepStrictEqual(hu, {said: 'rejtve a felfedésig', reveal: 'Felfedés', conceal: 'Az eredmények elrejtése',
        prints: ['minden: betűk és kódok', 'tömören: csak a betűk', 'az eddig látható lépések'],
        cell: 'A 2. hely: rejtve a felfedésig. Mi áll itt a lépés után?'});
      assert.deepStrictEqual(await violations(), [], `${scheme}, hidden, in Hungarian, the projector view`);
      await page.click('#teaching-projector');
      assert.deepStrictEqual(await violations(), [], `${scheme}, hidden, in Hungarian`);
      await page.select('#teaching-print-choice', 'compact');
      assert.match(await page.$eval('#cascade-compact .compact-key', (p) => p.textContent), /^Soronként egy lépés/,
                   'the compact form in the page\'s language');
      await page.click('#language');  // back to English, remembered for the next pages
      await page.close();
    }
  },
};

h.runTests(TESTS, webDir, puppeteer);
