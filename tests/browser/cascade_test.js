#!/usr/bin/env node
// The picture of the cascade, the link that replays a run and the results to
// copy, in headless Chromium: the picture held against the report the run
// wrote, a link's run against the native program's report, refused links,
// the clipboard, both languages and schemes, axe, a keyboard alone, a phone.
//
// Usage: cascade_test.js WEB_DIR NATIVE_PROGRAM. Exits 77 (skipped) where
// the web build, puppeteer-core or chromium is missing.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');
const {checkPicture, cp1250, picture, reportOf} = require('./picture_check');

const webDir = path.resolve(process.argv[2] || '');
const nativeBinary = path.resolve(process.argv[3] || '');
const puppeteer = h.requirePage(webDir);
h.skipUnless(fs.existsSync(nativeBinary), `no native program at ${nativeBinary}`);

const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;
const kAxe = path.join(h.kRepository, 'node_modules', 'axe-core', 'axe.min.js');

function native(mode, text, name) {
  const steps = [[MENU, `${mode}\r`], [TEXT, `${text}\r`], [NAME, `${name}\r`]];
  if (mode === 3) steps.push([PAUSE, '\r']);
  steps.push([CLOSING, '\r']);
  return h.runNative(nativeBinary, steps).files[name];
}

const link = (mode, text, name) =>
  `#mode=${mode}&text=${encodeURIComponent(text)}&name=${encodeURIComponent(name)}`;

function open(browser, url, {viewport = {width: 1280, height: 800}, scheme = 'light', bypass = false} = {}) {
  return h.PageSession.open(browser, url, {viewport, scheme, bypassCSP: bypass});
}

// Waits until the picture of the run on the screen is whole after its
// closing prompt.
function pictureWhole(page) {
  return page.waitForFunction(() => {
    const probe = window.trivelandoramPage;
    return probe.pictureComplete !== null && probe.prompts.length > 0 && probe.pictureComplete >= probe.prompts.at(-1)
      && probe.transcript().includes(' Minden rendben, nyomjon Enter-t. ');
  }, {timeout: 20000});
}

// Bytes behind a link of the page (a blob: URL).
async function linked(page, selector) {
  const base64 = await page.$eval(selector, async (a) => {
    const bytes = new Uint8Array(await (await fetch(a.href)).arrayBuffer());
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

const kLetters = 'aábcdeéfghijklmnoöpqrstuüvwxyz_';
const lettersOf = (n, step) => Array.from({length: n}, (_, i) => kLetters[(i * step) % 31]).join('');

const TESTS = {
  async 'the picture of every mode equals the step lines of the report the run wrote'(browser, server) {
    const session = await open(browser, server.url, {bypass: true});
    const texts = ['', 'a', 'áéöü', 'árvíztűrő', lettersOf(40, 7), lettersOf(200, 11)];
    for (const text of texts) {
      for (const mode of [1, 2, 3]) {
        const what = `mode ${mode}, ${JSON.stringify(text.slice(0, 12))} (${text.length})`;
        await session.page.click('#again');
        session.seen = 0;
        await session.waitFor(MENU);
        await session.type(`${mode}\r`);
        await session.waitFor(TEXT);
        await session.paste(`${text}\r`);
        await session.waitFor(NAME);
        await session.type('r.txt\r');
        if (mode === 3) {
          await session.waitFor(PAUSE);
          await session.type('\r');
        }
        await session.waitFor(CLOSING);
        await pictureWhole(session.page).catch((error) => {
          throw new Error(`${what}: ${error.message}`);
        });
        await session.page.waitForSelector('#report-link:not([hidden])');
        checkPicture(await picture(session.page), reportOf(await linked(session.page, '#report-link')), mode, what);
        const stop = await session.page.$eval('#cascade-stop', (p) => (p.hidden ? null : p.textContent));
        assert.strictEqual(stop, text === 'árvíztűrő'
          ? 'The text stopped at “\u2068í\u2069” (U+00ED), which is no letter: the run read “\u2068árv\u2069” and dropped “\u2068íztűrő\u2069”.' : null, what);
      }
    }
  },

  async 'a link plays its run visibly, and the report is byte for byte the native program\'s'(browser, server) {
    const runs = [[1, 'árvíz tűrő', 'első.txt'], [2, 'áfö', 'r.txt'], [3, 'abc', 'abc.txt'], [3, lettersOf(200, 3), 'h.txt']];
    for (const [mode, text, name] of runs) {
      const session = await open(browser, server.url + link(mode, text, name), {bypass: true});
      assert.strictEqual(await session.ended(), 0, `mode ${mode}`);
      const transcript = await session.transcript();
      assert.ok(transcript.includes(`${MENU}${mode}\r\n`), 'the mode typed after its prompt');
      assert.ok(transcript.includes(`${TEXT}${text}\r\n`), 'the text typed after its prompt');
      assert.ok(transcript.includes(`${NAME}${name}\r\n`), 'the name typed after its prompt');
      assert.ok(transcript.endsWith(`${CLOSING}\r\n`), 'Enter at the closing prompt');
      const report = await linked(session.page, '#report-link');
      assert.ok(report.equals(native(mode, text, name)), `mode ${mode}: the report as the native program writes it`);
      // The UTF-8 copy beside it: the same text, every byte of the original kept.
      const copy = await linked(session.page, '#report-utf8');
      assert.ok(copy.equals(Buffer.from(cp1250.decode(report), 'utf8')), 'the UTF-8 copy');
      assert.ok(copy.toString('utf8').includes('\r\n'));
      const names = await session.page.$eval('#report-utf8', (a) => [a.download, a.textContent]);
      assert.strictEqual(names[0], name.replace(/\.txt$/, '-utf8.txt'));
      assert.strictEqual(names[1], `UTF-8 copy "\u2068${names[0]}\u2069" (${copy.length} bytes, CR LF)`);
      await session.page.close();
    }
  },

  async 'a link the program cannot take is not played: the page says why and waits for a person'(browser, server) {
    const cases = [
      ['#mode=7&text=abc&name=abc.txt', 'The link’s mode is not 1, 2 or 3'],
      ['#mode=3&text=abc', 'The link has no report file name'],
      ['#mode=3&name=r.txt', 'The link has no text'],
      [link(3, 'a'.repeat(10 * 1024), 'r.txt'), 'The link’s text is longer than 400 characters'],
      [link(3, 'ab\rcd', 'r.txt'), 'The link holds a control character, which would be a key, not text'],
    ];
    for (const [fragment, reason] of cases) {
      const session = await open(browser, server.url + fragment);
      await session.waitFor(MENU);
      await new Promise((resolve) => setTimeout(resolve, 600));  // longer than a replay's first key takes
      const state = await session.page.evaluate(() => ({
        said: document.getElementById('link-message').textContent,
        lines: window.trivelandoramPage.lineEnds.length, state: window.trivelandoramPage.state}));
      assert.deepStrictEqual(state, {said: `${reason}: it is not played. A new run waits for your answers instead.`,
                                     lines: 0, state: 'waiting'}, fragment.slice(0, 40));
      await session.page.close();
    }
  },

  async 'markup in a link is typed as text, never read as markup'(browser, server) {
    const text = '<b>x</b><img src=x onerror="window.pwned=1">';
    const name = '<img src=y onerror="window.pwned=2">.txt';
    const session = await open(browser, server.url + link(1, text, name), {bypass: true});
    assert.strictEqual(await session.ended(), 0);
    const page = await session.page.evaluate(() => ({
      elements: document.body.querySelectorAll('b, img').length, pwned: window.pwned ?? null,
      stop: document.getElementById('cascade-stop').textContent, download: document.getElementById('report-link').download}));
    assert.deepStrictEqual(page, {elements: 0, pwned: null, download: name,
      stop: `The text stopped at “\u2068<\u2069” (U+003C), which is no letter: the run read “\u2068\u2069” and dropped “\u2068${text}\u2069”.`});
    assert.ok((await linked(session.page, '#report-link')).equals(native(1, text, name)));
  },

  async 'copy the result, the text, a row and the link; use the result in the next run'(browser, server) {
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(server.url.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const session = await open(browser, server.url + link(1, 'a bc', 'abc.txt'));
    const page = session.page;
    const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
    const press = async (id) => {
      await page.click(`#${id}`);
      await page.waitForFunction(() => document.getElementById('cascade-message').textContent !== '');
      const said = await page.$eval('#cascade-message', (p) => p.textContent);
      await page.$eval('#cascade-message', (p) => (p.textContent = ''));
      return said;
    };
    assert.strictEqual(await session.ended(), 0);
    await pictureWhole(page).catch(() => {});
    await page.waitForFunction(() => !document.getElementById('use-result').disabled);
    // a bc is 1 0 3 4: after each step 2 1 4 5, 2 2 5 6, 2 2 10 11, 2 2 10 22 (á á h s).
    assert.strictEqual(await press('copy-result'), 'Copied: \u2068ááhs\u2069');
    assert.strictEqual(await clipboard(), 'ááhs');
    await press('copy-text');
    assert.strictEqual(await clipboard(), 'a bc', 'the space as a space');
    await page.click('#cascade-tables tbody tr:nth-child(3)');  // step 2
    assert.strictEqual(await page.$eval('#cascade-explanation', (p) => p.textContent),
                       'Step 2: position 2 held a (1) before it; 1 is added, modulo 31, to positions 2 to 4.');
    await press('copy-row');
    assert.strictEqual(await clipboard(), '2.\tá 2\tá 2\td 5\te 6');
    // The link holds the text as the run read it: its letters as the console shows them.
    assert.strictEqual(await press('share'), `The link of this run, copied: \u2068${server.url}${link(1, 'a_bc', 'abc.txt')}\u2069`);
    assert.strictEqual(await clipboard(), `${server.url}${link(1, 'a_bc', 'abc.txt')}`);

    // Decoding the result gives the text back; encoding that again, the result.
    assert.strictEqual(await page.$eval('#use-result', (b) => b.textContent), 'Decode the result');
    await page.click('#use-result');
    await page.waitForFunction(() => window.trivelandoramPage.runs === 2);
    assert.strictEqual(await session.ended(), 0);
    const second = await session.transcript();
    assert.ok(second.includes(`${MENU}2\r\n`) && second.includes(`${TEXT}ááhs\r\n`) && second.includes(`${NAME}abc.txt\r\n`));
    await page.waitForFunction(() => !document.getElementById('use-result').disabled);
    await press('copy-result');
    assert.strictEqual(await clipboard(), 'a bc');
    assert.strictEqual(await page.$eval('#use-result', (b) => b.textContent), 'Encode the result');
    await page.click('#use-result');
    await page.waitForFunction(() => window.trivelandoramPage.runs === 3);
    assert.strictEqual(await session.ended(), 0);
    assert.ok((await session.transcript()).includes(`${MENU}1\r\n`) && (await session.transcript()).includes(`${TEXT}a_bc\r\n`));
  },

  async 'both languages and both schemes: the texts, the marks not by colour alone, axe finds nothing'(browser, server) {
    for (const scheme of ['light', 'dark']) {
      const session = await open(browser, server.url + link(3, 'árvíztűrő', 'r.txt'), {scheme, bypass: true});
      const page = session.page;
      assert.strictEqual(await session.ended(), 0);
      await pictureWhole(page);
      await page.click('#cascade-tables table:nth-of-type(1) tbody tr:nth-child(4)');  // step 3
      assert.strictEqual(await page.$eval('#cascade-explanation', (p) => p.textContent),
                         'Step 3: position 3 held q (20) before it; 20 is added, modulo 31, to position 3.');
      const marks = await page.evaluate(() => {
        const style = (selector) => getComputedStyle(document.querySelector(selector));
        const at = style('#cascade-tables td.at');
        const changed = style('#cascade-tables td.changed:not(.at)');
        const plain = style('#cascade-tables tbody tr:nth-child(3) td:not(.changed)');
        return {atOutline: at.outlineStyle, changedBar: [changed.borderTopStyle, changed.borderTopColor === changed.color],
                plainBar: plain.borderTopColor, sign: document.querySelector('#cascade-tables td.at .amount').textContent,
                chosenMark: getComputedStyle(document.querySelector('tr.chosen th'), '::before').content};
      });
      assert.deepStrictEqual(marks, {atOutline: 'solid', changedBar: ['solid', true], plainBar: 'rgba(0, 0, 0, 0)',
                                     sign: ' +2', chosenMark: '"▶ "'}, scheme);
      await page.addScriptTag({path: kAxe});
      const violations = await page.evaluate(async () => (await window.axe.run('#cascade')).violations
        .map((v) => `${v.id}: ${v.nodes.map((node) => node.target).join(', ')}`));
      assert.deepStrictEqual(violations, [], scheme);

      // In Hungarian: the captions, the head, the notice and the chosen row's sentence.
      await page.click('#language');
      const hu = await page.evaluate(() => ({
        captions: Array.from(document.querySelectorAll('#cascade-tables caption'), (c) => c.textContent),
        corner: document.querySelector('#cascade-tables thead th').textContent,
        read: document.querySelector('#cascade-tables tbody th').textContent,
        stop: document.getElementById('cascade-stop').textContent,
        explanation: document.getElementById('cascade-explanation').textContent,
        heading: document.getElementById('cascade-heading').textContent}));
      assert.deepStrictEqual(hu, {
        captions: ['Kódolás lépésenként', 'Dekódolás lépésenként'], corner: 'Lépés', read: 'Beolvasva',
        stop: 'A szöveg itt ért véget, mert ez nem betű: „\u2068í\u2069” (U+00ED). A futás ezt olvasta be: „\u2068árv\u2069”, ' +
          'ez maradt el: „\u2068íztűrő\u2069”.',
        explanation: '3. lépés: a 3. helyen a lépés előtt q (20) állt; ezt a kódot (20) hozzáadjuk a 3. hely kódjához, 31-es maradékkal.',
        heading: 'A kaszkád lépésenként'}, scheme);
      assert.deepStrictEqual(await page.evaluate(async () => (await window.axe.run('#cascade')).violations.map((v) => v.id)), []);
      await page.click('#language');  // back to English, remembered for the next pages
      await page.close();
    }
  },

  async 'a keyboard alone chooses rows and copies one'(browser, server) {
    const context = browser.defaultBrowserContext();
    await context.overridePermissions(server.url.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const session = await open(browser, server.url + link(1, 'abc', 'r.txt'));
    const page = session.page;
    assert.strictEqual(await session.ended(), 0);
    await pictureWhole(page).catch(() => {});
    await page.evaluate(() => document.activeElement.blur());
    let presses = 0;
    while (!(await page.evaluate(() => document.activeElement.matches('#cascade-tables table')))) {
      assert.ok(++presses < 40, 'Tab reaches the table');
      await page.keyboard.press('Tab');
    }
    const said = () => page.$eval('#cascade-explanation', (p) => p.textContent);
    await page.keyboard.press('ArrowDown');
    assert.strictEqual(await said(), 'The text as read: 3 letters, their codes in the row.');
    await page.keyboard.press('ArrowUp');  // the first row stays chosen
    assert.deepStrictEqual(await page.$$eval('tr.chosen th', (cells) => cells.map((th) => th.textContent)), ['Read']);
    assert.strictEqual(await said(), 'The text as read: 3 letters, their codes in the row.');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.strictEqual(await said(), 'Step 2: position 2 held c (4) before it; 4 is added, modulo 31, to positions 2 to 3.');
    await page.keyboard.press('End');
    assert.strictEqual(await said(), 'Step 3: position 3 held g (9) before it; 9 is added, modulo 31, to position 3.');
    await page.keyboard.press('ArrowUp');
    presses = 0;
    while (!(await page.evaluate(() => document.activeElement.id === 'copy-row'))) {
      assert.ok(++presses < 10, 'Shift+Tab reaches the row\'s copy button');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
    }
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.getElementById('cascade-message').textContent !== '');
    assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), '2.\tá 2\tf 8\tg 9');
  },

  async 'a picture whose instance could not be made says so, and is made at a later prompt'(browser, server) {
    const page = await browser.newPage();
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    // The picture's instance is the one the page makes with no terminal: the
    // first of them is refused, as a browser out of memory would.
    await page.evaluateOnNewDocument(() => {
      let create = null;
      let refused = false;
      const refusing = (settings) => {
        if (settings.terminal || refused) return create(settings);
        refused = true;
        return Promise.reject(new Error('no instance, by the test'));
      };
      Object.defineProperty(window, 'createTrivelandoram', {
        configurable: true, get: () => create && refusing, set: (value) => (create = value)});
    });
    await page.goto(server.url);
    await page.waitForFunction(() => window.trivelandoramPage && window.trivelandoramPage.runs > 0, {timeout: 15000});
    const session = new h.PageSession(page);
    const waiting = () => page.$eval('#cascade-waiting', (p) => [p.hidden, p.textContent]);
    await page.waitForFunction(() => document.getElementById('cascade-waiting').textContent.includes('could not'),
                               {timeout: 10000}).catch(() => {});
    assert.deepStrictEqual(await waiting(),
                           [false, 'The picture could not be loaded; it is tried again at the next prompt.']);
    await session.answer([[MENU, '1\r'], [TEXT, 'abc\r'], [NAME, 'r.txt\r']]);
    await session.waitFor(CLOSING);
    await pictureWhole(page);
    assert.deepStrictEqual((await picture(page)).map((table) => table.rows.map((row) => row.label)),
                           [['Read', '1.', '2.', '3.']], 'the picture, made once a later prompt loaded its instance');
    assert.strictEqual((await waiting())[0], true);
    await page.close();
  },

  async 'on a phone the tables scroll within their panel, not the page'(browser, server) {
    const session = await open(browser, server.url + link(1, lettersOf(40, 5), 'r.txt'),
                               {viewport: {width: 390, height: 844, isMobile: true}});
    assert.strictEqual(await session.ended(), 0);
    await pictureWhole(session.page);
    const layout = await session.page.evaluate(() => {
      const tables = document.getElementById('cascade-tables');
      return {scrolls: tables.scrollWidth > tables.clientWidth, page: document.documentElement.scrollWidth,
              inside: tables.getBoundingClientRect().right <= 390};
    });
    assert.deepStrictEqual(layout, {scrolls: true, page: 390, inside: true});
  },
};

// The second argument is the native program, so a test is chosen by the
// environment here.
h.runTests(TESTS, webDir, puppeteer, process.env.CASCADE_TEST_ONLY ?? '');
