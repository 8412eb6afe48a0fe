#!/usr/bin/env node
// The page as visitors meet it, in headless Chromium: one run whatever is
// pressed when, the copy and paste keys, a phone, the keyboard alone, both
// colour schemes, Hungarian and English, the report panel after the closing
// prompt, the status, the icon, the leave-page prompt and screen readers.
//
// Usage: visitor_test.js WEB_DIR. Exits 77 (skipped) where the web build,
// puppeteer-core or chromium is missing.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

const webDir = path.resolve(process.argv[2] || '');
const puppeteer = h.requirePage(webDir);

const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;
const kPhone = {width: 390, height: 844, isMobile: true, hasTouch: true};
const kDesktop = {width: 1280, height: 800};

const count = (text, part) => text.split(part).length - 1;
const probe = (page, expression) => page.evaluate(expression);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const inTerminal = (page) => page.evaluate(() => document.activeElement?.closest('#terminal') !== null);

// Each answer typed once its prompt is shown; `prompts` as the dialogue asks.
async function answer(session, pairs) {
  for (const [prompt, typed] of pairs) {
    await session.waitFor(prompt);
    await session.type(typed);
  }
}

const mode1 = [[MENU, '1\r'], [TEXT, 'abc\r'], [NAME, 'r.txt\r']];

const TESTS = {
  async 'one run on the screen after a click, a double and a triple click, while it loads or waits'(browser, server) {
    const kDelay = 800;  // the WebAssembly served slowly
    for (const [clicks, when] of [[1, 'loading'], [2, 'loading'], [3, 'loading'], [2, 'waiting'], [3, 'waiting']]) {
      const what = `${clicks} clicks while ${when}`;
      server.delays['.wasm'] = kDelay;
      // A first visit each time, in a context of its own: a visit before it
      // would have left its service worker, which serves the program at once.
      const context = await browser.createBrowserContext();
      const session = await h.PageSession.open(context, server.url);
      try {
        if (when === 'waiting') await session.waitFor(MENU);
        assert.strictEqual(await probe(session.page, () => window.trivelandoramPage.state), when, what);
        await session.page.click('#again', {count: clicks});  // as quick as a hand
        session.seen = 0;
        await session.waitFor(MENU);
        await pause(kDelay + 700);  // time for a stale run to load and write
        const transcript = await session.transcript();
        assert.strictEqual(count(transcript, MENU), 1, `one menu after ${what}`);
        assert.strictEqual(count(transcript, 'Trivelandoram'), 1, `one banner after ${what}`);
        assert.strictEqual(await probe(session.page, () => window.trivelandoramPage.runs), clicks + 1);
        const ended = await probe(session.page, () => window.trivelandoramPage.ended);
        assert.deepStrictEqual(ended, Array.from({length: clicks}, (_, i) => ({number: i + 1, status: null, stopped: true})),
                               `the runs before the last were stopped (${what})`);
        await session.type('1\r');
        await answer(session, [...mode1.slice(1), [CLOSING, '\r']]);
        assert.strictEqual(await session.ended(), 0, 'the run on the screen goes to its end');
      } finally {
        await context.close();
      }
    }
    delete server.delays['.wasm'];
  },

  async 'the copy keys over a selection copy and the run goes on; without one Ctrl-C interrupts'(browser, server) {
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(server.url.slice(0, -1), ['clipboard-read', 'clipboard-write',
                                                               'clipboard-sanitized-write']);
    const session = await h.PageSession.open(browser, server.url);
    const page = session.page;
    await session.waitFor(MENU);
    const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
    for (const modifiers of [['Control'], ['Control', 'Shift']]) {
      await page.evaluate(() => navigator.clipboard.writeText('-'));
      await page.evaluate(() => window.trivelandoramPage.terminal.select(1, 0, 10));
      for (const key of modifiers) await page.keyboard.down(key);
      await page.keyboard.press('KeyC');
      for (const key of modifiers.reverse()) await page.keyboard.up(key);
      await pause(100);
      assert.strictEqual(await clipboard(), await page.evaluate(() => window.trivelandoramPage.terminal.getSelection()),
                         `${modifiers.join('+')}+C copies the selection`);
      assert.notStrictEqual(await clipboard(), '-');
      assert.strictEqual(await probe(page, () => window.trivelandoramPage.state), 'waiting', 'the run goes on');
    }
    await page.evaluate(() => navigator.clipboard.writeText('3'));
    await page.evaluate(() => window.trivelandoramPage.terminal.clearSelection());
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV');
    await page.keyboard.up('Control');
    await session.waitFor('3');
    await session.type('\x03');
    assert.strictEqual(await session.ended(), 130, 'Ctrl-C without a selection interrupts');
  },

  async 'on a phone the cursor stays in sight, the keys on the screen type, and the report is announced'(browser, server) {
    const session = await h.PageSession.open(browser, server.url, {viewport: kPhone});
    const page = session.page;
    const cursorShows = () => page.evaluate(() => {  // and the keys below it, both in the window
      const terminal = window.trivelandoramPage.terminal;
      const screen = terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
      const frame = document.getElementById('terminal-frame').getBoundingClientRect();
      const width = screen.width / terminal.cols;
      const height = screen.height / terminal.rows;
      const x = screen.left + terminal.buffer.active.cursorX * width;
      const y = screen.top + terminal.buffer.active.cursorY * height;
      const keys = document.getElementById('keys').getBoundingClientRect();
      return x >= Math.max(frame.left, 0) && x + width <= Math.min(frame.right, window.innerWidth) &&
             y >= 0 && y + height <= Math.min(window.innerHeight, keys.top) && keys.bottom <= window.innerHeight;
    });
    assert.ok(await page.$eval('#keys', (keys) => keys.getBoundingClientRect().height > 0), 'keys are shown');
    const key = (name) => page.tap(`#keys [data-key="${name}"]`);
    await session.waitFor(MENU);
    await pause(100);
    // At load the page stays at its top, the menu's choices shown above the
    // terminal (layout_test.js); from the first answer on, the cursor shows.
    assert.strictEqual(await page.evaluate(() => window.scrollY), 0, 'at the menu');
    await session.type('3');
    await key('enter');
    await session.waitFor(TEXT);
    await session.type('abx');
    await key('backspace');
    await session.waitFor('abx\b \b');
    await session.type('c');
    await key('ctrl-d');
    await key('ctrl-d');
    await session.waitFor(NAME);
    await pause(100);
    assert.ok(await cursorShows(), 'at the name');
    await session.type('a-long-name-of-a-report.txt');
    await pause(100);
    assert.ok(await cursorShows(), 'after typing the name');
    await key('enter');
    await session.waitFor(PAUSE);
    await pause(100);
    assert.ok(await cursorShows(), 'at the pause');
    await key('enter');
    await session.waitFor(CLOSING);
    await pause(100);
    assert.ok(await cursorShows(), 'at the closing prompt');
    const notice = await page.$eval('#report-notice', (element) => ({
      hidden: element.hidden, text: element.textContent, href: element.querySelector('a[download]')?.href ?? ''}));
    assert.ok(!notice.hidden && notice.text.includes('a-long-name-of-a-report.txt'), notice.text);
    assert.ok(notice.href.startsWith('blob:'), 'the notice links the report');
    await key('ctrl-c');
    assert.strictEqual(await session.ended(), 130);
    assert.strictEqual(await page.evaluate(() => document.documentElement.scrollWidth), 390, 'the page keeps its width');
  },

  async 'Tab stays in the terminal while a run waits, and moves on once it has ended'(browser, server) {
    const session = await h.PageSession.open(browser, server.url);
    const page = session.page;
    await session.waitFor(MENU);
    await page.keyboard.press('Tab');
    assert.ok(await inTerminal(page), 'Tab is the program\'s while it reads');
    await session.waitFor('\t');
    await session.type('\x7f1\r');
    await answer(session, [...mode1.slice(1), [CLOSING, '\r']]);
    await session.ended();
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'report-notice-link',
                       'the focus goes to the report');
    await page.focus('#terminal textarea');
    await page.keyboard.press('Tab');
    assert.ok(!(await inTerminal(page)), 'Tab leaves the terminal');
    await page.focus('#terminal textarea');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.ok(!(await inTerminal(page)), 'Shift+Tab leaves the terminal');

    const failed = await h.PageSession.open(browser, server.url);
    await answer(failed, [[MENU, 'x\r']]);
    await failed.ended();
    assert.strictEqual(await failed.page.evaluate(() => document.activeElement.id), 'again',
                       'without a report, the focus goes to "Run again"');
  },

  async 'every text has 4.5:1 against its background, in both colour schemes'(browser, server) {
    for (const scheme of ['light', 'dark']) {
      for (const viewport of [kDesktop, kPhone]) {
        const session = await h.PageSession.open(browser, server.url, {scheme, viewport});
        await answer(session, [[MENU, '1\r'], [TEXT, 'ab\r'], [NAME, 'nincs/r.txt\r']]);
        await session.ended();  // a failed run: the status in its colour
        const ok = await h.PageSession.open(browser, server.url, {scheme, viewport});
        await answer(ok, [...mode1, [CLOSING, '\r']]);
        await ok.ended();
        await ok.page.waitForSelector('#report-text:not([hidden])');
        for (const page of [session.page, ok.page]) {
          const low = await page.evaluate(h.lowContrast);
          assert.deepStrictEqual(low, [], `${scheme}, ${viewport.width} pixels wide`);
        }
        await session.page.close();
        await ok.page.close();
      }
    }
  },

  async 'the page is in Hungarian or English by the browser\'s language, and by the switch, remembered'(browser, server) {
    const texts = async (page) => page.evaluate(() => ({
      lang: document.documentElement.lang, title: document.title, again: document.getElementById('again').textContent,
      status: document.getElementById('status').textContent, terminal: document.getElementById('terminal').lang,
      report: document.getElementById('report-text').lang,
      switchLang: document.getElementById('language').lang, switchText: document.getElementById('language').textContent,
      description: document.querySelector('meta[name="description"]').content,
    }));
    const context = await browser.createBrowserContext();  // local storage of its own
    try {
      const hu = await h.PageSession.open(context, server.url, {languages: 'hu-HU,hu;q=0.9,en;q=0.8'});
      await hu.waitFor(MENU);
      const shown = await texts(hu.page);
      assert.deepStrictEqual(shown, {lang: 'hu', title: 'Trivelandoram: kaszkád rejtjel lépésenként',
                                     again: 'Új futtatás', status: 'A menüpontra vár: 1, 2 vagy 3', terminal: 'hu',
                                     report: 'hu', switchLang: 'en', switchText: 'English',
                                     description: shown.description});
      assert.match(shown.description, /kaszkád rejtjel/);
      await hu.page.click('#language');
      const switched = await texts(hu.page);
      assert.deepStrictEqual([switched.lang, switched.again, switched.status, switched.switchLang, switched.switchText,
                              switched.terminal],
                             ['en', 'Run again', 'Waiting for the menu choice: 1, 2 or 3', 'hu', 'Magyarul', 'hu']);
      await hu.page.close();
      const again = await h.PageSession.open(context, server.url, {languages: 'hu-HU,hu'});
      await again.waitFor(MENU);
      assert.strictEqual((await texts(again.page)).lang, 'en', 'the switch is remembered');
      await again.page.close();
    } finally {
      await context.close();
    }
    const fresh = await browser.createBrowserContext();
    try {
      for (const [languages, lang] of [['de-DE,de', 'en'], ['en-GB', 'en'], ['de,hu', 'hu']]) {
        const session = await h.PageSession.open(fresh, server.url, {languages});
        assert.strictEqual((await texts(session.page)).lang, lang, languages);
        await session.page.close();
      }
    } finally {
      await fresh.close();
    }
  },

  async 'the closing prompt is on the screen before the report panel fills, and its lines show whole'(browser, server) {
    const session = await h.PageSession.open(browser, server.url, {viewport: kDesktop});
    const page = session.page;
    await page.evaluate((closing) => {
      const text = document.getElementById('report-text');
      new MutationObserver(() => {
        if (window.promptFirst !== undefined || text.textContent === '') return;
        const terminal = window.trivelandoramPage.terminal;
        const buffer = terminal.buffer.active;
        const row = buffer.getLine(buffer.baseY + buffer.cursorY).translateToString(true);
        window.promptFirst = row.trimEnd() === closing.trimEnd();
      }).observe(text, {childList: true, characterData: true, subtree: true});
      // The report's links, too, come once the frame that draws the prompt
      // written after it (the fifth) has begun: frames are counted from then.
      window.framesAfterPrompt = 0;
      const count = () => {
        if (window.trivelandoramPage.prompts.length >= 5) window.framesAfterPrompt += 1;
        requestAnimationFrame(count);
      };
      requestAnimationFrame(count);
      window.offeredAfter = {};
      for (const id of ['report-notice', 'report-link', 'report-utf8']) {
        const element = document.getElementById(id);
        new MutationObserver(() => {
          if (!element.hidden && !(id in window.offeredAfter)) window.offeredAfter[id] = window.framesAfterPrompt;
        }).observe(element, {attributes: true, attributeFilter: ['hidden']});
      }
    }, CLOSING);
    const letters = 'abcdefghijklmnopqrstuvwxyz'.repeat(8).slice(0, 200);
    await answer(session, [[MENU, '3\r'], [TEXT, letters + '\r'], [NAME, 'r.txt\r'], [PAUSE, '\r']]);
    await session.waitFor(CLOSING);
    await page.waitForFunction(() => window.promptFirst !== undefined, {timeout: 15000});
    assert.strictEqual(await page.evaluate(() => window.promptFirst), true, 'the closing prompt was parsed first');
    const {prompts, reportFilled} = await probe(page, () => {
      const {prompts: shown, reportFilled: filled} = window.trivelandoramPage;
      return {prompts: shown, reportFilled: filled};
    });
    assert.ok(reportFilled > prompts[prompts.length - 1], 'the panel fills after the prompt is shown');
    await page.waitForFunction(() => Object.keys(window.offeredAfter).length === 3);
    const offeredAfter = await page.evaluate(() => window.offeredAfter);
    for (const [id, frames] of Object.entries(offeredAfter)) {
      assert.ok(frames >= 1, `#${id} offered in a frame after the prompt's`);
    }
    const panel = await page.$eval('#report-text', (pre) => ({
      sideways: getComputedStyle(pre).overflowX, right: pre.getBoundingClientRect().right,
      scrolls: pre.scrollWidth > pre.clientWidth}));
    assert.deepStrictEqual(panel, {sideways: 'auto', right: panel.right, scrolls: true});
    assert.ok(panel.right <= kDesktop.width, 'the panel within the window');

    const short = await h.PageSession.open(browser, server.url, {viewport: kDesktop});
    await answer(short, [...mode1, [CLOSING, '\r']]);
    await short.ended();
    await short.page.waitForSelector('#report-text:not([hidden])');
    const whole = await short.page.$eval('#report-text', (pre) => pre.scrollWidth <= pre.clientWidth &&
                                         pre.getBoundingClientRect().right <= window.innerWidth);
    assert.ok(whole, 'a report\'s header and listing show whole at 1280 pixels');
  },

  async 'the status says what the program waits for, and how the run ended'(browser, server) {
    const session = await h.PageSession.open(browser, server.url);
    const status = () => session.page.$eval('#status', (element) => element.textContent);
    const expected = [[MENU, '3\r', 'Waiting for the menu choice: 1, 2 or 3'], [TEXT, 'ab\r', 'Waiting for the text'],
                      [NAME, 'r.txt\r', 'Waiting for the report file\'s name'],
                      [PAUSE, '\r', 'Paused between encoding and decoding: waiting for Enter'],
                      [CLOSING, '\r', 'Done: waiting for Enter to end the run']];
    for (const [prompt, typed, said] of expected) {
      await session.waitFor(prompt);
      assert.strictEqual(await status(), said);
      await session.type(typed);
    }
    await session.ended();
    assert.strictEqual(await status(), 'The run ended with status 0');
  },

  async 'the page has its icon, a description and its scripts\' source maps, and nothing it asks for is missing'(browser,
                                                                                                              server) {
    server.missing.length = 0;
    const session = await h.PageSession.open(browser, server.url);
    await session.waitFor(MENU);
    const head = await session.page.evaluate(async () => {
      const icon = document.querySelector('link[rel="icon"]');
      const response = await fetch(icon.href);
      return {icon: icon.getAttribute('href'), type: response.headers.get('content-type'), ok: response.ok,
              description: document.querySelector('meta[name="description"]').content};
    });
    assert.deepStrictEqual(head, {icon: 'icon.svg', type: 'image/svg+xml', ok: true, description: head.description});
    assert.ok(head.description.length > 50);
    // Each of the page's bundled modules names its source map, which holds
    // its sources: the page's modules and xterm.js's.
    const mapped = fs.readdirSync(webDir).filter((file) => file.endsWith('.js') && fs.existsSync(path.join(webDir, `${file}.map`)));
    assert.ok(mapped.includes('start.js'), mapped.join());
    const sources = [];
    for (const file of mapped) {
      const map = JSON.parse(fs.readFileSync(path.join(webDir, `${file}.map`), 'utf8'));
      assert.ok(map.sources.length > 0 && map.mappings.length > 0, `the source map ${file} names`);
      assert.ok(fs.readFileSync(path.join(webDir, file), 'utf8').trimEnd().endsWith(`//# sourceMappingURL=${file}.map`), file);
      sources.push(...map.sources);
    }
    for (const source of ['web/main.js', 'web/start.js', 'xterm']) {
      assert.ok(sources.some((name) => name.includes(source)), `${source} among the sources: ${sources.join()}`);
    }
    const icon = fs.readFileSync(path.join(webDir, 'icon.svg'), 'utf8');
    assert.match(icon, /viewBox="0 0 512 512"/);
    assert.deepStrictEqual(server.missing, []);
  },

  async 'leaving asks first mid-run and with a closed report not downloaded, and only then'(browser, server) {
    const downloads = fs.mkdtempSync(path.join(require('os').tmpdir(), 'trivelandoram-downloads-'));
    const CASES = [
      {name: 'at the first prompt, nothing typed', steps: [], asks: false},
      {name: 'an answer given, the run waiting', steps: [[MENU, '1\r'], [TEXT, 'a']], asks: true},
      {name: 'at the closing prompt, the report closed', steps: [...mode1, [CLOSING, '']], asks: true},
      {name: 'the run over, the report not downloaded', steps: [...mode1, [CLOSING, '\r']], asks: true},
      {name: 'the run over, the report downloaded', steps: [...mode1, [CLOSING, '\r']], download: true, asks: false},
      {name: 'a failed run without a report', steps: [[MENU, 'x\r']], asks: false},
      {name: 'Ctrl-C with the report left open', steps: [[MENU, '3\r'], [TEXT, 'ab\r'], [NAME, 'r.txt\r'],
                                                         [PAUSE, '\x03']], asks: false},
    ];
    try {
      for (const {name, steps, download, asks} of CASES) {
        const session = await h.PageSession.open(browser, server.url);
        await session.waitFor(MENU);
        await session.page.click('#terminal');  // the visitor has touched the page, as the prompt requires
        session.seen = 0;
        await answer(session, steps);
        if (steps.length && steps[steps.length - 1][1].endsWith('\r') && steps[steps.length - 1][0] === CLOSING) {
          await session.ended();
        }
        if (download) await session.report(downloads);
        await pause(100);
        const asked = await new Promise((resolve) => {
          const timer = setTimeout(() => resolve(false), 3000);
          session.page.once('dialog', async (dialog) => {
            clearTimeout(timer);
            const type = dialog.type();
            await dialog.dismiss();
            resolve(type === 'beforeunload');
          });
          session.page.evaluate(() => location.reload()).catch(() => {});
        });
        assert.strictEqual(asked, asks, name);
        await session.page.close({runBeforeUnload: false});
      }
    } finally {
      fs.rmSync(downloads, {recursive: true, force: true});
    }
  },

  async 'screen-reader mode reads the open prompt the moment it is switched on'(browser, server) {
    const session = await h.PageSession.open(browser, server.url);
    const page = session.page;
    await session.waitFor(MENU);
    await session.type('1');  // the terminal wrote last the echo of a half answer
    await page.click('#reader');
    await page.waitForFunction(() => document.getElementById('announce').textContent !== '', {timeout: 5000});
    const told = await page.$eval('#announce', (element) => ({text: element.textContent,
                                                             live: element.getAttribute('aria-live'),
                                                             lang: element.lang}));
    assert.deepStrictEqual(told, {text: 'Nyomja meg a kívánt menü sorszámát:\n' + MENU.trim(), live: 'assertive',
                                  lang: 'hu'});
    assert.ok(await inTerminal(page), 'the focus stays in the terminal');
    await session.type('\x7f3\r');
    await session.waitFor(TEXT);
    await page.click('#reader');
    await page.click('#reader');
    await page.waitForFunction(() => document.getElementById('announce').textContent.startsWith('A szöveg'),
                               {timeout: 5000});
    assert.strictEqual(await page.$eval('#announce', (element) => element.textContent),
                       ['A szöveg hossza max. 200 karakter lehet.', 'Kérem a kisbetűket, vége=Enter',
                        '(csak kisbetűk használhatók)', '( _ és szóköz mindkettő használható)',
                        '(hibás betű utáni karakterek mind törlődnek!)'].join('\n'));
  },
};

h.runTests(TESTS, webDir, puppeteer);
