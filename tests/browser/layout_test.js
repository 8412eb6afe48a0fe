#!/usr/bin/env node
// Where a visitor looks, at the screens people use (1280×800, 1366×768,
// 1920×1080 and a 390×844 phone), in both languages and both colour
// schemes: the line the program waits on in the window after every answer,
// and the page left where the visitor scrolled it; the picture beside the
// terminal from 1280 px wide, its tables scrolling inside their box with a
// cue and their step labels in sight; a phone's heading and menu readable
// at load; every row of the picture reachable by a screen reader; the focus
// ring, the terminal's edge, the keys and Enter once a run is over, the
// node count over runs; the report's name as it is saved, a shared link
// of a page opened from a file; the explanation's language, the cursor
// above a phone's keyboard, one row chosen among the tables.
//
// Usage: layout_test.js WEB_DIR [SINGLE_FILE [ONLY]]. Exits 77 (skipped)
// where the web build, puppeteer-core or chromium is missing.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');

const webDir = path.resolve(process.argv[2] || '');
const singleFile = process.argv[3] ? path.resolve(process.argv[3]) : null;
const puppeteer = h.requirePage(webDir);

const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;
const kPhone = {width: 390, height: 844, isMobile: true, hasTouch: true};
const kSizes = [{width: 1280, height: 800}, {width: 1366, height: 768}, {width: 1920, height: 1080}, kPhone];
const kLooks = [{language: 'en', scheme: 'light'}, {language: 'hu', scheme: 'dark'},
                {language: 'en', scheme: 'dark'}, {language: 'hu', scheme: 'light'}];
const kMargin = 16;  // a column's margin: 1rem

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const frames = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
const what = (size, look) => `${size.width}×${size.height} ${look.language} ${look.scheme}`;

// Every size with the first two looks (each language and scheme once at
// each size), or with all four.
function* cases(all = false) {
  for (const size of kSizes) for (const look of kLooks.slice(0, all ? 4 : 2)) yield [size, look];
}

// A page in a browser context of its own (nothing kept from the page
// before), or in the browser's own where `shared` (downloads go there).
async function open(browser, server, size, look = kLooks[0], shared = false) {
  const context = shared ? null : await browser.createBrowserContext();
  const session = await h.PageSession.open(context ?? browser, server.url, {
    viewport: size, scheme: look.scheme, languages: look.language === 'hu' ? 'hu-HU,hu' : 'en-US,en'});
  session.close = () => (context ? context.close() : session.page.close({runBeforeUnload: false}));
  return session;
}

// The cursor's line and the part of the window a visitor sees (less the
// on-screen keys), in the window's pixels.
function cursorLine(page) {
  return page.evaluate(() => {
    const terminal = window.trivelandoramPage.terminal;
    const box = terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
    const rowHeight = box.height / terminal.rows;
    const top = box.top + terminal.buffer.active.cursorY * rowHeight;
    const viewport = window.visualViewport;
    const keys = document.getElementById('keys').getBoundingClientRect();
    const bottom = viewport.offsetTop + viewport.height;
    return {top, bottom: top + rowHeight, viewTop: viewport.offsetTop,
            viewBottom: keys.height > 0 ? Math.min(bottom, keys.top) : bottom, scrollY: window.scrollY};
  });
}

async function assertCursorShown(session, where) {
  await frames(session.page);
  await frames(session.page);
  const line = await cursorLine(session.page);
  assert.ok(line.top >= line.viewTop - 1 && line.bottom <= line.viewBottom + 1,
            `${where}: the cursor's line at ${line.top}-${line.bottom} is outside the window's ${line.viewTop}-${line.viewBottom}`);
}

// The page's boxes that the layout is about, in the window's pixels.
function boxes(page) {
  return page.evaluate(() => {
    const rect = (selector) => {
      const element = document.querySelector(selector);
      if (!element) return null;
      const {left, right, top, bottom, width, height} = element.getBoundingClientRect();
      return {left, right, top, bottom, width, height, hidden: element.hidden || width === 0};
    };
    const tables = document.getElementById('cascade-tables');
    return {frame: rect('#terminal-frame'), console: rect('#console'), hint: rect('#console .hint:not([hidden])'),
            cascade: rect('#cascade'), tables: rect('#cascade-tables'), more: rect('#cascade-more'),
            scroll: {width: tables.scrollWidth, client: tables.clientWidth, left: tables.scrollLeft},
            notices: ['#link-message', '#report-notice', '#run-next', '#status']
              .map((selector) => [selector, rect(selector)]).filter(([, box]) => box && !box.hidden),
            window: document.documentElement.clientWidth};
  });
}

// A run of mode 3 on an 8-letter text, to the pause: a table of 8 columns.
async function toPause(session) {
  await session.answer([[MENU, '3\r'], [TEXT, 'abcdefgh\r'], [NAME, 'r.txt\r']]);
  await session.waitFor(PAUSE);
  await session.page.waitForFunction(() => document.querySelector('.cascade-table tbody tr:nth-child(9)'));
  await frames(session.page);
}

const TESTS = {
  async 'the line the program waits on is in the window after every answer, and the page stays where the visitor reads'(
    browser, server) {
    for (const [size, look] of cases()) {
      const where = what(size, look);
      const session = await open(browser, server, size, look);
      try {
        await session.waitFor(MENU);
        const answers = [['3\r', TEXT], ['abcdefgh\r', NAME], ['r.txt\r', PAUSE], ['\r', CLOSING]];
        for (const [typed, prompt] of answers) {
          await session.type(typed);
          await session.waitFor(prompt);
          await assertCursorShown(session, `${where}, at ${JSON.stringify(prompt.trim().slice(0, 20))}`);
        }
      } finally {
        await session.close();
      }
      // Reading elsewhere: the visitor scrolls the cursor's line out of the
      // window, and what is typed then leaves the page where it is; the next
      // answer's prompt is followed again.
      const reader = await open(browser, server, size, look);
      try {
        await reader.waitFor(MENU);
        await reader.type('3\r');
        await reader.waitFor(TEXT);
        await frames(reader.page);
        const away = await reader.page.evaluate(() => {
          const terminal = window.trivelandoramPage.terminal;
          const box = terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
          const top = window.scrollY + box.top + terminal.buffer.active.cursorY * box.height / terminal.rows;
          const room = document.documentElement.scrollHeight - window.innerHeight;
          // Below the line where the page reaches far enough, else above it.
          const to = room > top + 40 ? top + 40 : top - window.innerHeight - 40 >= 0 ? 0 : null;
          if (to === null) return null;
          window.scrollTo(0, to);
          return to;
        });
        if (away === null) continue;  // at this size the line cannot be scrolled out of the window
        await pause(100);
        await reader.type('abcd');
        await pause(300);
        const line = await cursorLine(reader.page);
        assert.ok(Math.abs(line.scrollY - away) < 2, `${where}: the page moved from ${away} to ${line.scrollY} while the visitor read elsewhere`);
        await reader.type('\r');
        await reader.waitFor(NAME);
        await assertCursorShown(reader, `${where}, at the name's prompt after reading elsewhere`);
      } finally {
        await reader.close();
      }
    }
  },

  async 'nothing moves under the visitor from load to the first prompt and the addons loaded after it'(browser, server) {
    for (const [size, look] of cases()) {
      const where = what(size, look);
      const session = await open(browser, server, size, look);
      try {
        await session.waitFor(MENU);
        await session.page.waitForFunction(() => !document.getElementById('views').hidden, {timeout: 15000});
        await frames(session.page);
        const shifts = await session.page.evaluate(() => new Promise((resolve) => {
          const entries = [];
          new PerformanceObserver((list) => entries.push(...list.getEntries())).observe({type: 'layout-shift', buffered: true});
          setTimeout(() => resolve(entries.filter((entry) => !entry.hadRecentInput).map((entry) => ({value: entry.value,
            moved: entry.sources.map((source) => source.node?.id || source.node?.nodeName || '?')}))), 100);
        }));
        const total = shifts.reduce((sum, shift) => sum + shift.value, 0);
        // The page is written in English: another language's words, put in
        // at once after the first paint, may wrap a button onto another line.
        assert.ok(look.language === 'en' ? shifts.length === 0 : total < 0.05, `${where}: ${JSON.stringify(shifts)}`);
      } finally {
        await session.close();
      }
    }
  },

  async 'the picture is beside the terminal from 1280 px wide and below it on a phone; its tables scroll inside, with a cue'(
    browser, server) {
    for (const [size, look] of cases(true)) {
      const where = what(size, look);
      const session = await open(browser, server, size, look);
      try {
        await toPause(session);
        const b = await boxes(session.page);
        assert.ok(b.console.width <= b.frame.width + 1, `${where}: the terminal's column is ${b.console.width} px, the terminal ${b.frame.width}`);
        assert.ok(b.hint.right <= b.frame.right + 1, `${where}: the hint reaches past the terminal`);
        for (const [selector, box] of b.notices) assert.ok(box.right <= b.frame.right + 1, `${where}: ${selector} reaches past the terminal`);
        if (size.width >= 1280) {
          const gap = b.cascade.left - b.frame.right;
          assert.ok(gap >= 0 && gap <= kMargin + 1, `${where}: ${gap} px between the terminal and the picture`);
          assert.ok(b.cascade.top < b.frame.bottom, `${where}: the picture is not beside the terminal`);
        } else {
          assert.ok(b.cascade.top >= b.frame.bottom, `${where}: the picture is not below the terminal`);
        }
        assert.ok(b.cascade.right <= b.window + 1 && b.tables.right <= b.window + 1, `${where}: the picture reaches past the window`);
        if (b.scroll.width <= b.scroll.client + 1) continue;  // the tables fit: nothing is out of sight
        // Wider than its box: a cue at the box's right edge, in sight.
        assert.ok(!b.more.hidden && Math.abs(b.more.right - b.tables.right) <= 4 && b.more.right <= b.window + 1,
                  `${where}: no cue that the table goes on to the right: ${JSON.stringify(b.more)}`);
        const end = await session.page.evaluate(async () => {
          const tables = document.getElementById('cascade-tables');
          tables.scrollLeft = tables.scrollWidth;
          await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
          const box = tables.getBoundingClientRect();
          const label = tables.querySelector('tbody th[scope="row"]').getBoundingClientRect();
          const last = tables.querySelector('thead th:last-child').getBoundingClientRect();
          return {left: box.left + tables.clientLeft, right: box.left + tables.clientLeft + tables.clientWidth,
                  label: label.left, last: last.right, more: document.getElementById('cascade-more').hidden};
        });
        assert.ok(end.label >= end.left - 1 && end.label <= end.left + 8,
                  `${where}: the step labels scrolled out of sight (${end.label} vs ${end.left})`);
        assert.ok(end.last <= end.right + 1, `${where}: the last column is cut off at the end of the scroll`);
        assert.ok(end.more, `${where}: the cue stays once the last column is in sight`);
      } finally {
        await session.close();
      }
    }
  },

  async 'on a phone the heading and the menu\'s three choices read at load, unscrolled, a choice types its answer, the next prompt shows'(
    browser, server) {
    for (const look of kLooks) {
      const where = what(kPhone, look);
      const session = await open(browser, server, kPhone, look);
      try {
        await session.waitFor(MENU);
        await pause(500);
        await frames(session.page);
        const seen = await session.page.evaluate(() => {
          const inside = (element) => {
            const box = element.getBoundingClientRect();
            const keys = document.getElementById('keys').getBoundingClientRect();
            return box.width > 0 && box.left >= 0 && box.right <= window.innerWidth && box.top >= 0 &&
              box.bottom <= (keys.height > 0 ? keys.top : window.innerHeight) && element.scrollWidth <= element.clientWidth + 1;
          };
          const choices = [...document.querySelectorAll('#menu-choices button')];
          return {scrollX: window.scrollX, scrollY: window.scrollY, heading: inside(document.querySelector('h1')),
                  choices: choices.map((button) => [button.textContent.replace(/\s+/g, ' ').trim(), inside(button)])};
        });
        assert.deepStrictEqual([seen.scrollX, seen.scrollY], [0, 0], `${where}: the page scrolled itself at load`);
        assert.ok(seen.heading, `${where}: the heading is out of sight at load`);
        assert.deepStrictEqual(seen.choices.map(([text, shown]) => [text.split(' ')[0], shown]),
                               [['1=csak', true], ['2=csak', true], ['3=kódolás', true]], `${where}: ${JSON.stringify(seen.choices)}`);
        assert.match(seen.choices[2][0], /^3=kódolás és dekódolás/);
        await session.page.click('#menu-choices button[data-answer="3"]');
        await session.waitFor(TEXT);
        const transcript = await session.transcript();
        assert.ok(transcript.slice(transcript.indexOf(MENU) + MENU.length).startsWith('3\r\n'),
                  `${where}: the choice typed other bytes than 3 and Enter: ${JSON.stringify(transcript.slice(-200))}`);
        assert.ok(await session.page.$eval('#menu-choices', (group) => group.hidden), `${where}: the choices stay past the menu`);
        // The text's prompt, drawn after the page scrolled for the answer, above the on-screen keys.
        await pause(300);
        await assertCursorShown(session, `${where}, the text's prompt after the choice`);
      } finally {
        await session.close();
      }
    }
    const desktop = await open(browser, server, kSizes[0]);
    try {
      await desktop.waitFor(MENU);
      assert.strictEqual(await desktop.page.$eval('#menu-choices', (group) => getComputedStyle(group).display), 'none',
                         'the choices show where the terminal\'s line does');
    } finally {
      await desktop.close();
    }
  },

  async 'every row of the picture reaches a screen reader: those rendered with their cells, the count and each index, the far end by the keys'(browser, server) {
    const text = 'abcdefghijklmnopqrstuvwxyz'.repeat(5).slice(0, 120);  // 121 and 120 body rows: more than a window's
    const cellRoles = new Set(['cell', 'gridcell', 'rowheader', 'columnheader']);
    for (const [index, size] of kSizes.entries()) {
      const look = kLooks[index % kLooks.length];
      const where = what(size, look);
      const session = await open(browser, server, size, look);
      const client = await session.page.createCDPSession();
      try {
        await client.send('Accessibility.enable');
        await session.answer([[MENU, '3\r'], [TEXT, `${text}\r`], [NAME, 'r.txt\r'], [PAUSE, '\r']]);
        await session.waitFor(CLOSING);
        await session.page.waitForFunction(() => window.trivelandoramPage.pictureDrawn !== null);
        await frames(session.page);
        const tables = await session.page.$$eval('.cascade-table', (all) => all.map((table) => ({
          count: table.getAttribute('aria-rowcount'),
          indices: Array.from(table.rows, (tr) => tr.getAttribute('aria-rowindex')),
          rendered: Array.from(table.rows).filter((tr) => getComputedStyle(tr).display !== 'none').length})));
        // The head, the text read and the 120 steps; the head, the decoding's start and its 120 steps.
        assert.deepStrictEqual(tables.map((t) => t.count), ['122', '122'], `${where}: the row counts`);
        for (const t of tables) {
          // The tables at their top: the first rows, each with its index.
          assert.deepStrictEqual(t.indices, t.indices.map((_, i) => String(i + 1)), `${where}: each row's index`);
          assert.ok(t.rendered === t.indices.length && t.rendered < 122, `${where}: only the rows near the view rendered (${t.rendered})`);
        }
        const {nodes} = await client.send('Accessibility.getFullAXTree');
        const byId = new Map(nodes.map((node) => [node.nodeId, node]));
        const axRows = nodes.filter((node) => node.role?.value === 'row');
        const full = axRows.filter((row) => (row.childIds || []).filter((id) => cellRoles.has(byId.get(id)?.role?.value)).length === 121);
        // The code chart's rows are the tree's too, and the matrices' of the section about the cipher.
        const chartRows = await session.page.$$eval('#teaching-chart tr, #about-cipher-matrices tr', (trs) => trs.length);
        const rendered = tables[0].rendered + tables[1].rendered;
        assert.strictEqual(axRows.length, rendered + chartRows, `${where}: rows in the accessibility tree`);
        assert.strictEqual(full.length, rendered, `${where}: rows with all their 121 cells in the accessibility tree`);
        // The keys reach the decoding table's last row: rendered, in the tree with its cells.
        await session.page.focus('.cascade-table:nth-of-type(2)');
        await session.page.keyboard.press('End');
        const last = async () => {
          const {result} = await client.send('Runtime.evaluate',
            {expression: "document.querySelectorAll('.cascade-table')[1].tBodies[0].lastElementChild", objectGroup: 'test'});
          const {nodes: found} = await client.send('Accessibility.getPartialAXTree', {objectId: result.objectId, fetchRelatives: false});
          await client.send('Runtime.releaseObjectGroup', {objectGroup: 'test'});
          const row = found.find((node) => node.role?.value === 'row');
          return Boolean(row && !row.ignored && (row.childIds || []).length === 121);
        };
        while (!await last()) await pause(20);
        assert.strictEqual(await session.page.$eval('.cascade-table:nth-of-type(2) tbody tr:last-child',
          (tr) => [tr.classList.contains('chosen'), tr.getAttribute('aria-rowindex')].join()), 'true,122', `${where}: End chose it`);
      } finally {
        await client.detach();
        await session.close();
      }
    }
  },

  async 'the focus ring shows whole, the terminal has an edge, and once a run is over its keys go and Enter starts anew'(
    browser, server) {
    for (const [size, look] of cases()) {
      const where = what(size, look);
      const session = await open(browser, server, size, look);
      const page = session.page;
      try {
        const keysShown = () => page.$eval('#keys', (keys) => keys.getBoundingClientRect().height > 0);
        await toPause(session);
        if (size.hasTouch) assert.ok(await keysShown(), `${where}: the keys are gone mid-run`);
        const ring = await page.evaluate(async () => {
          const tables = document.getElementById('cascade-tables');
          const table = tables.querySelector('.cascade-table');
          tables.scrollTo(0, 0);
          table.focus();
          await new Promise((resolve) => requestAnimationFrame(resolve));
          const style = getComputedStyle(table);
          const reach = parseFloat(style.outlineWidth) + parseFloat(style.outlineOffset);
          const box = table.getBoundingClientRect();
          const room = tables.getBoundingClientRect();
          return {visible: table.matches(':focus-visible') && style.outlineStyle !== 'none', reach,
                  left: box.left - reach - (room.left + tables.clientLeft), top: box.top - reach - (room.top + tables.clientTop)};
        });
        assert.ok(ring.visible && ring.reach > 0, `${where}: no focus ring: ${JSON.stringify(ring)}`);
        assert.ok(ring.left >= -0.5 && ring.top >= -0.5, `${where}: the focus ring is cut at the top or left: ${JSON.stringify(ring)}`);
        // The terminal's edge: a border of 3:1 against the page at least.
        const edge = await page.evaluate(() => {
          const style = getComputedStyle(document.getElementById('terminal-frame'));
          const rgb = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
          const luminance = (colour) => {
            const [r, g, b] = rgb(colour).map((value) => {
              const c = value / 255;
              return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
            });
            return 0.2126 * r + 0.7152 * g + 0.0722 * b;
          };
          const [a, b] = [luminance(style.borderLeftColor), luminance(getComputedStyle(document.body).backgroundColor ===
            'rgba(0, 0, 0, 0)' ? getComputedStyle(document.documentElement).backgroundColor : getComputedStyle(document.body).backgroundColor)];
          return {width: parseFloat(style.borderLeftWidth), ratio: (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)};
        });
        assert.ok(edge.width >= 1 && edge.ratio >= 3, `${where}: the terminal has no edge of 3:1 against the page: ${JSON.stringify(edge)}`);
        // Over, well or with a failure (Ctrl-C): the keys go, the page says
        // what Enter does, and Enter in the terminal does it.
        const toTerminal = () => page.evaluate(() => window.trivelandoramPage.terminal.focus());
        for (const [end, kind] of [['\r', 'a run that went well'], ['\x03', 'an interrupted run']]) {
          await toTerminal();
          await session.type('\r');
          await session.waitFor(CLOSING);
          if (end === '\x03') {
            await page.click('#again');
            session.seen = 0;
            await session.waitFor(MENU);
            await session.type('1\r');
            await session.waitFor(TEXT);
          }
          const runs = await page.evaluate(() => window.trivelandoramPage.runs);
          await session.type(end);
          await session.ended();
          await frames(page);
          if (size.hasTouch) assert.ok(!await keysShown(), `${where}: the keys stay after ${kind}`);
          assert.ok(await page.$eval('#run-next', (line) => !line.hidden && line.textContent.includes('Enter')),
                    `${where}: nothing says what Enter does after ${kind}`);
          await toTerminal();
          session.seen = 0;
          await session.type('\r');
          await session.waitFor(MENU);
          assert.strictEqual(await page.evaluate(() => window.trivelandoramPage.runs), runs + 1,
                             `${where}: Enter after ${kind} started no new run`);
          assert.ok(await page.$eval('#run-next', (line) => line.hidden), `${where}: the line stays in the new run`);
          if (end === '\r') {
            await session.type('3\r');
            await session.waitFor(TEXT);
            await session.type('abc\r');
            await session.waitFor(NAME);
            await session.type('r.txt\r');
            await session.waitFor(PAUSE);
          }
        }
      } finally {
        await session.close();
      }
    }
  },

  async 'the page\'s node count stays the same run after run'(browser, server) {
    const session = await open(browser, server, kSizes[0]);
    try {
      const client = await session.page.createCDPSession();
      const counts = [];
      for (let run = 0; run < 5; ++run) {
        session.seen = 0;
        if (run > 0) await session.page.click('#again');
        await session.answer([[MENU, '3\r'], [TEXT, 'abc\r'], [NAME, 'r.txt\r'], [PAUSE, '\r'], [CLOSING, '\r']]);
        await session.page.waitForFunction((n) => window.trivelandoramPage.ended.length === n, {}, run + 1);
        await session.page.waitForFunction(() => window.trivelandoramPage.pictureDrawn !== null &&
                                                 window.trivelandoramPage.reportFilled !== null);
        await pause(500);  // what the run's end leaves to idle time
        await client.send('HeapProfiler.collectGarbage');
        counts.push((await client.send('Memory.getDOMCounters')).nodes);
      }
      await client.detach();
      assert.deepStrictEqual(counts.slice(1), counts.slice(0, -1), `nodes after each run: ${counts}`);
    } finally {
      await session.close();
    }
  },

  async 'the report\'s name is shown as the browser saves it, or the page says it saves it otherwise'(browser, server) {
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-names-'));
    try {
      for (const [name, look] of [['r.txt', kLooks[0]], ['\u200fr.txt', kLooks[1]], ['.r', kLooks[0]], ['r.', kLooks[1]]]) {
        const where = `${JSON.stringify(name)} ${look.language}`;
        const session = await open(browser, server, kSizes[0], look, true);
        try {
          await session.answer([[MENU, '1\r'], [TEXT, 'abc\r'], [NAME, `${name}\r`]]);
          await session.waitFor(CLOSING);
          await session.page.waitForSelector('#report-link:not([hidden])');
          const report = await session.report(path.join(downloads, 'd'));
          const saved = fs.readdirSync(path.join(downloads, 'd'))[0];
          const said = await session.page.$eval('#report-notice-text', (notice) => notice.textContent);
          const texts = (await import('../../web/page/texts.js')).kTexts[look.language];
          assert.strictEqual(report.name, name, `${where}: the link's name`);
          assert.strictEqual(said.includes(texts.reportRenamed), saved !== name,
                             `${where}: saved as ${JSON.stringify(saved)}, the notice says ${JSON.stringify(said)}`);
          assert.strictEqual(report.state.includes(texts.reportRenamed), saved !== name, `${where}: the panel`);
        } finally {
          await session.close();
        }
      }
    } finally {
      fs.rmSync(downloads, {recursive: true, force: true});
    }
  },

  async 'a run shared from the page opened as a file says its link opens only on this computer'(browser) {
    if (!singleFile || !fs.existsSync(singleFile)) return `no single-file page at ${singleFile}`;
    const texts = (await import('../../web/page/texts.js')).kTexts;
    for (const look of kLooks.slice(0, 2)) {
      const context = await browser.createBrowserContext();
      try {
        const session = await h.PageSession.open(context, `file://${singleFile}`, {
          viewport: kSizes[0], scheme: look.scheme, languages: look.language === 'hu' ? 'hu-HU,hu' : 'en-US,en'});
        await session.answer([[MENU, '1\r'], [TEXT, 'abc\r'], [NAME, 'r.txt\r']]);
        await session.waitFor(CLOSING);
        await session.page.waitForSelector('#share:not([disabled])');
        await session.page.click('#share');
        await session.page.waitForFunction(() => document.getElementById('cascade-message').textContent !== '');
        const said = await session.page.$eval('#cascade-message', (message) => message.textContent);
        assert.ok(said.includes('file://') && said.endsWith(texts[look.language].linkLocal.trim()),
                  `${look.language}: ${JSON.stringify(said)}`);
        // What is copied besides the link is no link: nothing said of this computer.
        await session.page.click('#copy-result');
        await session.page.waitForFunction((before) => document.getElementById('cascade-message').textContent !== before,
                                           {}, said);
        const copied = await session.page.$eval('#cascade-message', (message) => message.textContent);
        assert.ok(!copied.includes(texts[look.language].linkLocal.trim()), `${look.language}: ${JSON.stringify(copied)}`);
      } finally {
        await context.close();
      }
    }
  },

  async 'the explanation is in the page\'s language at load and after each switch'(browser, server) {
    const {kTexts, plainParagraphs} = await import('../../web/page/texts.js');
    const about = (page) => page.$$eval('#about p', (ps) => ps.map((p) => p.textContent));
    for (const first of ['hu', 'en']) {
      const session = await open(browser, server, kSizes[0], {language: first, scheme: 'light'});
      try {
        await session.waitFor(MENU);
        assert.deepStrictEqual(await about(session.page), plainParagraphs(kTexts[first].about), `${first} at load`);
        for (const language of first === 'hu' ? ['en', 'hu'] : ['hu', 'en']) {
          await session.page.click('#language');
          assert.deepStrictEqual(await about(session.page), plainParagraphs(kTexts[language].about),
                                 `${language} after the switch from a ${first} load`);
        }
      } finally {
        await session.page.evaluate(() => localStorage.clear());
        await session.close();
      }
    }
  },

  async 'on a phone the cursor\'s line stays above the on-screen keyboard as it comes up'(browser, server) {
    for (const look of kLooks.slice(0, 2)) {
      const where = what(kPhone, look);
      const session = await open(browser, server, kPhone, look);
      try {
        await session.waitFor(MENU);
        await session.type('3\r');
        await session.waitFor(TEXT);
        await assertCursorShown(session, `${where}, before the keyboard`);
        // The keyboard takes the lower half: the page's viewport shrinks.
        for (const height of [600, 420]) {
          await session.page.setViewport({...kPhone, height});
          await pause(200);
          await assertCursorShown(session, `${where}, with ${kPhone.height - height} px of keyboard`);
        }
      } finally {
        await session.close();
      }
    }
  },

  async 'stepping through a 22-letter run, the chosen cell, its worked sentence and its terminal line are in the window together at every step'(
    browser, server) {
    // With the step's marked terminal line too, where the terminal is beside the picture (not on a phone).
    const lineToo = (size) => size !== kPhone;
    const text = 'aokdzsjfhqiwmpqrsa_lkj';
    for (const size of kSizes) {
      const context = await browser.createBrowserContext();
      try {
        const session = await h.PageSession.open(context, `${server.url}#mode=3&text=${text}&name=r.txt`, {viewport: size});
        const {page} = session;
        await page.waitForFunction(() => window.trivelandoramPage.pictureComplete !== null &&
          !document.getElementById('teaching-copy-pass').disabled, {timeout: 20000});
        await page.click('#teaching-start');
        const away = [];
        for (let step = 1; step <= 2 * text.length; ++step) {
          await page.click('#teaching-next');
          await page.waitForFunction((step) => window.trivelandoramPage.teaching.state().shown === step, {}, step);
          // The marked line's rows as the terminal draws them: its viewport's row, in the window's pixels.
          const seen = (withLine) => {
            const inWindow = (box) => box && box.top >= -1 && box.bottom <= window.innerHeight + 1 && box.left >= -1 &&
                                      box.right <= window.innerWidth + 1;
            const boxes = [['cell', '.cascade-table td.teach-cell'], ['sentence', '#teaching-cell']]
              .map(([name, selector]) => [name, document.querySelector(selector)?.getBoundingClientRect()]);
            if (withLine) {
              const probe = window.trivelandoramPage;
              const terminal = probe.terminal;
              const screen = terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
              const rowHeight = screen.height / terminal.rows;
              const rows = probe.teachingRows.map((y) => y - terminal.buffer.active.viewportY);
              const line = rows.length === 0 || rows[0] < 0 || rows.at(-1) >= terminal.rows ? null
                : {top: screen.top + rows[0] * rowHeight, bottom: screen.top + (rows.at(-1) + 1) * rowHeight,
                   left: screen.left, right: screen.right, rows};
              boxes.push(['line', line]);
            }
            return Object.fromEntries(boxes.map(([name, box]) => [name, inWindow(box) ? 'in' : JSON.stringify(box)]));
          };
          // The cell's scroll is smooth where motion is not reduced: in view once it has come to rest.
          const inView = `(${seen})(${lineToo(size)})`;
          const shown = await page.waitForFunction(`Object.values(${inView}).every((where) => where === 'in')`,
                                                   {timeout: 2000}).then(() => true, () => false);
          if (!shown) away.push([step, await page.evaluate(seen, lineToo(size))]);
        }
        assert.deepStrictEqual(away, [], `${size.width}×${size.height}`);
      } finally {
        await context.close();
      }
    }
  },

  async 'choosing a row in one table and then in another leaves one row chosen'(browser, server) {
    for (const [size, look] of [[kSizes[0], kLooks[0]], [kPhone, kLooks[1]]]) {
      const where = what(size, look);
      const session = await open(browser, server, size, look);
      const page = session.page;
      try {
        await toPause(session);
        await session.type('\r');
        await session.waitFor(CLOSING);
        await page.waitForFunction(() => window.trivelandoramPage.pictureDrawn !== null);
        const chosen = () => page.$$eval('.cascade-table', (tables) => tables.map((table) =>
          [...table.querySelectorAll('tbody tr')].map((tr, i) => (tr.classList.contains('chosen') ? i : -1)).filter((i) => i >= 0)));
        const click = async (table, row) => {
          const cell = await page.$(`.cascade-table:nth-of-type(${table}) tbody tr:nth-child(${row}) td`);
          await cell.scrollIntoView();
          await cell.click();
        };
        await click(1, 3);
        assert.deepStrictEqual(await chosen(), [[2], []], `${where}: a row of the first table`);
        await click(2, 5);
        assert.deepStrictEqual(await chosen(), [[], [4]], `${where}: then a row of the second`);
        await page.focus('.cascade-table');
        await page.keyboard.press('ArrowDown');
        assert.deepStrictEqual(await chosen(), [[0], []], `${where}: then the arrow key in the first`);
        await page.keyboard.press('End');
        await click(2, 1);
        assert.deepStrictEqual(await chosen(), [[], [0]], `${where}: then a click in the second`);
      } finally {
        await session.close();
      }
    }
  },
};

h.runMain(() => h.runTests(TESTS, webDir, puppeteer, process.argv[4] ?? ''));
