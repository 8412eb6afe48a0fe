#!/usr/bin/env node
// The web page's costs, in headless Chromium: the bytes it loads (each file,
// raw and gzip), the time from navigation to the first prompt, and a run of
// 200 letters in mode 3 from an Enter to the next prompt on the screen.
// Not a test: it prints figures and checks nothing.
//
// Usage: web_bench.js [WEB_DIR] [--rounds N]. WEB_DIR defaults to build/web.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('../tests/browser/harness');

const args = process.argv.slice(2);
const roundsAt = args.indexOf('--rounds');
const rounds = roundsAt >= 0 ? Number(args.splice(roundsAt, 2)[1]) : 10;
const webDir = path.resolve(args[0] || path.join(h.kRepository, 'build', 'web'));
const puppeteer = h.requirePage(webDir);

const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;
const LETTERS = 'aábcdeéfghijklmnoöpqrstuüvwxyz_';

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const ms = (value) => `${value.toFixed(1)} ms`;

async function main() {
  const server = await h.serve(webDir);
  const browser = await h.launchChromium(puppeteer);
  const firstPrompt = [];
  const encoding = [];
  const decoding = [];
  const encodingProgram = [];  // until the program waits again, before the terminal has shown it all
  const decodingProgram = [];
  try {
    for (let round = 0; round < rounds; ++round) {
      // A context of its own each time: nothing cached from the round before.
      const context = await browser.createBrowserContext();
      const session = await h.PageSession.open(context, server.url);
      await session.waitFor(MENU);
      firstPrompt.push(await session.page.evaluate(() => window.trivelandoramPage.prompts[0]));
      await session.type('3\r');
      await session.waitFor(TEXT);
      const text = Array.from({length: 200}, (_, i) => LETTERS[(i * 11) % LETTERS.length]).join('');
      await session.paste(text + '\r');
      await session.waitFor(NAME);
      await session.type('r.txt\r');
      await session.waitFor(PAUSE);
      await session.type('\r');
      await session.waitFor(CLOSING);
      const times = await session.page.evaluate(() => {
        const {waits, prompts, lineEnds} = window.trivelandoramPage;
        return {waits, prompts, lineEnds};
      });
      // Lines: 0 menu, 1 text, 2 name, 3 pause; reads: 3 at the pause, 4 at the closing prompt.
      encoding.push(times.prompts[3] - times.lineEnds[2]);
      decoding.push(times.prompts[4] - times.lineEnds[3]);
      encodingProgram.push(times.waits[3] - times.lineEnds[2]);
      decodingProgram.push(times.waits[4] - times.lineEnds[3]);
      if (round === 0) server.firstRequests = [...server.requests];
      await context.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }

  console.log('What the page loads (gzip -9):');
  let raw = 0;
  let gzip = 0;
  const files = [...new Set(server.firstRequests)].map((url) => (url === '/' ? 'index.html' : url.slice(1)))
    .filter((file) => fs.existsSync(path.join(webDir, file)));
  for (const file of files) {
    const bytes = fs.readFileSync(path.join(webDir, file));
    const packed = zlib.gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    gzip += packed;
    console.log(`  ${file.padEnd(20)} ${String(bytes.length).padStart(8)} B  ${String(packed).padStart(7)} B gzip`);
  }
  console.log(`  ${'total'.padEnd(20)} ${String(raw).padStart(8)} B  ${String(gzip).padStart(7)} B gzip` +
              ` (budget 250 KiB gzip)`);
  console.log(`Over ${rounds} loads, each in a fresh browser context (median, worst):`);
  console.log(`  navigation to the first prompt on the screen: ${ms(median(firstPrompt))}, ${ms(Math.max(...firstPrompt))}` +
              ' (budget 1000 ms)');
  const figures = (values) => `${ms(median(values))}, ${ms(Math.max(...values))}`;
  console.log(`  200 letters, mode 3, the name's Enter to the pause on the screen:    ${figures(encoding)}`);
  console.log(`    of which the program, until it waits:                            ${figures(encodingProgram)}`);
  console.log(`  200 letters, mode 3, the last Enter to the closing prompt on screen: ${figures(decoding)}` +
              ' (budget 100 ms)');
  console.log(`    of which the program, until it waits:                            ${figures(decodingProgram)}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
