#!/usr/bin/env node
// The page in Firefox ESR (Debian's firefox-esr, driven through WebDriver
// BiDi): one whole dialogue typed, its screen and its report; and neither a
// Firefox that crashed nor a suite ended by a signal leaves anything in
// TMPDIR.
//
// Usage: firefox_test.js WEB_DIR. Exits 77 (skipped) where the web build,
// puppeteer-core or firefox-esr is missing or will not start.
'use strict';

const assert = require('assert');
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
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
    await tally.check('a suite ended by SIGTERM leaves its TMPDIR as it found it', async () => {
      // A suite of its own, given a TMPDIR of its own, ended as ctest or a
      // user ends one while its Firefox runs.
      const given = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-suite-'));
      try {
        const suite = `const h = require(process.argv[1]);
          h.launchFirefox(h.requirePage(process.argv[2]), process.argv[3]).then(() => console.log('launched'));`;
        const child = spawn(process.execPath, ['-e', suite, require.resolve('./harness'), webDir, executable],
                            {env: {...process.env, TMPDIR: given}, stdio: ['ignore', 'pipe', 'inherit']});
        const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve(code ?? signal)));
        let output = '';
        await new Promise((resolve, reject) => {
          child.stdout.on('data', (data) => {
            output += data;
            if (output.includes('launched')) resolve();
          });
          exited.then(() => reject(new Error(`the suite ended before its Firefox ran: ${output}`)));
        });
        assert.notDeepStrictEqual(fs.readdirSync(given), [], 'the running suite keeps its folder in its TMPDIR');
        child.kill('SIGTERM');
        assert.strictEqual(await exited, 128 + os.constants.signals.SIGTERM);
        assert.deepStrictEqual(fs.readdirSync(given), []);
      } finally {
        fs.rmSync(given, {recursive: true, force: true});
      }
    });
  } finally {
    await browser.close();
    await server.close();
  }
  tally.finish();
}

h.runMain(main);
