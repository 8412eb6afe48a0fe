#!/usr/bin/env node
// The page in Firefox ESR (Debian's firefox-esr, driven through WebDriver
// BiDi): one whole dialogue typed, its screen and its report; and a Firefox
// that crashed leaves no profile in TMPDIR.
//
// Usage: firefox_test.js WEB_DIR. Exits 77 (skipped) where the web build,
// puppeteer-core or firefox-esr is missing or will not start.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

const webDir = path.resolve(process.argv[2] || '');
const puppeteer = h.requirePage(webDir);
const executable = h.findProgram(['firefox-esr', 'firefox']);
h.skipUnless(executable, 'no firefox-esr on PATH (apt-get install firefox-esr)');

async function main() {
  const server = await h.serve(webDir);
  let browser;
  try {
    browser = await h.launchFirefox(puppeteer, executable, {defaultViewport: {width: 1400, height: 1000}});
  } catch (error) {
    await server.close();
    h.skipUnless(false, `firefox-esr does not start under puppeteer: ${String(error.message).split('\n')[0]}`);
  }
  const tally = new h.Tally();
  try {
    await tally.check('a whole dialogue in Firefox', async () => {
      const session = await h.PageSession.open(browser, server.url);
      const steps = [[' 1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás: ', '3\r'],
                     [h.asShown('  (hibás betű utáni karakterek mind törlődnek!)\n\n'), 'abcé\x7f\r'],
                     [' Kérem a kifile nevét ', 'szöveg.txt\r'],
                     [' ... szünet ... nyomjon meg egy gombot ', '\r'],
                     [' Minden rendben, nyomjon Enter-t. ', '\r']];
      for (const [shown, typed] of steps) {
        await session.waitFor(shown);
        await session.type(typed);
      }
      assert.strictEqual(await session.ended(), 0);
      const rows = (await session.screenRows()).map((row) => row.trimEnd());
      assert.deepStrictEqual(rows.slice(-6), [' Dekódolás lépésenként:', '   2. lépés:   á f g', '   1. lépés:   á c d',
                                              '   0. lépés:   a b c', '', ' Minden rendben, nyomjon Enter-t.']);
      const report = await session.page.$eval('#report-text', (pre) => pre.textContent);
      assert.ok(report.includes(' A szöveg hossza 3 karakter \r\n'), 'the report, decoded from 1250');
      assert.strictEqual(await session.page.$eval('#report-link', (a) => a.download), 'szöveg.txt');
    });
    await tally.check('a browser that crashed leaves no profile behind', async () => {
      // Firefox's main process killed as a crash would end it, its content
      // processes left running: closing it still removes its profile.
      const crashed = await h.launchFirefox(puppeteer, executable);
      const args = crashed.process().spawnargs;
      const profile = args[args.indexOf('--profile') + 1];
      assert.ok(fs.statSync(profile).isDirectory(), `no profile at ${profile}`);
      const exited = new Promise((resolve) => crashed.process().once('exit', resolve));
      crashed.process().kill('SIGKILL');
      await exited;
      await crashed.close().catch(() => {});  // the connection may have gone with it
      assert.ok(!fs.existsSync(profile), `${profile} is left behind`);
    });
  } finally {
    await browser.close();
    await server.close();
  }
  tally.finish();
}

h.runMain(main);
