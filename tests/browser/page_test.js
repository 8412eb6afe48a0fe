#!/usr/bin/env node
// What only the page has, in headless Chromium: a paste of every answer at
// once, a fresh run after another, typed names kept out of the page's markup,
// requests only to the page's own origin, and the terminal reachable at load,
// by screen readers and at a phone's width.
//
// Usage: page_test.js WEB_DIR. Exits 77 (skipped) where the web build,
// puppeteer-core or chromium is missing.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');

const webDir = path.resolve(process.argv[2] || '');
const puppeteer = h.requirePage(webDir);

const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;

async function typeDialogue(session, answers) {
  const prompts = answers[0] === '3' ? [MENU, TEXT, NAME, PAUSE, CLOSING] : [MENU, TEXT, NAME, CLOSING];
  for (let i = 0; i < answers.length; ++i) {
    await session.waitFor(prompts[i]);
    await session.type(answers[i] + '\r');
  }
  return session.ended();
}

const TESTS = {
  async 'a paste of every answer shows the dialogue as typed one by one'(browser, server) {
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-downloads-'));
    try {
      const typed = await h.PageSession.open(browser, server.url);
      assert.strictEqual(await typeDialogue(typed, ['3', 'ab cé', 'r.txt', '', '']), 0);
      const typedTranscript = await typed.transcript();
      const typedReport = await typed.report(downloads);
      await typed.page.close();

      const pasted = await h.PageSession.open(browser, server.url);
      await pasted.waitFor(MENU);
      await pasted.paste('3\nab cé\r\nr.txt\n\n\n');
      assert.strictEqual(await pasted.ended(), 0);
      assert.strictEqual(await pasted.transcript(), typedTranscript);
      assert.ok((await pasted.report(downloads)).bytes.equals(typedReport.bytes));
    } finally {
      fs.rmSync(downloads, {recursive: true, force: true});
    }
  },

  async 'typing ahead of a prompt shows the answer after it'(browser, server) {
    const session = await h.PageSession.open(browser, server.url);
    await session.waitFor(MENU);
    await session.type('1\rab');  // "ab" before the text prompt is written
    await session.waitFor(TEXT + 'ab');
    await session.type('\rr.txt\r\r');
    assert.strictEqual(await session.ended(), 0);
  },

  async 'run again starts afresh, after an ended run and after Ctrl-C'(browser, server) {
    const session = await h.PageSession.open(browser, server.url);
    assert.strictEqual(await typeDialogue(session, ['1', 'abc', 'first.txt', '']), 0);
    const firstTranscript = await session.transcript();
    assert.ok(await session.page.$('#report-link:not([hidden])'));

    await session.page.click('#again');
    session.seen = 0;
    await session.waitFor(MENU);
    assert.strictEqual(await session.page.evaluate(() => window.trivelandoramPage.runs), 2);
    assert.strictEqual(await session.page.$('#report-link:not([hidden])'), null, 'the old report is gone');
    const rows = await session.screenRows();
    assert.strictEqual(rows.length, (await session.transcript()).split('\n').length, 'the old screen is gone');
    assert.strictEqual(rows[rows.length - 1].trimEnd(), MENU.trimEnd());
    await session.type('1\rab\rsecond.txt\r');
    await session.waitFor(CLOSING);
    await session.type('\x03');
    assert.strictEqual(await session.ended(), 130);
    assert.match(await session.page.$eval('#status', (e) => e.textContent), /Interrupted.*130/);

    await session.page.click('#again');
    session.seen = 0;
    const focused = await session.page.evaluate(() => document.activeElement.closest('#terminal') !== null);
    assert.ok(focused, 'the terminal has the focus again');
    assert.strictEqual(await typeDialogue(session, ['1', 'abc', 'first.txt', '']), 0);
    assert.strictEqual(await session.transcript(), firstTranscript, 'nothing carried over from earlier runs');
  },

  async 'a failed run shows its error line marked, and its status'(browser, server) {
    const session = await h.PageSession.open(browser, server.url);
    await session.waitFor(MENU);
    await session.type('x\r');
    assert.strictEqual(await session.ended(), 1);
    const rows = await session.screenRows();
    const error = 'trivelandoram: console input: Invalid numeric input';
    assert.strictEqual(rows[rows.length - 1], error);
    const colours = await session.page.evaluate(() => {
      const buffer = window.trivelandoramPage.terminal.buffer.active;
      let y = buffer.length - 1;
      while (y > 0 && buffer.getLine(y).translateToString(true) === '') --y;
      const line = buffer.getLine(y);
      const menu = buffer.getLine(y - 1);
      return {error: line.getCell(0).getFgColor(), menu: menu.getCell(1).getFgColor(), red: line.getCell(0).isFgPalette()};
    });
    assert.deepStrictEqual(colours, {error: 1, menu: -1, red: true}, 'the error line alone is red');
    assert.strictEqual(await session.page.$eval('#status', (e) => e.textContent),
                       `The run failed with status 1: ${error}`);
    assert.strictEqual(await session.page.$('#report-link:not([hidden])'), null);
  },

  async 'typed names reach the page only as text'(browser, server) {
    const name = '<img src=x onerror="window.hit=1">\'&amp;';
    const session = await h.PageSession.open(browser, server.url);
    assert.strictEqual(await typeDialogue(session, ['1', 'ab', name, '']), 0);
    const page = session.page;
    assert.strictEqual(await page.evaluate(() => document.querySelectorAll('img').length), 0);
    assert.strictEqual(await page.evaluate(() => window.hit), undefined);
    assert.strictEqual(await page.$eval('#report-link', (a) => a.download), name);
    assert.ok((await page.$eval('#report-link', (a) => a.textContent)).includes(name));
    assert.ok((await page.$eval('#report-text', (e) => e.textContent)).includes(' a  b '));
  },

  async 'the page asks for nothing but its own files'(browser, server) {
    // A context of its own: no service worker of an earlier visit answers.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const requested = [];
    page.on('request', (request) => requested.push(request.url()));
    const violations = [];
    await page.exposeFunction('reportViolation', (what) => violations.push(what));
    await page.evaluateOnNewDocument(() => {
      document.addEventListener('securitypolicyviolation', (event) => window.reportViolation(event.violatedDirective));
    });
    server.requests.length = 0;
    await page.goto(server.url);
    // The probe is there once the page's bundle runs, after the first paint.
    await page.waitForFunction(() => window.trivelandoramPage && window.trivelandoramPage.state === 'waiting');
    // The service worker starts once the first prompt is on the screen: once
    // it is active it has fetched every file it keeps, and nothing later
    // comes from it.
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      while (registration.active.state !== 'activated') await new Promise((resolve) => setTimeout(resolve, 20));
    });
    for (const url of requested) {
      assert.ok(url.startsWith(server.url), `a request outside the page's origin: ${url}`);
    }
    // The service worker fetches every file of the folder as it installs; the
    // page itself asks for each of its modules, its program and its styles.
    const own = new Set(['/', ...fs.readdirSync(webDir).map((name) => `/${name}`)]);
    assert.deepStrictEqual(server.requests.filter((url) => !own.has(url)), [], 'requests for no file of the page');
    const modules = fs.readdirSync(webDir).filter((file) => file.endsWith('.js')).map((file) => `/${file}`);
    // (Its style sheets but the one for print are inside index.html.)
    for (const needed of ['/', ...modules, '/trivelandoram.wasm']) {
      assert.ok(server.requests.includes(needed), needed);
    }
    assert.deepStrictEqual(violations, [], 'the page itself keeps to its policy');
    // What the policy refuses: another origin, and script that is not a file.
    const other = server.url.replace('127.0.0.1', 'localhost');
    const refused = await page.evaluate(async (url) => {
      try {
        await fetch(url);
        return false;
      } catch (error) {
        return true;
      }
    }, other);
    assert.ok(refused, 'a fetch from another origin is refused');
    // What the policy refuses, tried: script that is not a file, an image and
    // a frame from another origin (the same server under another name, which
    // would answer). Each is refused, and no request for it arrives.
    const before = server.requests.length;
    const tried = await page.evaluate(async (url) => {
      const script = document.createElement('script');
      script.textContent = 'window.inlineRan = true';
      document.body.append(script);
      const handler = document.createElement('button');
      handler.setAttribute('onclick', 'window.handlerRan = true');
      document.body.append(handler);
      handler.click();
      const image = document.createElement('img');
      const loaded = new Promise((resolve) => {
        image.onload = () => resolve(true);
        image.onerror = () => resolve(false);
      });
      image.src = `${url}icon.svg`;
      document.body.append(image);
      const frame = document.createElement('iframe');
      frame.src = url;
      document.body.append(frame);
      await new Promise((resolve) => setTimeout(resolve, 500));
      const result = {inline: window.inlineRan === true, handler: window.handlerRan === true, image: await loaded};
      for (const element of [script, handler, image, frame]) element.remove();
      return result;
    }, other);
    assert.deepStrictEqual(tried, {inline: false, handler: false, image: false});
    assert.deepStrictEqual(server.requests.slice(before), [], 'nothing of the refused reached the server');
    for (const directive of ['connect-src', 'script-src-elem', 'script-src-attr', 'img-src', 'frame-src']) {
      assert.ok(violations.includes(directive), `${directive} refused: ${violations.join()}`);
    }
    await context.close();
  },

  async 'the page runs with its WebAssembly inside it, as the single-file build has it'(browser) {
    // The page's folder without trivelandoram.wasm, its bytes in the element
    // program.js looks for; as in the single file, no preload of the program
    // and no manifest (and so no service worker, which would fetch it).
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-embedded-'));
    try {
      for (const file of fs.readdirSync(webDir)) {
        if (file !== 'trivelandoram.wasm') fs.copyFileSync(path.join(webDir, file), path.join(folder, file));
      }
      const wasm = fs.readFileSync(path.join(webDir, 'trivelandoram.wasm')).toString('base64');
      const index = path.join(folder, 'index.html');
      const html = fs.readFileSync(index, 'utf8').replace(/<link rel="(preload|manifest)"[^>]*>\n/g, '');
      assert.ok(!html.includes('trivelandoram.wasm') && !html.includes('rel="manifest"'), 'nothing names the program');
      fs.writeFileSync(index, html.replace(
        '</body>', `<script type="application/octet-stream" id="trivelandoram-wasm">${wasm}</script>\n</body>`));
      const server = await h.serve(folder);
      try {
        const session = await h.PageSession.open(browser, server.url);
        await session.waitFor(MENU);
        await session.type('1\rab\rr.txt\r\r');
        assert.strictEqual(await session.ended(), 0);
        assert.ok(!server.requests.includes('/trivelandoram.wasm'), server.requests.join());
      } finally {
        await server.close();
      }
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
    }
  },

  async 'a bundle that cannot be loaded is said in the status, in the page\'s language, with a Reload button'(browser, server) {
    // A start.js kept from an older build names a bundle the server no
    // longer has: the bundle's request fails.
    for (const [language, words] of [[null, ['The page could not be loaded.', 'Reload']],
                                     ['hu', ['Az oldalt nem sikerült betölteni.', 'Újratöltés']]]) {
      // A context of its own: no service worker of an earlier page serves the bundle.
      const context = await (browser.createBrowserContext ?? browser.createIncognitoBrowserContext).call(browser);
      const page = await context.newPage();
      try {
        if (language) {
          await page.evaluateOnNewDocument((stored) => localStorage.setItem('trivelandoram-language', stored), language);
        }
        await page.setRequestInterception(true);
        page.on('request', (request) => {
          const name = new URL(request.url()).pathname.split('/').pop();
          if (/^page\b.*\.js$/.test(name)) request.respond({status: 404, body: 'gone'});
          else request.continue();
        });
        await page.goto(server.url);
        await page.waitForFunction((text) => document.getElementById('status').textContent.startsWith(text),
                                   {timeout: 10000}, words[0]);
        const shown = await page.evaluate(() => {
          const status = document.getElementById('status');
          return {button: status.querySelector('button')?.textContent, failed: status.classList.contains('failed')};
        });
        assert.deepStrictEqual(shown, {button: words[1], failed: true}, String(language));
      } finally {
        await context.close();
      }
    }
  },

  async 'the terminal has the focus at load, a screen-reader mode and 80 columns at a phone\'s width'(browser, server) {
    const session = await h.PageSession.open(browser, server.url);
    const page = session.page;
    await session.waitFor(MENU);
    assert.ok(await page.evaluate(() => document.activeElement.closest('#terminal') !== null), 'focus at load');

    await page.click('#reader');
    await page.waitForFunction((text) => {
      const tree = document.querySelector('.xterm-accessibility-tree');
      return tree && tree.textContent.includes(text);
    }, {timeout: 5000}, 'Nyomja meg a kívánt menü sorszámát:');
    assert.ok(await page.evaluate(() => document.activeElement.closest('#terminal') !== null), 'focus kept');
    await session.type('1\rab\rr.txt\r');
    await session.waitFor(CLOSING);

    await page.setViewport({width: 390, height: 844});
    const layout = await page.evaluate(() => {
      const frame = document.getElementById('terminal-frame');
      return {cols: window.trivelandoramPage.terminal.cols, scrolls: frame.scrollWidth > frame.clientWidth,
              page: document.documentElement.scrollWidth, hint: getComputedStyle(document.querySelector('.narrow')).display};
    });
    assert.deepStrictEqual(layout, {cols: 80, scrolls: true, page: 390, hint: 'inline'});
  },
};

h.runTests(TESTS, webDir, puppeteer);
