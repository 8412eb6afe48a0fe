#!/usr/bin/env node
// The teaching picture in headless Chromium, held against the report the
// page's own run wrote (which cascade_test.js holds to the native
// program's): the arithmetic shown for every cell of a table of texts, the
// decoding rows' labels and the text a later pass starts from, the chart's
// marks, stepping on and back through a mode-3 run with the explanation and
// the terminal's marked line (every row of a line that wraps), a link that
// opens at a step, the projector view, printing on A4, the CSV and the texts
// to copy, axe in both languages and schemes.
//
// Usage: teaching_test.js WEB_DIR [NAME]. Exits 77 (skipped) where the web
// build, puppeteer-core or chromium is missing.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');

const webDir = path.resolve(process.argv[2] || '');
const puppeteer = h.requirePage(webDir);
const {reportOf} = require('./picture_check');
const kAxe = path.join(h.kRepository, 'node_modules', 'axe-core', 'axe.min.js');
const kLetters = 'aábcdeéfghijklmnoöpqrstuüvwxyz_';
const lettersOf = (n, step) => Array.from({length: n}, (_, i) => kLetters[(i * step) % 31]).join('');
const link = (mode, text, name, step) =>
  `#mode=${mode}&text=${encodeURIComponent(text)}&name=${encodeURIComponent(name)}` + (step === undefined ? '' : `&step=${step}`);

function open(browser, url, {viewport = {width: 1400, height: 1000}, scheme = 'light'} = {}) {
  return h.PageSession.open(browser, url, {viewport, scheme, bypassCSP: true});  // axe's script, and the report's blob: read back
}

// A link's run played to its end, its picture whole: the page and the report.
async function played(browser, server, mode, text, options = {}, step = undefined) {
  const session = await open(browser, server.url + link(mode, text, 'r.txt', step), options);
  const page = session.page;
  assert.strictEqual(await session.ended(), 0);
  await page.waitForFunction(() => {
    const probe = window.trivelandoramPage;
    return probe.pictureComplete !== null && probe.pictureComplete >= probe.prompts.at(-1) &&
      !document.getElementById('teaching-copy-pass').disabled;
  }, {timeout: 20000});
  await page.waitForSelector('#report-link:not([hidden])');
  const base64 = await page.$eval('#report-link', async (a) => {
    const bytes = new Uint8Array(await (await fetch(a.href)).arrayBuffer());
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  });
  return {session, page, report: reportOf(Buffer.from(base64, 'base64'), mode)};
}

// The numbers of a cell's sentence as the page wrote it (English).
function cellNumbers(sentence) {
  const untouched = /^Position (\d+): (\S+) \((\d+)\) lies before the step’s position, (\d+): the step leaves it alone\.$/
    .exec(sentence);
  if (untouched) return {position: +untouched[1], before: +untouched[3], untouched: true};
  const number = (text) => Number(text.replace('−', '-'));
  const worked = new RegExp('^Position (\\d+): (\\S+) \\((\\d+)\\) ([+−]) (\\d+) = (−?\\d+), ' +
    '(?:(?:which is 31 or more|below 0): −?\\d+ [−+] 31 = (\\d+), (\\S+)|(?:below 31|not below 0), so it stays: (\\S+) \\((\\d+)\\))\\.$')
    .exec(sentence);
  assert.ok(worked, `a cell's sentence: ${sentence}`);
  const wraps = worked[7] !== undefined;
  return {position: +worked[1], letterBefore: worked[2], before: +worked[3], sign: worked[4], amount: +worked[5],
          unreduced: number(worked[6]), wraps, result: +(wraps ? worked[7] : worked[10]),
          letterResult: wraps ? worked[8] : worked[9]};
}

// Every cell of every step row chosen by a click, its sentence read.
function everyCell(page) {
  return page.evaluate(() => {
    const said = [];
    for (const [t, table] of Array.from(document.querySelectorAll('#cascade-tables table')).entries()) {
      for (const tr of table.tBodies[0].rows) {
        if (!/^\d+\.$/.test(tr.cells[0].textContent)) continue;
        const row = [];
        for (let i = 1; i < tr.cells.length; ++i) {
          tr.cells[i].click();
          row.push(document.getElementById('teaching-cell').textContent);
        }
        said.push({table: t, label: tr.cells[0].textContent, row});
      }
    }
    return said;
  });
}

// The rows of the tables as shown: per table, its tbody rows' labels of rows displayed.
function shownRows(page) {
  return page.evaluate(() => Array.from(document.querySelectorAll('#cascade-tables table'), (table) =>
    (getComputedStyle(table).display === 'none' ? null
      : Array.from(table.tBodies[0].rows).filter((tr) => getComputedStyle(tr).display !== 'none')
        .map((tr) => tr.cells[0].textContent))));
}

// How each button of `ids` is drawn (run in the page): its text's contrast
// against the background it shows (its own, or the nearest one behind it),
// whether that background is its own fill, its border's style, and whether it
// is disabled.
function buttonLooks(ids) {
  const rgba = (colour) => {
    const [r, g, b, a = 1] = colour.match(/[\d.]+/g).map(Number);
    return {r, g, b, a};
  };
  const luminance = ({r, g, b}) => [r, g, b].map((value) => {
    const c = value / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  }).reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
  return ids.map((id) => {
    const button = document.getElementById(id);
    let behind = button;
    while (behind && rgba(getComputedStyle(behind).backgroundColor).a === 0) behind = behind.parentElement;
    const background = rgba(getComputedStyle(behind ?? document.documentElement).backgroundColor);
    const [light, dark] = [luminance(rgba(getComputedStyle(button).color)), luminance(background)].sort((a, b) => b - a);
    return {id, disabled: button.disabled, contrast: (light + 0.05) / (dark + 0.05), filled: behind === button,
            border: getComputedStyle(button).borderTopStyle, cursor: getComputedStyle(button).cursor};
  });
}

const TESTS = {
  async 'the arithmetic shown for every cell of every step is the report\'s'(browser, server) {
    for (const [mode, text] of [[1, 'abc'], [2, 'zzmö'], [3, 'árvíz'], [3, lettersOf(24, 7)]]) {
      const {page, report} = await played(browser, server, mode, text);
      const what = `mode ${mode}, ${text}`;
      const said = await everyCell(page);
      assert.strictEqual(said.length, report.steps.length, what);
      let before = report.codes;
      const seen = {wraps: 0, untouched: 0};
      said.forEach(({label, row}, s) => {
        const step = report.steps[s];
        assert.strictEqual(label, `${step.label}.`, what);
        const own = before[step.position - 1];
        const amount = step.kind === 'encoding' ? own : (own - step.codes[step.position - 1] + 31) % 31;
        row.forEach((sentence, j) => {
          const where = `${what}, step ${s}, position ${j + 1}: ${sentence}`;
          const cell = cellNumbers(sentence);
          assert.strictEqual(cell.position, j + 1, where);
          assert.strictEqual(cell.before, before[j], where);
          if (j + 1 < step.position) {
            assert.ok(cell.untouched, where);
            seen.untouched += 1;
            return;
          }
          assert.strictEqual(cell.sign, step.kind === 'encoding' ? '+' : '−', where);
          assert.strictEqual(cell.amount, amount, where);
          assert.strictEqual(cell.result, step.codes[j], where);
          assert.strictEqual(cell.letterResult, report.alphabet[step.codes[j]], where);
          assert.strictEqual(cell.letterBefore, report.alphabet[before[j]], where);
          assert.strictEqual(cell.unreduced, step.kind === 'encoding' ? before[j] + amount : before[j] - amount, where);
          assert.strictEqual(cell.wraps, cell.unreduced < 0 || cell.unreduced > 30, where);
          seen.wraps += cell.wraps;
        });
        before = step.codes;
      });
      if (text.length > 20) assert.ok(seen.wraps > 0 && seen.untouched > 0, `${what}: ${JSON.stringify(seen)}`);
      await page.close();
    }
  },

  async 'every step row\'s sentence holds the report\'s numbers: a decoding step halves what the encoding step left'(browser, server) {
    // A space first: both passes have a step whose amount is 0.
    const {page, report} = await played(browser, server, 3, '_zsak');
    const rowSentences = () => page.evaluate(() => Array.from(document.querySelectorAll('#cascade-tables tbody tr'))
      .filter((tr) => /^\d+\.$/.test(tr.cells[0].textContent)).map((tr) => {
        tr.cells[1].click();
        return document.getElementById('teaching-row').textContent;
      }));
    const letter = (code) => report.alphabet[code];
    for (const language of ['en', 'hu']) {
      const said = await rowSentences();
      assert.strictEqual(said.length, report.steps.length);
      let before = report.codes;
      said.forEach((sentence, s) => {
        const step = report.steps[s];
        const where = `${language} ${step.kind} ${step.label}: ${sentence}`;
        const own = before[step.position - 1];
        assert.ok(sentence.includes(`${letter(own)} (${own})`), where);
        if (step.kind === 'decoding') {
          // What the encoding step at this position found there, by the report: the line before it.
          const found = (step.position === 1 ? report.codes : report.steps[step.position - 2].codes)[step.position - 1];
          assert.strictEqual(step.codes[step.position - 1], found, where);
          assert.ok(sentence.includes(language === 'en' ? `Half of ${own} modulo 31 is ${found}, ${letter(found)}:`
            : `fele 31-es maradékkal ${found}, ${letter(found)}:`), where);
        }
        if (own === 0) assert.match(sentence, language === 'en' ? /changes no code/ : /egy kódot sem változtat meg/, where);
        before = step.codes;
      });
      await page.click('#language');
    }
    await page.close();
  },

  async 'a disabled button looks disabled in both schemes: no fill, a dashed border, its text fainter yet legible'(browser, server) {
    for (const scheme of ['light', 'dark']) {
      const session = await open(browser, server.url, {scheme});
      await session.waitFor(h.kPrompts.menu);
      const looks = await session.page.evaluate(buttonLooks, ['copy-result', 'teaching-csv', 'teaching-copy-pass',
                                                              'again', 'teaching-print', 'language']);
      const disabled = looks.filter((look) => look.disabled);
      const enabled = looks.filter((look) => !look.disabled);
      assert.deepStrictEqual([disabled.map((look) => look.id), enabled.map((look) => look.id)],
                             [['copy-result', 'teaching-csv', 'teaching-copy-pass'], ['again', 'teaching-print', 'language']], scheme);
      const faintest = Math.min(...enabled.map((look) => look.contrast));
      for (const look of disabled) {
        const where = `${scheme} ${JSON.stringify(look)} beside ${JSON.stringify(enabled)}`;
        assert.ok(look.contrast >= 4.5, where);
        assert.ok(look.contrast * 1.5 <= faintest, where);
        assert.deepStrictEqual([look.filled, look.border, look.cursor], [false, 'dashed', 'not-allowed'], where);
      }
      for (const look of enabled) assert.deepStrictEqual([look.filled, look.border], [true, 'solid'], scheme);
      await session.page.close();
    }
  },

  async 'Run again and Decode the result ask before a report not downloaded is lost; refused, the run stays'(browser, server) {
    const {page} = await played(browser, server, 1, 'abc');
    const asked = [];
    let answer = false;
    page.on('dialog', (dialog) => {
      asked.push([dialog.type(), dialog.message()]);
      (answer ? dialog.accept() : dialog.dismiss()).catch(() => {});
    });
    const runs = () => page.evaluate(() => window.trivelandoramPage.runs);
    const kAsk = ['confirm', 'Start a new run? The run on the page, and a report not downloaded, would be lost.'];
    for (const button of ['#again', '#use-result']) {
      await page.click(button);
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.deepStrictEqual([await runs(), asked.splice(0)], [1, [kAsk]], `${button} refused`);
    }
    answer = true;
    await page.click('#use-result');
    await page.waitForFunction(() => window.trivelandoramPage.runs === 2);
    assert.deepStrictEqual(asked.splice(0), [kAsk], 'Decode the result, accepted');
    // Downloaded, the report is safe: the next run starts without a question.
    await new h.PageSession(page).waitFor(h.kPrompts.closing);
    await page.waitForSelector('#report-link:not([hidden])');
    await page.$eval('#report-link', (a) => {
      a.addEventListener('click', (event) => event.preventDefault(), {once: true});  // no file written
      a.click();
    });
    await page.click('#again');
    await page.waitForFunction(() => window.trivelandoramPage.runs === 3);
    assert.deepStrictEqual(asked, [], 'the report downloaded');
    await page.close();
  },

  async 'a report name written right to left (U+202E) stays inside its own isolate in the page\'s sentences'(browser, server) {
    const name = 'r\u202Eab.txt';
    for (const language of ['en', 'hu']) {
      const session = await open(browser, server.url + link(1, 'abc', name));
      const {page} = session;
      if (language === 'hu') await page.click('#language');
      await page.waitForSelector('#report-link:not([hidden])', {timeout: 20000});
      await page.waitForFunction(() => document.getElementById('report-notice-text').textContent !== '');
      const said = await page.evaluate(() => ['report-link', 'report-notice-text', 'report-utf8']
        .map((id) => document.getElementById(id).textContent));
      for (const sentence of said) {
        const where = `${language}: ${JSON.stringify(sentence)}`;
        assert.ok(/\u2068r\u202Eab(-utf8)?\.txt\u2069/.test(sentence), where);
        assert.doesNotMatch(sentence.replaceAll(/\u2068[^\u2069]*\u2069/g, ''), /[\u202A-\u202E]/, where);
      }
      if (language === 'hu') await page.click('#language');  // the language is kept for the next page: English again
      await page.close();
    }
  },

  async 'decoding rows name first the position they undo, then the console\'s label; a later pass shows its start'(browser, server) {
    const {page} = await played(browser, server, 3, 'abc');
    const rows = () => page.evaluate(() => Array.from(document.querySelectorAll('#cascade-tables table'), (table) => ({
      start: Array.from(table.tHead.rows).slice(1).map((tr) => Array.from(tr.cells, (cell) => cell.textContent)),
      labels: Array.from(table.tBodies[0].rows, (tr) => [tr.cells[0].textContent, tr.cells[0].dataset.undoes ?? null,
                                                        getComputedStyle(tr.cells[0], '::before').content]),
    })));
    assert.deepStrictEqual(await rows(), [
      {start: [], labels: [['Read', null, 'none'], ['1.', null, 'none'], ['2.', null, 'none'], ['3.', null, 'none']]},
      {start: [['From', 'á 2', 'f 8', 'ö 18']],
       labels: [['2.', 'undoes 3', '"undoes 3"'], ['1.', 'undoes 2', '"undoes 2"'], ['0.', 'undoes 1', '"undoes 1"']]},
    ]);
    await page.click('#language');
    const hu = await rows();
    assert.deepStrictEqual(hu[1].start, [['Innen', 'á 2', 'f 8', 'ö 18']]);
    assert.deepStrictEqual(hu[1].labels.map(([label, undoes]) => [label, undoes]), [['2.', 'vissza: 3.'], ['1.', 'vissza: 2.'], ['0.', 'vissza: 1.']]);
    await page.click('#language');
    // Decoding alone starts from the text as read, its own first row.
    const alone = await played(browser, server, 2, 'áfö');
    const [table] = await alone.page.evaluate(() => Array.from(document.querySelectorAll('#cascade-tables table'), (t) => ({
      head: t.tHead.rows.length, labels: Array.from(t.tBodies[0].rows, (tr) => `${tr.cells[0].textContent} ${tr.cells[0].dataset.undoes ?? ''}`)})));
    assert.deepStrictEqual(table, {head: 1, labels: ['Read ', '2. undoes 3', '1. undoes 2', '0. undoes 1']});
  },

  async 'the chart marks the chosen cell\'s letters, by mouse and by keys; a decoding step\'s halving is worked'(browser, server) {
    const {page} = await played(browser, server, 3, 'abc');
    const chart = () => page.evaluate(() => ({
      marked: Array.from(document.querySelectorAll('#teaching-chart td.marked'), (td) => td.textContent),
      said: document.getElementById('teaching-marked').textContent,
      cell: document.getElementById('teaching-cell').textContent,
      halving: document.getElementById('teaching-halving').hidden ? null : document.getElementById('teaching-halving').textContent,
    }));
    const chartTable = await page.$eval('#teaching-chart table', (t) => ({caption: t.caption.textContent, tab: t.tabIndex,
      cells: t.querySelectorAll('td').length, heads: Array.from(t.tHead.rows[0].cells, (th) => th.scope)}));
    assert.deepStrictEqual(chartTable, {caption: 'The letters and their codes', tab: 0, cells: 64, heads: Array(8).fill('col')});
    await page.click('#cascade-tables table:nth-of-type(1) tbody tr:nth-child(4) td:nth-child(4)');  // step 3, position 3
    assert.deepStrictEqual(await chart(), {marked: ['g', '9', 'ö', '18'], said: 'Marked: g (9), ö (18).',
      cell: 'Position 3: g (9) + 9 = 18, below 31, so it stays: ö (18).', halving: null});
    await page.keyboard.press('ArrowLeft');  // the table has the focus: the cell beside
    assert.deepStrictEqual((await chart()).cell, 'Position 2: f (8) lies before the step’s position, 3: the step leaves it alone.');
    assert.deepStrictEqual((await chart()).marked, ['f', '8']);
    await page.click('#cascade-tables table:nth-of-type(2) tbody tr:nth-child(3) td:nth-child(2)');  // decoding 0., position 1
    assert.deepStrictEqual(await chart(), {marked: ['a', '1', 'á', '2'], said: 'Marked: á (2), a (1).',
      cell: 'Position 1: á (2) − 1 = 1, not below 0, so it stays: a (1).',
      halving: 'The chosen step: position 1 holds 2, which is even: half of it is 1.'});
    await page.keyboard.press('ArrowUp');  // the row above, the cell of its step
    assert.strictEqual((await chart()).cell, 'Position 2: f (8) − 4 = 4, not below 0, so it stays: c (4).');
    assert.strictEqual(await page.$eval('#teaching-row', (p) => p.textContent),
      'Step 1 undoes position 2, which held f (8) before it: an encoding step at position 2 leaves there twice the code ' +
      'it finds there. Half of 8 modulo 31 is 4, c: the code position 2 held when that encoding step came to it. 4 is ' +
      'taken away, modulo 31, from position 2 and from every later one, as the encoding step added the same 4 to each.');
  },

  async 'step by step through a whole mode-3 run: rows, explanation, the terminal\'s line and the fragment follow'(browser, server) {
    const text = 'kéz';
    const {page, report} = await played(browser, server, 3, text);
    const n = report.codes.length;
    const state = () => page.evaluate(() => ({
      ...window.trivelandoramPage.teaching.state(), line: window.trivelandoramPage.teachingLine, hash: location.hash,
      explanation: document.getElementById('cascade-explanation').textContent,
      shownText: document.getElementById('teaching-shown').textContent,
      chosen: Array.from(document.querySelectorAll('#cascade-tables tr.chosen th'), (th) => th.textContent)}));
    assert.deepStrictEqual(await shownRows(page), [['Read', '1.', '2.', '3.'], ['2.', '1.', '0.']], 'the end at first');
    // The fragment follows once the steps come to rest.
    const fragment = (shown) => page.waitForFunction((n) => location.hash.endsWith(`&step=${n}`), {timeout: 3000}, shown);
    await page.click('#teaching-start');
    await fragment(0);
    let now = await state();
    assert.strictEqual(now.shown, 0);
    assert.deepStrictEqual(await shownRows(page), [['Read'], null]);
    assert.strictEqual(now.line, null);
    assert.strictEqual(now.explanation, 'The text as read: 3 letters, their codes in the row.');
    assert.match(now.hash, /&step=0$/);
    const check = async (shown) => {
      await fragment(shown);
      now = await state();
      const step = report.steps[shown - 1];
      const where = `step ${shown}`;
      assert.strictEqual(now.shown, shown, where);
      assert.strictEqual(now.line, step.line, where);
      assert.deepStrictEqual(now.chosen, [`${step.label}.`], where);
      assert.ok(now.explanation.startsWith(`Step ${step.label}: position ${step.position} held `), `${where}: ${now.explanation}`);
      assert.strictEqual(now.shownText, `Step ${shown} of ${2 * n} shown: ${step.kind}, the console’s step ${step.label}.`);
      assert.ok(now.hash.endsWith(`&step=${shown}`) && now.hash.startsWith(link(3, text, 'r.txt')), now.hash);
      const rows = await shownRows(page);
      const labels = report.steps.slice(0, shown).map((s) => `${s.label}.`);
      assert.deepStrictEqual(rows, [['Read', ...labels.slice(0, n)], shown >= n ? labels.slice(n) : null], where);
    };
    for (let shown = 1; shown <= 2 * n; ++shown) {
      if (shown % 2) await page.click('#teaching-next');
      else {
        await page.focus('#teaching-next');
        await page.keyboard.press('ArrowRight');
      }
      await check(shown);
    }
    await page.click('#teaching-next');  // past the end: nothing moves
    assert.strictEqual((await state()).shown, 2 * n);
    assert.strictEqual(await page.$eval('#teaching-next', (b) => b.disabled), true);
    for (let shown = 2 * n - 1; shown >= 1; --shown) {
      await page.focus('#teaching-previous');
      await page.keyboard.press('ArrowLeft');
      await check(shown);
    }
    await page.keyboard.press('End');
    await check(2 * n);
    await page.keyboard.press('Home');
    assert.strictEqual((await state()).shown, 0);
    // Played at the fastest pace, it reaches the end by itself.
    await page.select('#teaching-pace', '1');
    await page.click('#teaching-play');
    assert.strictEqual(await page.$eval('#teaching-play', (b) => [b.textContent, b.getAttribute('aria-pressed')].join()), 'Pause,true');
    await page.waitForFunction(() => window.trivelandoramPage.teaching.state().shown === 2, {timeout: 5000});
    await page.keyboard.press('p');
    const paused = await state();
    assert.strictEqual(paused.playing, false);
    await new Promise((resolve) => setTimeout(resolve, 1300));
    assert.strictEqual((await state()).shown, paused.shown, 'paused, it stays');
    await check(paused.shown);
  },

  async 'a link with a step opens at that step, and a new run at its end'(browser, server) {
    const {page, report} = await played(browser, server, 3, 'abc', {}, 4);
    await page.waitForFunction(() => window.trivelandoramPage.teachingLine !== null);
    const state = await page.evaluate(() => ({...window.trivelandoramPage.teaching.state(),
      line: window.trivelandoramPage.teachingLine, row: document.getElementById('teaching-row').textContent,
      cell: document.getElementById('teaching-cell').textContent}));
    assert.deepStrictEqual(state, {shown: 4, total: 6, playing: false, pace: 2, line: report.steps[3].line,
      row: 'Step 2 undoes position 3, which held ö (18) before it: an encoding step at position 3 leaves there twice ' +
           'the code it finds there. Half of 18 modulo 31 is 9, g: the code position 3 held when that encoding step ' +
           'came to it. 9 is taken away, modulo 31, from position 3, the last one.',
      cell: 'Position 3: ö (18) − 9 = 9, not below 0, so it stays: g (9).'});
    assert.deepStrictEqual(await shownRows(page), [['Read', '1.', '2.', '3.'], ['2.']]);
    await page.click('#again');
    await page.waitForFunction(() => window.trivelandoramPage.runs === 2 && window.trivelandoramPage.teaching.state().total === 0);
    const session = new h.PageSession(page);
    await session.waitFor(h.kPrompts.menu);
    await session.type('1\r');
    await session.waitFor(h.kPrompts.text);
    await session.type('ab\r');
    await session.waitFor(h.kPrompts.name);
    await session.type('x.txt\r');
    await session.waitFor(h.kPrompts.closing);
    await page.waitForFunction(() => window.trivelandoramPage.teaching.state().total === 2);
    assert.strictEqual((await page.evaluate(() => window.trivelandoramPage.teaching.state())).shown, 2);
  },

  async 'a step\'s amount flows along its row from its position, one cell after another, and stands still for reduced motion'(
    browser, server) {
    for (const motion of ['no-preference', 'reduce']) {
      const {page} = await played(browser, server, 3, 'abcdefgh');
      await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: motion}]);
      await page.click('#teaching-start');
      for (let i = 0; i < 3; ++i) await page.click('#teaching-next');
      const row = await page.evaluate(() => {
        const flowing = document.querySelectorAll('#cascade-tables tr.flowing');
        return {rows: flowing.length, label: flowing[0]?.cells[0].textContent,
                cells: Array.from(flowing[0]?.cells ?? [], (cell) => {
                  const style = getComputedStyle(cell);
                  return [cell.cellIndex, style.animationName, style.animationDelay];
                }).filter(([index]) => index > 0)};
      });
      assert.strictEqual(row.rows, 1, `${motion}: one row flows`);
      assert.strictEqual(row.label, '3.', `${motion}: the step shown`);
      const flowing = row.cells.filter(([, name]) => name !== 'none');
      if (motion === 'reduce') {
        assert.deepStrictEqual(flowing, [], 'reduced motion: nothing moves');
      } else {
        assert.deepStrictEqual(flowing.map(([index]) => index), [3, 4, 5, 6, 7, 8], 'from its position to the last');
        const delays = flowing.map(([, , delay]) => parseFloat(delay));
        assert.ok(delays[0] === 0 && delays.every((delay, i) => i === 0 || delay > delays[i - 1]), `in order: ${delays}`);
      }
      await page.close();
    }
  },

  async 'a step line longer than the terminal is wide is marked on every row it wraps onto'(browser, server) {
    const text = lettersOf(40, 7);  // a step line of 12 + 2 × 40 columns: two rows at 80
    const {page, report} = await played(browser, server, 3, text);
    for (const shown of [2, 41]) {  // an encoding step, and a decoding step below the pause
      await page.evaluate((n) => {
        const act = window.trivelandoramPage.teaching.act;
        act('start');
        for (let i = 0; i < n; ++i) act('next');
      }, shown);
      const step = report.steps[shown - 1];
      await page.waitForFunction((line) => window.trivelandoramPage.teachingLine === line, {timeout: 5000}, step.line);
      // xterm.js draws a decoration's element at its next frame, where its row is in view.
      const drawn = () => Array.from(document.querySelectorAll('#terminal .xterm-decoration'))
        .filter((element) => element.getBoundingClientRect().height > 0);
      await page.waitForFunction(`(${drawn})().length >= 2`, {timeout: 3000}).catch(() => {});
      const marked = await page.evaluate((drawn) => {
        const probe = window.trivelandoramPage;
        const buffer = probe.terminal.buffer.active;
        const rows = probe.teachingRows;
        const decorations = eval(drawn)();
        return {rows: rows.map((y, i) => [buffer.getLine(y).isWrapped,
                                          buffer.getLine(y).translateToString(i === rows.length - 1)]),
                after: buffer.getLine(rows.at(-1) + 1).isWrapped,
                tops: new Set(decorations.map((element) => Math.round(element.getBoundingClientRect().top))).size};
      }, `(${drawn})`);
      const where = `step ${shown}: ${JSON.stringify(marked)}`;
      assert.ok(step.line.length > 80, where);
      assert.deepStrictEqual(marked.rows.map(([wrapped]) => wrapped), [false, true], where);
      assert.strictEqual(marked.rows.map(([, row]) => row).join(''), step.line.trimEnd(), where);
      assert.strictEqual(marked.after, false, `${where}: the line's every row marked`);
      assert.strictEqual(marked.tops, 2, `${where}: a decoration drawn on each row`);
    }
  },

  async 'the projector view: a 22-letter run\'s columns in the window at 1920×1080 and 1024×768, letters large, the stepper too'(browser, server) {
    for (const viewport of [{width: 1920, height: 1080}, {width: 1024, height: 768}]) {
      const where = `${viewport.width}×${viewport.height}`;
      const {page} = await played(browser, server, 3, lettersOf(22, 7), {viewport});
      await page.click('#teaching-projector');
      const view = await page.evaluate(() => {
        const cells = Array.from(document.querySelector('#cascade-tables table').tBodies[0].rows[1].cells);
        const glyph = document.createRange();
        glyph.selectNodeContents(cells[1].firstChild);
        const size = (id) => parseFloat(getComputedStyle(document.getElementById(id)).fontSize);
        return {font: parseFloat(getComputedStyle(cells[1]).fontSize), letter: glyph.getBoundingClientRect().height,
                cells: cells.length, right: Math.max(...cells.map((cell) => cell.getBoundingClientRect().right)),
                left: Math.min(...cells.map((cell) => cell.getBoundingClientRect().left)),
                clipped: cells.filter((cell) => cell.scrollWidth > cell.clientWidth + 1 || cell.scrollHeight > cell.clientHeight + 1).length,
                width: document.documentElement.clientWidth, stepper: size('teaching-next'), shown: size('teaching-shown'),
                explanation: size('teaching-cell'), terminal: getComputedStyle(document.getElementById('terminal-frame')).display};
      });
      const json = `${where}: ${JSON.stringify(view)}`;
      assert.strictEqual(view.cells, 23, json);
      assert.ok(view.left >= 0 && view.right <= view.width, `every column in the window, ${json}`);
      assert.strictEqual(view.clipped, 0, `no cell's letter, code or amount cut, ${json}`);
      if (viewport.width === 1920) assert.ok(view.font >= 0.04 * 1080 && view.letter >= 0.04 * 1080, json);
      assert.ok(view.stepper >= 0.03 * viewport.height - 0.5 && view.shown >= 0.03 * viewport.height - 0.5, json);
      assert.ok(view.explanation >= 0.03 * viewport.height, json);
      assert.strictEqual(view.terminal, 'inline-block', `the terminal stays, ${json}`);
      await page.click('#teaching-projector');
      await page.close();
    }
  },

  async 'the projector view switched on at the pause: the terminal answers it; 200 letters\' rows keep their size as they are made'(browser, server) {
    const session = await open(browser, server.url, {viewport: {width: 1920, height: 1080}});
    const {page} = session;
    await session.waitFor(h.kPrompts.menu);
    await session.type('3\r');
    await session.waitFor(h.kPrompts.text);
    await session.type(`${lettersOf(200, 7)}\r`);
    await session.waitFor(h.kPrompts.name);
    await session.type('r.txt\r');
    await session.waitFor(h.kPrompts.pause);
    await page.click('#teaching-projector');
    const where = () => page.evaluate(() => ({height: document.documentElement.scrollHeight,
      next: document.getElementById('teaching-next').getBoundingClientRect().top + window.scrollY,
      console: document.getElementById('console').getBoundingClientRect().width,
      rendered: document.querySelectorAll('#cascade-tables tbody tr').length,
      counted: Array.from(document.querySelectorAll('#cascade-tables table'), (table) => table.getAttribute('aria-rowcount'))}));
    const first = await where();
    assert.ok(first.console >= 600, `the console keeps its width: ${JSON.stringify(first)}`);
    await page.click('#terminal');
    await session.type('\r');
    await session.waitFor(h.kPrompts.closing);
    await page.waitForFunction(() => window.trivelandoramPage.pictureComplete !== null, {timeout: 30000});
    // A table held back until now has its rows measured in the frame after.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const made = await where();  // every row made, those near the view rendered
    // The page scrolled down the tables and back: other rows rendered, then the first again.
    await page.evaluate(() => window.scrollTo(0, document.getElementById('cascade-tables').getBoundingClientRect().bottom + window.scrollY - 500));
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const down = await where();
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const last = await where();
    console.log(`# ${made.rendered} of 401 rows rendered when made`);
    assert.ok(made.rendered < 401, `a long table renders the rows near the view: ${made.rendered}`);
    assert.deepStrictEqual(made.counted, ['202', '202'], 'every row counted for a screen reader');
    assert.deepStrictEqual([down.height, down.next, last.height, last.next], [made.height, made.next, made.height, made.next],
                           'nothing moved as the rows near the view were rendered');
    // Both passes' rows: the decoding table came after the pause, every row at its final height from the start.
    const rowHeights = await page.evaluate(() => [...new Set(Array.from(document.querySelectorAll('#cascade-tables tbody tr'),
      (tr) => Math.round(tr.getBoundingClientRect().height * 10) / 10).filter((height) => height > 0))]);
    assert.strictEqual(rowHeights.length, 1, `one height for every row: ${rowHeights}`);
    assert.ok(last.next > 0, JSON.stringify([first, last]));
    await page.click('#teaching-projector');
    await page.close();
  },

  async 'the projector view follows a presenter\'s remote without the focus: PageUp, PageDown, arrows, B for a blank screen'(browser, server) {
    const {page} = await played(browser, server, 3, 'abc', {viewport: {width: 1920, height: 1080}});
    await page.click('#teaching-projector');
    const state = () => page.evaluate(() => ({shown: window.trivelandoramPage.teaching.state().shown,
      blank: document.documentElement.classList.contains('blank'),
      typed: window.trivelandoramPage.terminal.buffer.active.getLine(window.trivelandoramPage.terminal.buffer.active.cursorY)
        .translateToString(true)}));
    const blur = () => page.evaluate(() => document.activeElement?.blur());
    await blur();
    const before = await state();
    assert.strictEqual(before.shown, 6);
    await page.keyboard.press('PageUp');
    await page.keyboard.press('ArrowLeft');
    assert.strictEqual((await state()).shown, 4, 'nothing focused: PageUp and an arrow');
    await page.click('#terminal');
    await page.keyboard.press('PageDown');
    const inTerminal = await state();
    assert.deepStrictEqual([inTerminal.shown, inTerminal.typed], [5, before.typed], 'the terminal focused: PageDown steps, types nothing');
    await blur();
    await page.keyboard.press('b');
    assert.strictEqual((await state()).blank, true, 'B blanks the screen');
    assert.strictEqual(await page.evaluate(() => getComputedStyle(document.body).visibility), 'hidden');
    await page.keyboard.press('PageDown');
    assert.deepStrictEqual([(await state()).shown, (await state()).blank], [6, false], 'the next step shows it again');
    await page.click('#teaching-projector');
    await page.keyboard.press('PageUp');
    assert.strictEqual((await state()).shown, 6, 'out of the projector view, the page\'s keys are its own');
    await page.close();
  },

  async 'printed on A4: every pass and row, the legend and the chart, no cut column up to 40 letters, then the report'(browser, server) {
    // A4 across, less its margins of 8 mm, at 96 pixels an inch.
    const printable = (297 - 2 * 8) / 25.4 * 96;
    for (const [letters, scheme] of [[40, 'dark'], [200, 'light']]) {
      const {page} = await played(browser, server, 3, lettersOf(letters, 7), {scheme});
      await page.click('#teaching-start');  // on the screen the start alone; printed, everything
      await page.setViewport({width: Math.floor(printable), height: 1000});  // the paper's width
      await page.emulateMediaType('print');
      // A long table puts every row in as print media comes, in the frame after.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const printed = await page.evaluate(() => ({
        tables: Array.from(document.querySelectorAll('#cascade-tables table'), (table) => ({
          width: table.getBoundingClientRect().width,
          rows: Array.from(table.tBodies[0].rows).filter((tr) => getComputedStyle(tr).display !== 'none').length,
          right: Math.max(...Array.from(table.querySelectorAll('td'), (td) => td.getBoundingClientRect().right)),
          left: table.getBoundingClientRect().left})),
        legend: getComputedStyle(document.querySelector('#cascade .legend')).display,
        chart: getComputedStyle(document.querySelector('#teaching-chart table')).display,
        terminal: getComputedStyle(document.getElementById('console')).display,
        report: getComputedStyle(document.getElementById('report-text')).display,
        colours: [getComputedStyle(document.documentElement).backgroundColor,
                  getComputedStyle(document.querySelector('#cascade-tables td')).color],
      }));
      const what = `${letters} letters`;
      assert.deepStrictEqual(printed.tables.map((t) => t.rows), [letters + 1, letters], what);
      for (const table of printed.tables) {
        if (letters <= 40) assert.ok(table.width <= printable, `${what}: ${table.width} > ${printable}`);
        assert.ok(table.right - table.left <= printable + 1, `${what}: a cell beyond the page (${table.right - table.left})`);
      }
      assert.deepStrictEqual([printed.legend, printed.chart, printed.terminal, printed.report, ...printed.colours],
                             ['block', 'table', 'none', 'block', 'rgb(255, 255, 255)', 'rgb(0, 0, 0)'], what);
      const pdf = Buffer.from(await page.pdf({format: 'A4', preferCSSPageSize: true, printBackground: true}));
      assert.strictEqual(pdf.subarray(0, 5).toString(), '%PDF-', what);
      const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
      console.log(`# ${what}: ${pages} pages of A4`);
      assert.ok(pages >= 2 && (letters > 40 || pages <= 12), `${what}: ${pages} pages`);
      await page.close();
    }
  },

  async 'printed: no right-edge cue, no stepper heading, no request for a click; a wrapped row\'s lines line up'(browser, server) {
    const printable = (297 - 2 * 8) / 25.4 * 96;
    const {page} = await played(browser, server, 3, lettersOf(60, 7));
    const shown = () => page.evaluate(() => Object.fromEntries(['cascade-more', 'teaching-heading', 'teaching-marked']
      .map((id) => [id, getComputedStyle(document.getElementById(id)).display !== 'none' &&
                        !document.getElementById(id).hidden && document.getElementById(id).textContent !== ''])));
    // On the screen, a cell chosen: the cue (the tables are wider than their panel) and its letters marked.
    await page.setViewport({width: 1000, height: 800});
    await page.click('#cascade-tables table:nth-of-type(1) tbody tr:nth-child(3) td');
    await page.waitForFunction(() => !document.getElementById('cascade-more').hidden);
    assert.deepStrictEqual(await shown(), {'cascade-more': true, 'teaching-heading': true, 'teaching-marked': true});
    await page.setViewport({width: Math.floor(printable), height: 1000});
    await page.emulateMediaType('print');
    assert.deepStrictEqual(await shown(), {'cascade-more': false, 'teaching-heading': false, 'teaching-marked': true},
                           'printed: the marked letters, with the chart they are marked in');
    // Each row's lines: the left edge of its first cell on each line, and of the label.
    const lines = await page.evaluate(() => Array.from(document.querySelectorAll('#cascade-tables tr'), (tr) => {
      const tops = new Map();
      for (const td of tr.querySelectorAll('td')) {
        const box = td.getBoundingClientRect();
        const top = Math.round(box.top);
        if (!tops.has(top)) tops.set(top, Math.round(box.left * 10) / 10);
      }
      const label = tr.querySelector('th').getBoundingClientRect();
      return {label: [label.left, label.right], lefts: [...tops.values()]};
    }).filter((row) => row.lefts.length > 0));
    assert.ok(lines.every((row) => row.lefts.length >= 2), `60 letters wrap: ${JSON.stringify(lines[1])}`);
    for (const row of lines) {
      assert.deepStrictEqual(row.lefts, row.lefts.map(() => row.lefts[0]), `the lines of a row: ${JSON.stringify(row)}`);
      assert.ok(row.label[1] <= row.lefts[0] + 1.5 && row.label[0] >= -1, `the label beside them: ${JSON.stringify(row)}`);
    }
    // Before any cell is chosen, the chart's line asks for a click: not printed.
    await page.$eval('#again', (button) => button.click());  // not on paper: clicked from the script
    await page.waitForFunction(() => document.getElementById('teaching-marked').textContent.startsWith('Choose'));
    assert.strictEqual((await shown())['teaching-marked'], false, 'the request for a click, printed');
    await page.close();
  },

  async 'every pass as CSV, the chosen pass and the encoded text to copy, against the report'(browser, server) {
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(server.url.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const {page, report} = await played(browser, server, 3, 'árvíz tűrő');
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-teaching-'));
    try {
      const client = await page.createCDPSession();
      await client.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads, eventsEnabled: true});
      const done = new Promise((resolve) => client.on('Browser.downloadProgress', (e) => e.state === 'completed' && resolve()));
      await page.click('#teaching-csv');
      await done;
      assert.deepStrictEqual(fs.readdirSync(downloads), ['trivelandoram-steps.csv']);
      const csv = fs.readFileSync(path.join(downloads, 'trivelandoram-steps.csv'), 'utf8');
      const lines = csv.replace(/^\uFEFF/, '').split('\r\n');
      assert.strictEqual(lines.pop(), '');
      assert.strictEqual(lines.shift(), 'pass,step,position,letter,code,amount');
      const expected = [];
      let before = report.codes;
      for (const step of report.steps) {
        const own = before[step.position - 1];
        const amount = step.kind === 'encoding' ? own : (own - step.codes[step.position - 1] + 31) % 31;
        step.codes.forEach((code, i) => expected.push([step.kind, step.label, i + 1, report.alphabet[code], code,
          i + 1 < step.position ? '' : step.kind === 'encoding' || amount === 0 ? amount : -amount].join(',')));
        before = step.codes;
      }
      assert.deepStrictEqual(lines, expected);
      await client.detach();
    } finally {
      fs.rmSync(downloads, {recursive: true, force: true});
    }
    const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
    await page.click('#teaching-copy-encoded');
    await page.waitForFunction(() => document.getElementById('teaching-message').textContent.startsWith('Copied'));
    const encoded = report.steps[report.codes.length - 1].codes.map((c) => report.alphabet[c]).join('').replace(/_/g, ' ');
    assert.strictEqual(await clipboard(), encoded);
    await page.click('#cascade-tables table:nth-of-type(2) tbody tr:nth-child(1) td');
    await page.click('#teaching-copy-pass');
    await page.waitForFunction((text) => document.getElementById('teaching-message').textContent !== text, {}, `Copied: \u2068${encoded}\u2069`);
    const tsv = (await clipboard()).split('\n').map((row) => row.split('\t'));
    const n = report.codes.length;
    assert.deepStrictEqual(tsv[0], ['', ...Array.from({length: n}, (_, i) => String(i + 1))]);
    assert.deepStrictEqual(tsv[1], ['From', ...report.steps[n - 1].codes.map((c) => `${report.alphabet[c]} ${c}`)]);
    report.steps.slice(n).forEach((step, i) => assert.deepStrictEqual(tsv[i + 2],
      [`${step.label}. (undoes ${step.position})`, ...step.codes.map((c) => `${report.alphabet[c]} ${c}`)]));
    assert.strictEqual(tsv.length, n + 2);
    // Encoding alone offers no encoded text apart from its result.
    const alone = await played(browser, server, 1, 'abc');
    assert.strictEqual(await alone.page.$eval('#teaching-copy-encoded', (b) => b.disabled), true);
  },

  async 'the CSV\'s object URL lasts until the next CSV or the run\'s end; play and the fragment stop with the run'(browser, server) {
    const {page} = await played(browser, server, 3, 'abc');
    const client = await page.createCDPSession();
    await client.send('Browser.setDownloadBehavior', {behavior: 'deny'});
    await page.evaluate(() => {
      const create = URL.createObjectURL;
      window.csvUrls = [];
      URL.createObjectURL = (blob) => {
        const url = create.call(URL, blob);
        if (blob.type.startsWith('text/csv')) window.csvUrls.push(url);
        return url;
      };
    });
    const alive = () => page.evaluate(() => Promise.all(window.csvUrls.map((url) => fetch(url).then(() => true, () => false))));
    await page.click('#teaching-csv');
    assert.deepStrictEqual(await alive(), [true]);
    await page.click('#teaching-csv');
    assert.deepStrictEqual(await alive(), [false, true], 'the next CSV releases the one before');
    await page.select('#teaching-pace', '1');
    // The step goes into the fragment a while after it moves: not once its run has gone.
    assert.ok(!(await page.evaluate(() => location.hash)).includes('&step='));
    await page.click('#teaching-start');
    await page.click('#teaching-play');
    await page.click('#again');
    await page.waitForFunction(() => window.trivelandoramPage.runs === 2);
    assert.deepStrictEqual(await alive(), [false, false], 'the run\'s end releases the last');
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.ok(!(await page.evaluate(() => location.hash)).includes('&step='), 'no step written for the run gone');
    const state = await page.evaluate(() => window.trivelandoramPage.teaching.state());
    assert.deepStrictEqual([state.playing, state.shown, state.total], [false, 0, 0]);
    assert.strictEqual(await page.$eval('#teaching-play', (b) => b.getAttribute('aria-pressed')), 'false');
    await client.detach();
  },

  async 'axe finds nothing in the teaching picture\'s states, both languages and schemes'(browser, server) {
    for (const scheme of ['light', 'dark']) {
      const {page} = await played(browser, server, 3, 'abc', {scheme}, 4);
      await page.addScriptTag({path: kAxe});
      const violations = () => page.evaluate(async () => (await window.axe.run(document, {exclude: [['#terminal']]})).violations
        .map((v) => `${v.id}: ${v.nodes.map((node) => node.target).join(', ')}`));
      assert.deepStrictEqual(await violations(), [], `${scheme}, at a link's step`);
      await page.click('#cascade-tables table:nth-of-type(2) tbody tr:nth-child(1) td:nth-child(3)');
      await page.click('#teaching-play');
      assert.deepStrictEqual(await violations(), [], `${scheme}, playing, a decoding cell chosen`);
      await page.click('#teaching-play');
      await page.click('#teaching-projector');
      assert.deepStrictEqual(await violations(), [], `${scheme}, the projector view`);
      await page.click('#language');
      const hu = await page.evaluate(() => ({heading: document.getElementById('teaching-heading').textContent,
        why: document.getElementById('teaching-why').textContent.slice(0, 30),
        options: Array.from(document.getElementById('teaching-pace').options, (o) => o.textContent)}));
      assert.deepStrictEqual(hu, {heading: 'Lépésenként', why: 'A kódolás p-edik lépése a p-ed',
        options: ['1 mp-enként egy lépés', '2 mp-enként egy lépés', '3 mp-enként egy lépés', '5 mp-enként egy lépés']});
      assert.deepStrictEqual(await violations(), [], `${scheme}, in Hungarian`);
      await page.click('#teaching-projector');
      await page.click('#teaching-start');
      assert.deepStrictEqual(await violations(), [], `${scheme}, in Hungarian, at the start`);
      await page.click('#language');  // back to English, remembered for the next pages
      await page.close();
    }
  },
};

h.runTests(TESTS, webDir, puppeteer);
