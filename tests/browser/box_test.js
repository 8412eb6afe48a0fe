#!/usr/bin/env node
// The box in headless Chromium, held to the native program: texts typed
// into its field give the native filter's encoding and decoding of what the
// program reads of them (trivelandoram --encode / --decode), the character
// that ends a text is marked with why, in either language, the report it
// downloads is the native report of a console run of mode 3, its link opens
// it again, it is laid out for a phone, and axe-core finds no violation.
//
// Usage: box_test.js WEB_DIR NATIVE_BINARY. Exits 77 (skipped) where the web
// build, puppeteer-core, axe-core or chromium is missing.
'use strict';

const assert = require('assert');
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {pathToFileURL} = require('url');
const h = require('./harness');

const [webDir, nativeBinary] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = h.requirePage(webDir);
h.skipUnless(nativeBinary && fs.existsSync(nativeBinary), `no native program at ${nativeBinary}`);
const axePath = path.join(h.kRepository, 'node_modules', 'axe-core', 'axe.min.js');
h.skipUnless(fs.existsSync(axePath), 'no axe-core in node_modules (npm ci)');

const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;
const kPhone = {width: 390, height: 844, isMobile: true, hasTouch: true};
const kDesktop = {width: 1280, height: 800};

const LETTERS = 'aábcdeéfghijklmnoöpqrstuüvwxyz_ ';
const longText = Array.from({length: 230}, (_, i) => LETTERS[(i * 7) % LETTERS.length]).join('');

// Each text, what the program reads of it, and the character that ends it
// early with why.
const kTexts = [
  {text: 'abc', read: 'abc'},
  {text: 'a b_c', read: 'a b_c'},
  {text: 'áfö', read: 'áfö'},  // a ciphertext: its decoding is abc
  {text: '', read: ''},
  {text: 'árvíztűrő', read: 'árv', stop: 'í', why: 'lacking'},
  {text: 'ab Cd', read: 'ab ', stop: 'C', why: 'capital'},
  {text: 'x9y', read: 'x', stop: '9', why: 'digit'},
  {text: 'igen, nem', read: 'igen', stop: ',', why: 'punctuation'},
  {text: 'a€b', read: 'a', stop: '€', why: 'other'},
  {text: longText, read: Array.from(longText).slice(0, 200).join(''), stop: longText[200], why: 'full'},
];

function native(option, text) {
  const result = spawnSync(nativeBinary, [option, text], {encoding: 'utf8'});
  assert.strictEqual(result.status, 0, `${option} ${JSON.stringify(text)}: ${result.stderr}`);
  return result.stdout.replace(/\n$/, '');
}

async function openBox(browser, url, options = {}) {
  const session = await h.PageSession.open(browser, url, options);
  const {page} = session;
  await page.waitForFunction(() => !document.getElementById('views').hidden, {timeout: 15000});
  await page.click('#tab-box');
  await page.waitForFunction(() => !document.getElementById('box').hidden &&
                             !/…/.test(document.getElementById('box-count').textContent), {timeout: 15000});
  return session;
}

// The field emptied and `text` typed into it, key by key; what the box shows.
async function typeInto(page, text) {
  await page.$eval('#box-text', (field) => {
    field.value = '';
    field.dispatchEvent(new Event('input', {bubbles: true}));
  });
  await page.type('#box-text', text);
  return shown(page);
}

function shown(page) {
  return page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    return {encoded: $('box-encoded').textContent, decoded: $('box-decoded').textContent,
            stopped: !$('box-stop').hidden, mark: document.querySelector('#box-marked bdi mark')?.textContent ?? null,
            marked: $('box-marked').textContent, why: $('box-why').textContent, lower: !$('box-lower').hidden,
            count: $('box-count').textContent, field: $('box-text').value};
  });
}

async function wordsOf(language) {
  const {kBoxTexts} = await import(pathToFileURL(path.join(h.kRepository, 'web', 'box', 'words.js')).href);
  return kBoxTexts[language];
}

// The file the page downloads when `button` is clicked, as bytes, with its name.
async function download(page, selector) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'box-download-'));
  try {
    const client = await page.createCDPSession();
    await client.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder, eventsEnabled: true});
    const done = new Promise((resolve, reject) => {
      client.on('Browser.downloadProgress', (event) => {
        if (event.state === 'completed') resolve();
        if (event.state === 'canceled') reject(new Error('the download was canceled'));
      });
    });
    await page.click(selector);
    await done;
    const [name, ...more] = fs.readdirSync(folder);
    assert.deepStrictEqual(more, [], 'one file downloaded');
    await client.detach();
    return {name, bytes: fs.readFileSync(path.join(folder, name))};
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

async function axeViolations(page) {
  await page.evaluate(fs.readFileSync(axePath, 'utf8'));
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {resultTypes: ['violations']});
    return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  });
}

const TESTS = {
  async 'typed texts give the native filter\'s results, the stop marked with why, at a desktop\'s and a phone\'s size'(
      browser, server) {
    const en = await wordsOf('en');
    for (const viewport of [kDesktop, kPhone]) {
      const {page} = await openBox(browser, server.url, {viewport});
      for (const {text, read, stop, why} of kTexts) {
        const box = await typeInto(page, text);
        const label = `${JSON.stringify(text)} at ${viewport.width}`;
        assert.strictEqual(box.encoded, native('--encode', read), `encoded, ${label}`);
        assert.strictEqual(box.decoded, native('--decode', read), `decoded, ${label}`);
        assert.strictEqual(box.field, text, `nothing cut from the field, ${label}`);
        assert.strictEqual(box.stopped, stop !== undefined, `stopped, ${label}`);
        assert.strictEqual(box.lower, why === 'capital', `the lowercase offer, ${label}`);
        if (stop === undefined) continue;
        assert.strictEqual(box.mark, stop, `the character marked, ${label}`);
        assert.strictEqual(box.marked, text, `the whole text shown around it, ${label}`);
        assert.ok(box.why.includes(en.boxWhy[why]), `why, ${label}: ${box.why}`);
      }
      assert.strictEqual(await page.evaluate(() => document.documentElement.scrollWidth), viewport.width,
                         'nothing wider than the screen');
    }
  },

  async 'at a phone\'s size the results stand right under the field, above where its keyboard comes'(browser, server) {
    const {page} = await openBox(browser, server.url, {viewport: kPhone});
    await typeInto(page, 'a'.repeat(120));
    await page.$eval('#box-text', (field) => field.scrollIntoView({block: 'start'}));
    const [field, results] = await page.evaluate(() => ['box-text', 'box-results'].map((id) => {
      const rect = document.getElementById(id).getBoundingClientRect();
      return {top: rect.top, bottom: rect.bottom};
    }));
    assert.ok(results.top >= field.bottom && results.bottom <= kPhone.height * 0.6,
              `the results (${results.top}..${results.bottom}) under the field, in the upper 60% of the screen`);
  },

  async 'a capital made lowercase in one click; the other language\'s words'(browser, server) {
    const hu = await wordsOf('hu');
    const {page} = await openBox(browser, server.url, {languages: 'hu-HU,hu'});
    assert.strictEqual(await page.$eval('#tab-box', (tab) => tab.textContent), hu.boxTabQuick);
    const box = await typeInto(page, 'Kéz');
    assert.ok(box.why.includes(hu.boxWhy.capital), box.why);
    await page.click('#box-lower');
    const fixed = await shown(page);
    assert.deepStrictEqual([fixed.field, fixed.stopped, fixed.encoded], ['kéz', false, native('--encode', 'kéz')]);
    assert.strictEqual(await page.$eval('#box-count', (count) => count.textContent), hu.boxCount(3, 200));
  },

  async 'the report downloaded is the native run\'s of mode 3 with the text and the name given'(browser, server) {
    const {page} = await openBox(browser, server.url);
    for (const [text, name] of [['a b_c árvíz', 'sajat.txt'], ['', 'kaszkad.txt'], [longText, 'hosszu.txt']]) {
      await typeInto(page, text);
      await page.$eval('#box-name', (field, value) => {
        field.value = value;
      }, name);
      const got = await download(page, '#box-report');
      const dialogue = [[MENU, `3\r`], [TEXT, `${text}\r`], [NAME, `${name}\r`], [PAUSE, '\r'], [CLOSING, '\r']];
      const expected = h.runNative(nativeBinary, dialogue).files[name];
      assert.ok(expected, `the native run wrote ${name}`);
      assert.strictEqual(got.name, name);
      assert.ok(got.bytes.equals(expected), `the report of ${JSON.stringify(text)} byte for byte`);
    }
  },

  async 'the link: copied, opened again with its text; refused with why for a text the program would not take'(
      browser, server) {
    const en = await wordsOf('en');
    const {page} = await openBox(browser, server.url);
    await page.evaluate(() => {
      navigator.clipboard.writeText = async (text) => {
        window.copied = text;
      };
    });
    await typeInto(page, 'szép nyár');
    await page.click('#box-share');
    const link = await page.waitForFunction(() => window.copied, {timeout: 5000}).then((value) => value.jsonValue());
    assert.ok(link.startsWith(`${server.url}#box=`), link);
    await typeInto(page, 'Szép');
    await page.evaluate(() => {
      window.copied = null;
    });
    await page.click('#box-share');
    await page.waitForFunction((text) => document.getElementById('box-message').textContent === text,
                               {timeout: 5000}, en.boxShareRefused(en.boxWhy.capital));
    assert.strictEqual(await page.evaluate(() => window.copied), null, 'nothing copied');

    const again = await h.PageSession.open(browser, link);
    await again.page.waitForFunction(() => document.getElementById('tab-box').getAttribute('aria-selected') === 'true' &&
                                     document.getElementById('box-encoded').textContent !== '', {timeout: 15000});
    const box = await shown(again.page);
    assert.deepStrictEqual([box.field, box.encoded], ['szép nyár', native('--encode', 'szép nyár')]);
    assert.strictEqual(await again.page.$eval('#console', (console) => getComputedStyle(console).display), 'none');
  },

  async 'the tabs: arrow keys move the choice; "open in the console" plays the text there'(browser, server) {
    const session = await openBox(browser, server.url);
    const {page} = session;
    await page.focus('#tab-box');
    await page.keyboard.press('ArrowLeft');
    const state = () => page.evaluate(() => ({
      selected: document.activeElement.id, box: document.getElementById('box').hidden,
      console: getComputedStyle(document.getElementById('console')).display,
    }));
    assert.deepStrictEqual(await state(), {selected: 'tab-console', box: true, console: 'block'});
    await page.keyboard.press('End');
    assert.deepStrictEqual(await state(), {selected: 'tab-box', box: false, console: 'none'});
    await typeInto(page, 'abc');
    await page.click('#box-console');
    assert.strictEqual((await state()).console, 'block');
    await session.waitFor(CLOSING);
    const transcript = await session.transcript();
    assert.ok(transcript.includes(`${h.kPrompts.text}abc`), 'the text typed at its prompt');
  },

  async 'axe-core: no violation in the box, a stop shown, in both schemes and both languages'(browser, server) {
    for (const [scheme, languages] of [['light', 'en-GB,en'], ['dark', 'hu-HU,hu']]) {
      const {page} = await openBox(browser, server.url, {scheme, languages});
      await typeInto(page, 'Abc');
      assert.deepStrictEqual(await axeViolations(page), [], `${scheme}, ${languages}`);
      assert.deepStrictEqual(await page.evaluate(h.lowContrast), [], `contrast, ${scheme}`);
    }
  },
};

h.runTests(TESTS, webDir, puppeteer, process.argv[4] ?? '');
