#!/usr/bin/env node
// A worksheet's link gives the same sheet on every machine: the sheet and
// its key printed to PDF (Chromium's page.pdf) in browser contexts of
// other time zones, preferred languages and screen sizes say the same text,
// page by page (the text read out of the PDFs, pdf_text.js); and the key
// is the native program's own encoding of each exercise's word, step by
// step, its result line in the printout too.
//
// Usage: worksheet_test.js WEB_DIR NATIVE_PROGRAM [NAME]. Exits 77
// (skipped) where the web build, puppeteer-core, chromium or the native
// program is missing.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');
const {pdfText} = require('./pdf_text');

const [webDir, nativeBinary] = process.argv.slice(2, 4).map((arg) => path.resolve(arg || ''));
const puppeteer = h.requirePage(webDir);
h.skipUnless(fs.existsSync(nativeBinary), `no native program at ${nativeBinary}`);

const kLink = '#worksheet=kedd-3b&n=6&len=5&pass=encode';
// Machines a link reaches, two for each language the page has: the
// browser's languages (English is the page's where it has none of them),
// its time zone and its screen.
const kMachines = {
  en: [{languages: 'en-US,en', timezone: 'Pacific/Kiritimati', viewport: {width: 1400, height: 1000}},
       {languages: 'de-AT,de;q=0.9,fr;q=0.5', timezone: 'America/St_Johns',
        viewport: {width: 390, height: 844, isMobile: true, hasTouch: true}}],
  hu: [{languages: 'hu-HU,hu', timezone: 'Europe/Budapest', viewport: {width: 1280, height: 800}},
       {languages: 'hu,en-GB;q=0.8', timezone: 'Asia/Tokyo', viewport: {width: 768, height: 1024}}],
};

// The worksheet of kLink printed on `machine`: {pdf: its text, key: the
// key's grids as shown ([[cell texts] per row] per exercise)}.
async function printed(browser, server, machine) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    await page.emulateTimezone(machine.timezone);
    const client = await page.createCDPSession();
    await client.send('Emulation.setUserAgentOverride',
                      {userAgent: await browser.userAgent(), acceptLanguage: machine.languages});
    await page.setViewport(machine.viewport);
    await page.goto(server.url + kLink);
    await page.waitForSelector('#worksheet:not([hidden]) #worksheet-key .worksheet-grid', {timeout: 20000});
    const zone = await page.evaluate(() => Intl.DateTimeFormat().resolvedOptions().timeZone);
    assert.strictEqual(zone, machine.timezone, 'the time zone emulated');
    const key = await page.evaluate(() => Array.from(document.querySelectorAll('#worksheet-key .worksheet-grid'),
      (table) => Array.from(table.rows, (row) => Array.from(row.cells, (cell) => cell.textContent))));
    const pdf = pdfText(await page.pdf({format: 'A4'}));
    return {pdf, key, language: await page.evaluate(() => document.documentElement.lang)};
  } finally {
    await context.close();
  }
}

// The step lines of the native program's encoding of `word`: [[letters]].
function nativeEncoding(word) {
  const {menu, text, name, closing} = h.kPrompts;
  const {stream, status} = h.runNative(nativeBinary, [[menu, '1\r'], [text, `${word}\r`], [name, 'kulcs.txt\r'],
                                                      [closing, '\r']]);
  assert.strictEqual(status, 0);
  return Array.from(stream.matchAll(/^ {1,3}\d+\. lépés: {2}((?: \S)*)\r?$/gm), (m) => m[1].trim().split(' '));
}

const TESTS = {
  async 'one link, one printed sheet and key, whatever the time zone, language or screen'(browser, server) {
    for (const [language, machines] of Object.entries(kMachines)) {
      const [first, second] = [await printed(browser, server, machines[0]), await printed(browser, server, machines[1])];
      assert.deepStrictEqual([first.language, second.language], [language, language], 'the page\'s language');
      assert.ok(first.pdf.length >= 2, `the sheet and its key printed (${first.pdf.length} pages)`);
      const lines = first.pdf.flat();
      assert.ok(lines.some((line) => line.includes('kedd-3b')), 'the sheet names its seed');
      assert.deepStrictEqual(second.pdf, first.pdf, `${language}: the same printed text on both machines`);
      assert.deepStrictEqual(second.key, first.key, `${language}: the same key`);
    }
  },

  async 'the printed key is the native program\'s encoding of each exercise'(browser, server) {
    const {pdf, key} = await printed(browser, server, kMachines.en[0]);
    const lines = pdf.flat();
    assert.strictEqual(key.length, 6);
    for (const [i, rows] of key.entries()) {
      const letters = (row) => row.slice(1).map((cell) => cell.split(' ')[0]);
      const word = letters(rows[1]).join('');
      assert.match(word, /^[_a-zöüáé]{5}$/u, `exercise ${i + 1}'s word`);
      const steps = nativeEncoding(word);
      assert.deepStrictEqual(rows.slice(2).map(letters), steps, `exercise ${i + 1} (${word}): each step as the native program's`);
      assert.ok(lines.includes(`Result: ${steps.at(-1).join('')}`), `exercise ${i + 1}'s result printed`);
    }
  },
};

h.runTests(TESTS, webDir, puppeteer, process.argv[4] ?? '');
