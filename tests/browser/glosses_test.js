#!/usr/bin/env node
// What a learner and a visitor who reads no Hungarian are told, in headless
// Chromium, in both languages and both colour schemes: each of the
// program's prompts glossed under the status while the run waits at it
// (and only then), the code chart read in code order by a screen reader
// and, on a phone, saying that it scrolls sideways, and the decoding
// table's start chosen as a cell and explained as the encoded text; axe
// finds nothing in any of these states.
//
// Usage: glosses_test.js WEB_DIR [NAME]. Exits 77 (skipped) where the web
// build, puppeteer-core or chromium is missing.
'use strict';

const assert = require('assert');
const path = require('path');
const h = require('./harness');

const webDir = path.resolve(process.argv[2] || '');
const puppeteer = h.requirePage(webDir);
const kAxe = path.join(h.kRepository, 'node_modules', 'axe-core', 'axe.min.js');
const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;
const kPhone = {width: 390, height: 844, isMobile: true, hasTouch: true};
const kLooks = [{language: 'en', scheme: 'light'}, {language: 'hu', scheme: 'dark'},
                {language: 'en', scheme: 'dark'}, {language: 'hu', scheme: 'light'}];
// How each prompt's gloss begins, and the status beside it.
const kGlosses = {
  en: {menu: 'It asks which menu item to run', text: 'It asks for the text', name: 'It asks for the report file’s name',
       pause: 'It pauses between encoding and decoding', closing: 'All is done'},
  hu: {menu: 'A menüpontot kéri', text: 'A szöveget kéri', name: 'A jelentésfájl nevét kéri',
       pause: 'Szünet a kódolás és a dekódolás között', closing: 'Minden kész'},
};
const kStatus = {en: {text: 'Waiting for the text', closing: 'Done: waiting for Enter to end the run'},
                 hu: {text: 'A szövegre vár', closing: 'Kész: Enterre vár, hogy befejezze a futást'}};

const kAlphabet = '_aábcdeéfghijklmnoöpqrstuüvwxyz';

// The accessibility tree's table named `name`: {table: {description},
// rows: [[[role, name] of each cell]]}, in the tree's order.
async function axTable(page, name) {
  const client = await page.createCDPSession();
  const {nodes} = await client.send('Accessibility.getFullAXTree');
  await client.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const table = nodes.find((node) => node.role?.value === 'table' && node.name?.value === name);
  if (!table) return {table: null, rows: []};
  const rows = [];
  const walk = (node) => {
    for (const id of node.childIds ?? []) {
      const child = byId.get(id);
      const role = child?.role?.value;
      if (role === 'row') rows.push([]);
      if (['cell', 'gridcell', 'columnheader', 'rowheader'].includes(role)) rows.at(-1).push([role, child.name?.value ?? '']);
      else if (child) walk(child);
    }
  };
  walk(table);
  return {table: {description: table.description?.value ?? ''}, rows};
}

const frames = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

// A page in a context of its own, in `look`'s language and scheme, axe's
// script allowed in.
async function open(browser, server, {look = kLooks[0], viewport = {width: 1280, height: 800}, hash = ''} = {}) {
  const context = await browser.createBrowserContext();
  const session = await h.PageSession.open(context, server.url + hash, {viewport, scheme: look.scheme, bypassCSP: true,
    languages: look.language === 'hu' ? 'hu-HU,hu' : 'en-US,en'});
  session.close = () => context.close();
  return session;
}

async function axe(page, where) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({path: kAxe});
  const violations = await page.evaluate(async () => (await window.axe.run(document, {exclude: [['#terminal']]})).violations
    .map((v) => `${v.id}: ${v.nodes.map((node) => node.target).join(', ')}`));
  assert.deepStrictEqual(violations, [], where);
}

// The gloss as shown (null while hidden or laid out to nothing), and the status.
function shownGloss(page) {
  return page.evaluate(() => {
    const gloss = document.getElementById('prompt-gloss');
    const shown = !gloss.hidden && gloss.getBoundingClientRect().height > 0;
    return {gloss: shown ? gloss.textContent : null, status: document.getElementById('status').textContent};
  });
}

// A link's run of `mode` over `text`, played to its closing prompt, its picture whole.
async function played(browser, server, mode, text, look) {
  const session = await open(browser, server, {look, viewport: {width: 1400, height: 1000},
                                               hash: `#mode=${mode}&text=${encodeURIComponent(text)}&name=r.txt`});
  await session.page.waitForFunction(() => window.trivelandoramPage.pictureComplete !== null &&
    !document.getElementById('teaching-copy-pass').disabled, {timeout: 20000});
  return session;
}

const TESTS = {
  async 'each prompt is glossed under the status while the run waits at it, in the page\'s language, and only then'(browser, server) {
    for (const look of kLooks) {
      const where = `${look.language} ${look.scheme}`;
      const session = await open(browser, server, {look});
      const {page} = session;
      const glossed = async (answer) => {
        await page.waitForFunction((start) => document.getElementById('prompt-gloss').textContent.startsWith(start),
                                   {timeout: 5000}, kGlosses[look.language][answer]).catch(() => {});
        const {gloss} = await shownGloss(page);
        assert.ok(gloss?.startsWith(kGlosses[look.language][answer]), `${where} ${answer}: ${gloss}`);
        return gloss;
      };
      try {
        await session.waitFor(MENU);
        await glossed('menu');
        await session.type('5\r');  // out of range: asked again, glossed again
        await session.waitFor(MENU);
        await glossed('menu');
        await session.type('3\r');
        await session.waitFor(TEXT);
        const text = await glossed('text');
        assert.match(text, /31/, `${where}: the alphabet's size`);
        assert.match(text, /200/, `${where}: the limit`);
        assert.strictEqual((await shownGloss(page)).status, kStatus[look.language].text, where);
        await axe(page, `${where}, the text's gloss`);
        await page.click('#language');  // the other language, at once
        const other = look.language === 'en' ? 'hu' : 'en';
        assert.ok((await shownGloss(page)).gloss.startsWith(kGlosses[other].text), `${where}: switched to ${other}`);
        await axe(page, `${where}, the text's gloss in ${other}`);
        await page.click('#language');
        await page.focus('#terminal textarea');
        await session.type('abc\r');
        await session.waitFor(NAME);
        assert.match(await glossed('name'), /50/, `${where}: the name's limit`);
        await session.type('r.txt\r');
        await session.waitFor(PAUSE);
        await glossed('pause');
        await session.type('\r');
        await session.waitFor(CLOSING);
        await glossed('closing');
        assert.strictEqual((await shownGloss(page)).status, kStatus[look.language].closing, where);
        await axe(page, `${where}, the closing gloss`);
        await session.type('\r');
        assert.strictEqual(await session.ended(), 0);
        await frames(page);
        assert.strictEqual((await shownGloss(page)).gloss, null, `${where}: no gloss once the run has ended`);
      } finally {
        await session.close();
      }
    }
  },

  async 'on a phone the menu\'s choices gloss the menu; the text\'s gloss shows, and the prompt stays in sight'(browser, server) {
    const session = await open(browser, server, {viewport: kPhone});
    try {
      await session.waitFor(MENU);
      await frames(session.page);
      assert.strictEqual((await shownGloss(session.page)).gloss, null, 'the choices say it for the menu');
      await session.page.click('#menu-choices button[data-answer="3"]');
      await session.waitFor(TEXT);
      await session.page.waitForFunction((start) => document.getElementById('prompt-gloss').textContent.startsWith(start),
                                         {timeout: 5000}, kGlosses.en.text);
      assert.ok((await shownGloss(session.page)).gloss.startsWith(kGlosses.en.text));
      await new Promise((resolve) => setTimeout(resolve, 300));
      await frames(session.page);
      const line = await session.page.evaluate(() => {
        const terminal = window.trivelandoramPage.terminal;
        const box = terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
        const top = box.top + terminal.buffer.active.cursorY * (box.height / terminal.rows);
        const keys = document.getElementById('keys').getBoundingClientRect();
        return {top, bottom: top + box.height / terminal.rows, view: keys.height > 0 ? keys.top : window.innerHeight};
      });
      assert.ok(line.top >= -1 && line.bottom <= line.view + 1, `the cursor's line out of sight: ${JSON.stringify(line)}`);
      await axe(session.page, 'a phone, the text\'s gloss');
    } finally {
      await session.close();
    }
  },

  async 'the code chart reads in code order, a table of rows of cells, for a screen reader'(browser, server) {
    for (const look of kLooks.slice(0, 2)) {
      const session = await played(browser, server, 3, 'abc', look);
      try {
        const caption = look.language === 'en' ? 'The letters and their codes' : 'A betűk és kódjaik';
        const {table, rows} = await axTable(session.page, caption);
        assert.ok(table, `${look.language}: no table named ${caption}`);
        assert.deepStrictEqual(rows[0].map(([role]) => role), Array(8).fill('columnheader'));
        assert.ok(rows.slice(1).every((cells) => cells.every(([role]) => role === 'cell')), JSON.stringify(rows));
        // Row by row, as a screen reader reads it: every letter beside its code, in code order.
        const read = rows.slice(1).flat().map(([, name]) => name).filter((name) => name !== '');
        assert.deepStrictEqual(read, Array.from(kAlphabet).flatMap((letter, code) => [letter, String(code)]), look.language);
        assert.strictEqual(table.description, '', 'wide enough: no hint to read');
      } finally {
        await session.close();
      }
    }
  },

  async 'on a phone the code chart shows that it scrolls sideways: a cue at its edge, and a hint its table names'(browser, server) {
    const wider = [];
    for (const look of kLooks) {
      const where = `${look.language} ${look.scheme}`;
      const session = await open(browser, server, {look, viewport: kPhone, hash: '#mode=3&text=abc&name=r.txt'});
      const {page} = session;
      try {
        await page.waitForFunction(() => document.querySelector('#teaching-chart table') &&
          !document.getElementById('teaching-copy-pass').disabled, {timeout: 20000});
        await page.$eval('#teaching-chart', (chart) => chart.scrollIntoView({block: 'center'}));
        await frames(page);
        const seen = () => page.evaluate(() => {
          const scroller = document.querySelector('.code-chart-scroll');
          const box = scroller.getBoundingClientRect();
          const cue = document.querySelector('.code-chart-more');
          const hint = document.getElementById('teaching-chart-hint');
          const cueBox = cue.getBoundingClientRect();
          return {wide: scroller.scrollWidth > scroller.clientWidth + 1, cue: !cue.hidden && cueBox.width > 0,
                  atEdge: Math.abs(cueBox.right - box.right) <= 4 && cueBox.right <= window.innerWidth + 1,
                  hint: hint.hidden ? null : hint.textContent,
                  described: document.querySelector('#teaching-chart table').getAttribute('aria-describedby')};
        });
        const wide = await seen();
        if (!wide.wide) {
          // Its heads shorter in this language, it fits: nothing to say.
          assert.deepStrictEqual([wide.cue, wide.hint, wide.described], [false, null, null], where);
          continue;
        }
        wider.push(look.language);
        assert.ok(wide.cue && wide.atEdge, `${where}: no cue at the chart's right edge: ${JSON.stringify(wide)}`);
        assert.ok(wide.hint?.length > 0 && wide.described === 'teaching-chart-hint', `${where}: ${JSON.stringify(wide)}`);
        const caption = look.language === 'en' ? 'The letters and their codes' : 'A betűk és kódjaik';
        assert.strictEqual((await axTable(page, caption)).table.description, wide.hint, `${where}: the table's description`);
        await axe(page, `${where}, the chart's hint and cue`);
        // Scrolled to its end by the keys, as the hint says: the cue goes, the hint stays.
        await page.focus('#teaching-chart table');
        for (let i = 0; i < 10; ++i) await page.keyboard.press('ArrowRight');
        await page.waitForFunction(() => document.querySelector('.code-chart-more').hidden, {timeout: 3000});
        assert.ok((await seen()).hint !== null, `${where}: the hint goes at the end`);
      } finally {
        await session.close();
      }
    }
    assert.deepStrictEqual(wider, ['en', 'en'], 'English\'s heads make the chart wider than a phone');
    // Wide enough: neither.
    const session = await played(browser, server, 3, 'abc', kLooks[0]);
    try {
      assert.deepStrictEqual(await session.page.evaluate(() => [document.getElementById('teaching-chart-hint').hidden,
        document.querySelector('.code-chart-more').hidden]), [true, true]);
    } finally {
      await session.close();
    }
  },

  async 'the decoding table\'s start is chosen as a cell, by click and by keys, and explained as the encoded text'(browser, server) {
    const kWords = {
      en: {cell: 'Position 2 of the encoded text, which decoding starts from: f (8).',
           first: 'Position 1 of the encoded text, which decoding starts from: á (2).',
           row: 'Decoding starts from the encoded text, as the last encoding step left it: 3 letters.',
           picture: 'The encoded text, which decoding starts from: 3 letters, as the last encoding step left them.',
           step: 'Step 2 undoes position 3', alone: 'Decoding starts from the encoded text, here the text as read'},
      hu: {cell: 'A 2. hely a kódolt szövegben, amelyből a dekódolás indul: f (8).',
           first: 'Az 1. hely a kódolt szövegben, amelyből a dekódolás indul: á (2).',
           row: 'A dekódolás a kódolt szövegből indul, ahogy a kódolás utolsó lépése hagyta: 3 betű.',
           picture: 'A kódolt szöveg, amelyből a dekódolás indul: 3 betű, ahogy a kódolás utolsó lépése hagyta.',
           step: 'A 2. lépés a 3. hely lépését vonja vissza', alone: 'A dekódolás a kódolt szövegből indul, itt a beolvasott'},
    };
    const said = (page) => page.evaluate(() => {
      const start = document.querySelector('#cascade-tables table:nth-of-type(2) tr.teach-start');
      return {cell: document.getElementById('teaching-cell').textContent, row: document.getElementById('teaching-row').textContent,
              picture: document.getElementById('cascade-explanation').textContent,
              chosen: start.classList.contains('chosen'),
              marked: Array.from(start.cells, (cell, i) => (cell.classList.contains('teach-cell') ? i : -1)).filter((i) => i >= 0),
              chart: Array.from(document.querySelectorAll('#teaching-chart td.marked'), (td) => td.textContent)};
    });
    for (const look of kLooks.slice(0, 2)) {
      const where = `${look.language} ${look.scheme}`;
      const words = kWords[look.language];
      const session = await played(browser, server, 3, 'abc', look);
      const {page} = session;
      try {
        // The picture's tables are made in idle time after the run's end.
        const cell = '#cascade-tables table:nth-of-type(2) tr.teach-start td:nth-child(3)';
        await page.waitForSelector(cell, {timeout: 20000});
        await page.click(cell);
        const chosen = await said(page);
        assert.deepStrictEqual([chosen.cell, chosen.picture, chosen.chosen, chosen.marked, chosen.chart],
                               [words.cell, words.picture, true, [2], ['f', '8']], `${where}: ${JSON.stringify(chosen)}`);
        assert.ok(chosen.row.startsWith(words.row), `${where}: ${chosen.row}`);
        await axe(page, `${where}, the decoding's start chosen`);
        // The keys: down to its first step, and up to its start again.
        await page.keyboard.press('ArrowDown');
        const down = await said(page);
        assert.ok(down.row.startsWith(words.step) && !down.chosen, `${where}: ${down.row}`);
        await page.keyboard.press('ArrowUp');
        assert.strictEqual((await said(page)).cell, words.first, `${where}: back up at the start, its first cell`);
        await page.keyboard.press('ArrowRight');
        assert.strictEqual((await said(page)).cell, words.cell, `${where}: and the cell beside`);
        await page.click('#language');
        const other = look.language === 'en' ? 'hu' : 'en';
        const switched = await said(page);
        assert.deepStrictEqual([switched.cell, switched.picture], [kWords[other].cell, kWords[other].picture], where);
        await axe(page, `${where}, the start chosen, in ${other}`);
        await page.click('#language');
      } finally {
        await session.close();
      }
      // Decoding alone: its start is the text as read, taken as the encoded text.
      const alone = await played(browser, server, 2, 'áfö', look);
      try {
        await alone.page.click('#cascade-tables table tbody tr:first-child td:nth-child(2)');
        const row = await alone.page.$eval('#teaching-row', (p) => p.textContent);
        assert.ok(row.startsWith(words.alone), `${where}, decoding alone: ${row}`);
      } finally {
        await alone.close();
      }
    }
  },
};

h.runTests(TESTS, webDir, puppeteer);
