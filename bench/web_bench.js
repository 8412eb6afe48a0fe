#!/usr/bin/env node
// The web page's costs, in headless Chromium: the bytes it loads (each file,
// raw and gzip), the time from navigation to the first prompt, and a run of
// 200 letters in mode 3 from an Enter to the next prompt on the screen.
//
// Each against a floor measured in the same run, alternating with the page:
// a page with the same xterm.js and options that writes the native
// program's output of the same run (its stream at a Linux terminal) in one
// write: at load, the banner and the menu; for the closing prompt, once it
// has shown the encoding pass, the rest, at the Enter typed after the pause
// (timed from that key to its write's callback, as the page is from the
// line's end to the prompt's). page/floor is what
// the page adds to what any page showing this output pays. Two more floors
// tell where the first prompt's time goes (floorFolder()).
// Not a test: it prints figures and checks nothing.
//
// Then the picture's tables and the page over many runs (tableFigures()),
// the teaching picture stepped through (steppingBench()), and the box
// (boxFigures()): a key to its results for a 200-letter text, and the
// picture of that text made once the typing pauses.
//
// Usage: web_bench.js [WEB_DIR] [--rounds N] [--native BINARY] [--list
// PAGE_FILES] [--tables-only | --box-only]. WEB_DIR defaults to build/web,
// BINARY to build/default/trivelandoram, PAGE_FILES (the web build's list of
// the page's files) to build/emscripten/page_files.txt; --tables-only prints
// the tables' figures alone, --box-only the box's.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const h = require('../tests/browser/harness');

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args.splice(at, 2)[1] : fallback;
};
const rounds = Number(option('--rounds', 10));
const flag = (name) => args.includes(name) && Boolean(args.splice(args.indexOf(name), 1));
const tablesOnly = flag('--tables-only');
const firstOnly = flag('--first-only');
const boxOnly = flag('--box-only');
const nativeBinary = path.resolve(option('--native', path.join(h.kRepository, 'build', 'default', 'trivelandoram')));
const listFile = option('--list', path.join(h.kRepository, 'build', 'emscripten', 'page_files.txt'));
const webDir = path.resolve(args[0] || path.join(h.kRepository, 'build', 'web'));
const puppeteer = h.requirePage(webDir);
h.skipUnless(fs.existsSync(nativeBinary), `no native program at ${nativeBinary} (the floor is its output)`);
const kXterm = path.join(h.kRepository, 'node_modules', '@xterm', 'xterm');
// The page's files as the web build lists them (beside the single file in
// its build folder), else as its folder holds them.
const pageFiles = (fs.existsSync(listFile) ? fs.readFileSync(listFile, 'utf8').split('\n').filter(Boolean)
  : fs.readdirSync(webDir)).filter((file) => fs.existsSync(path.join(webDir, file)));

const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;
const LETTERS = 'aábcdeéfghijklmnoöpqrstuüvwxyz_';
const TEXT_200 = Array.from({length: 200}, (_, i) => LETTERS[(i * 11) % LETTERS.length]).join('');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const ms = (value) => `${value.toFixed(1)} ms`;

// The native program's stream of the same run at a Linux terminal, cut at
// the first prompt and at the pause.
function nativeStream() {
  const steps = [[MENU, '3\r'], [TEXT, TEXT_200 + '\r'], [NAME, 'r.txt\r'], [PAUSE, '\r'], [CLOSING, '\r']];
  const {stream} = h.runNative(nativeBinary, steps);
  const first = stream.indexOf(MENU) + MENU.length;
  const pause = stream.indexOf(PAUSE) + PAUSE.length;
  const closing = stream.indexOf(CLOSING) + CLOSING.length;
  return {first: stream.slice(0, first), encoding: stream.slice(first, pause), rest: stream.slice(pause, closing)};
}

// The floor page, in a folder of its own (removed at the end): xterm.js and
// its style as the page has them, the terminal with the page's options
// (web/main.js's). `xterm` is the build of xterm.js it takes: 'umd', the
// classic script the page took before it was bundled, or 'esm', xterm.js's
// ES module build, which the page's bundle holds. Where the first prompt's
// time goes, in two more floors: `withDocument` gives the floor the page's
// own document (its body, the terminal in its frame, and its style);
// `withModules` also has it fetch the page's modules as the page does
// (preloaded, none run).
function floorFolder(stream, {xterm = 'umd', withDocument = false, withModules = false} = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-floor-'));
  const page = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8');
  const modules = withModules ? pageFiles.filter((file) => file.endsWith('.js') && !/^(sw|trivelandoram)\.js$/.test(file)) : [];
  const preloads = modules.map((file) => `<link rel="modulepreload" href="${file}">`);
  const styles = withDocument ? ['xterm.css', 'page.css'] : ['xterm.css'];
  // The style sheets from their sources: the page's build puts them inside its index.html.
  const sources = {'xterm.css': path.join(kXterm, 'css', 'xterm.css'), 'page.css': path.join(h.kRepository, 'web', 'page.css')};
  for (const file of styles) fs.copyFileSync(sources[file], path.join(folder, file));
  for (const file of modules) fs.copyFileSync(path.join(webDir, file), path.join(folder, file));
  // Named .js, which any server sends as JavaScript.
  const xtermFile = xterm === 'esm' ? 'xterm_esm.js' : 'xterm.js';
  fs.copyFileSync(path.join(kXterm, 'lib', xterm === 'esm' ? 'xterm.mjs' : 'xterm.js'), path.join(folder, xtermFile));
  const body = withDocument ? page.match(/<body>([^]*)<\/body>/)[1] : '<div id="terminal"></div>';
  const main = fs.readFileSync(path.join(h.kRepository, 'web', 'main.js'), 'utf8');
  const options = main.match(/new Terminal\((\{[^]*?\})\);/)[1].replace('kColumns', '80').replace('kRows', '30');
  const scripts = xterm === 'esm' ? '<script type="module" src="floor.js"></script>'
    : '<script defer src="xterm.js"></script><script defer src="floor.js"></script>';
  fs.writeFileSync(path.join(folder, 'index.html'), `<!DOCTYPE html>
<html lang="hu"><head><meta charset="utf-8"><title>floor</title>
${styles.map((file) => `<link rel="stylesheet" href="${file}">`).join('')}${scripts}
${preloads.join('\n')}
</head><body>${body}</body></html>
`);
  fs.writeFileSync(path.join(folder, 'floor.js'), `${xterm === 'esm' ? "import { Terminal } from './xterm_esm.js';" : "'use strict';"}
const stream = ${JSON.stringify(stream)};
const term = new Terminal(${options});
term.open(document.getElementById('terminal'));
window.floor = {first: null};
term.write(stream.first, () => { window.floor.first = performance.now(); });
window.floor.encoding = () => new Promise((resolve) => term.write(stream.encoding, resolve));
// The rest goes out at the Enter typed after the pause, as the page's does.
window.floor.rest = new Promise((resolve) => {
  term.onData((data) => {
    if (data !== '\\r' || !window.floor.paused) return;
    window.floor.paused = false;
    const start = performance.now();
    term.write(stream.rest, () => {
      const written = performance.now();
      requestAnimationFrame(() => setTimeout(() => {
        window.floor.after = performance.now() - written;
      }));
      resolve(written - start);
    });
  });
});
term.focus();
`);
  return folder;
}

// The page's marks of its start (base/marks.js), as ms from the navigation,
// with the first read and the first prompt.
const kMarks = ['start', 'waited', 'bundle-evaluating', 'main', 'open-begins', 'open-ends', 'main-done', 'instance'];
function startMarks(tab) {
  return tab.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    const marks = {};
    for (const entry of performance.getEntriesByType('mark')) {
      const name = entry.name.replace(/^trivelandoram:/, '');
      if (!(name in marks)) marks[name] = entry.startTime;
    }
    const {waits, prompts} = window.trivelandoramPage;
    return {...marks, read: waits[0], prompt: prompts[0]};
  });
}

// The breakdown of the page's first prompt from its marks (medians over the
// loads), each part against the one before.
function printBreakdown(rows) {
  const part = (label, from, to) => {
    const values = rows.filter((row) => (from === 'navigation' || from in row) && to in row)
      .map((row) => row[to] - (from === 'navigation' ? 0 : row[from]));
    if (values.length) console.log(`      ${label.padEnd(56)} ${ms(median(values))}`);
  };
  console.log('    where the page\'s time goes (its performance marks, median over the loads):');
  const parts = [
    ['navigation to the start module run', 'navigation', 'start'],
    ['the start module\'s own run (it waits for no frame now)', 'start', 'waited'],
    ['the start module to the bundle\'s evaluation (its fetch, its parse)', 'start', 'bundle-evaluating'],
    ['the bundle fetched and parsed', 'waited', 'bundle-evaluating'],
    ['the bundle\'s modules evaluated', 'bundle-evaluating', 'main'],
    ['main.js\'s set-up', 'main', 'main-done'],
    ['  of which term.open', 'open-begins', 'open-ends'],
    ['navigation to the program\'s instance', 'navigation', 'instance'],
    ['main.js\'s set-up done to the program\'s instance', 'main-done', 'instance'],
    ['the instance to its first read', 'instance', 'read'],
    ['the first read to the prompt on the screen', 'read', 'prompt'],
  ];
  for (const [label, from, to] of parts) part(label, from, to);
}

// `onFirstPrompt(page)` is called once the menu is on the screen.
async function pageRound(browser, url, onFirstPrompt = () => {}) {
  const context = await browser.createBrowserContext();  // nothing cached from the round before
  try {
    const session = await h.PageSession.open(context, url);
    await session.waitFor(MENU);
    await onFirstPrompt(session.page);
    const marks = await startMarks(session.page);
    if (firstOnly) return {first: marks.prompt, marks};
    await session.type('3\r');
    await session.waitFor(TEXT);
    await session.paste(TEXT_200 + '\r');
    await session.waitFor(NAME);
    await session.type('r.txt\r');
    await session.waitFor(PAUSE);
    // The frame after the closing prompt: from the prompt on the screen to
    // that frame drawn (a task after its animation frame). Awaited in the
    // page, as the floor's is: the harness's wait for a prompt reads the
    // terminal's whole transcript every frame, which would fall in the
    // frame measured.
    await session.page.evaluate(() => {
      const prompts = window.trivelandoramPage.prompts;
      const push = prompts.push.bind(prompts);
      window.benchAfter = new Promise((resolve) => {
        prompts.push = (time) => {
          if (prompts.length === 4) requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - time)));
          return push(time);
        };
      });
    });
    await session.type('\r');
    const after = await session.page.evaluate(() => window.benchAfter);
    await session.waitFor(CLOSING);
    await session.page.waitForFunction(() => window.trivelandoramPage.pictureDrawn >= window.trivelandoramPage.prompts[4]);
    const {waits, prompts, lineEnds, pictureComplete, pictureDrawn} = await session.page.evaluate(() => {
      const {waits: w, prompts: p, lineEnds: l, pictureComplete: c, pictureDrawn: d} = window.trivelandoramPage;
      return {waits: w, prompts: p, lineEnds: l, pictureComplete: c, pictureDrawn: d};
    });
    // Lines: 0 menu, 1 text, 2 name, 3 pause; reads: 3 at the pause, 4 at the closing prompt.
    return {first: prompts[0], marks, after, encoding: prompts[3] - lineEnds[2], decoding: prompts[4] - lineEnds[3],
            encodingProgram: waits[3] - lineEnds[2], decodingProgram: waits[4] - lineEnds[3],
            picture: pictureComplete - prompts[4], pictureDrawn: pictureDrawn - prompts[4]};
  } finally {
    await context.close();
  }
}

// `firstOnly`: the first prompt, and no run after it.
async function floorRound(browser, url, firstOnly = false) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.floor && window.floor.first !== null);
    const first = await page.evaluate(() => window.floor.first);
    if (firstOnly) return {first};
    await page.evaluate(async () => {
      await window.floor.encoding();
      window.floor.paused = true;
    });
    await page.keyboard.press('Enter');
    const decoding = await page.evaluate(() => window.floor.rest);
    await page.waitForFunction(() => window.floor.after !== undefined);
    return {first, decoding, after: await page.evaluate(() => window.floor.after)};
  } finally {
    await context.close();
  }
}

async function main() {
  const stream = nativeStream();
  const floorDir = floorFolder(stream);
  const esmDir = floorFolder(stream, {xterm: 'esm'});
  const partDirs = [floorFolder(stream, {withDocument: true}), floorFolder(stream, {withDocument: true, withModules: true})];
  const server = await h.serve(webDir);
  const floorServer = await h.serve(floorDir);
  const esmServer = await h.serve(esmDir);
  const partServers = await Promise.all(partDirs.map((dir) => h.serve(dir)));
  const browser = await h.launchChromium(puppeteer);
  const page = [];
  const floor = [];
  const esmFloor = [];
  const parts = partDirs.map(() => []);
  try {
    for (let round = 0; round < rounds; ++round) {
      // What the first round asks for until its first prompt is what the page
      // loads; the service worker, which starts after it, then fetches the
      // folder for offline use.
      page.push(await pageRound(browser, server.url, async (tab) => {
        // The page's own loads, as its resource timing lists them (the
        // service worker's fetches are not among them).
        if (round !== 0) return;
        // Those asked for before the first prompt was on the screen: what
        // comes after it (the later addons) is not the first prompt's.
        server.firstRequests = ['/', ...await tab.evaluate(() => performance.getEntriesByType('resource')
          .filter((entry) => entry.startTime <= window.trivelandoramPage.prompts[0])
          .map((entry) => new URL(entry.name).pathname))];
        server.laterRequests = await tab.evaluate(async () => {
          await new Promise((resolve) => setTimeout(resolve, 1000));
          return performance.getEntriesByType('resource')
            .filter((entry) => entry.startTime > window.trivelandoramPage.prompts[0] && entry.initiatorType !== 'other')
            .map((entry) => new URL(entry.name).pathname);
        });
      }));
      floor.push(await floorRound(browser, floorServer.url, firstOnly));
      esmFloor.push(await floorRound(browser, esmServer.url, true));
      for (const [i, partServer] of partServers.entries()) parts[i].push(await floorRound(browser, partServer.url, true));
    }
  } finally {
    await browser.close();
    await server.close();
    await floorServer.close();
    await esmServer.close();
    await Promise.all(partServers.map((partServer) => partServer.close()));
    for (const dir of [floorDir, esmDir, ...partDirs]) fs.rmSync(dir, {recursive: true, force: true});
  }

  const sizes = (urls) => {
    const files = [...new Set(urls)].map((url) => (url === '/' ? 'index.html' : url.slice(1)))
      .filter((file) => fs.existsSync(path.join(webDir, file)));
    return files.map((file) => {
      const bytes = fs.readFileSync(path.join(webDir, file));
      return {file, raw: bytes.length, gzip: zlib.gzipSync(bytes, {level: 9}).length};
    });
  };
  const sum = (rows, key) => rows.reduce((total, row) => total + row[key], 0);
  console.log('What the page loads until its first prompt (gzip -9):');
  const loaded = sizes(server.firstRequests);
  for (const {file, raw, gzip} of loaded) {
    console.log(`  ${file.padEnd(22)} ${String(raw).padStart(8)} B  ${String(gzip).padStart(7)} B gzip`);
  }
  console.log(`  ${'total'.padEnd(22)} ${String(sum(loaded, 'raw')).padStart(8)} B  ` +
              `${String(sum(loaded, 'gzip')).padStart(7)} B gzip (budget 250 KiB gzip)`);
  const later = sizes(server.laterRequests.filter((url) => url.endsWith('.js')));
  console.log(`Then, once the first prompt is on the screen, the later addons' modules: ${later.length} files, ` +
              `${sum(later, 'raw')} B, ${sum(later, 'gzip')} B gzip`);
  const kept = sizes(pageFiles.filter((file) => !file.endsWith('.map')).map((file) => `/${file}`));
  console.log(`For offline use, the service worker then keeps the folder but its source maps, ${kept.length} files: ` +
              `${sum(kept, 'raw')} B, ${sum(kept, 'gzip')} B gzip`);
  const of = (rows, key) => rows.map((row) => row[key]);
  const figures = (values) => `${ms(median(values))}, ${ms(Math.max(...values))}`;
  const ratio = (key) => median(of(page, key)) / median(of(floor, key));
  console.log(`Over ${rounds} loads each, page and floors alternating, each in a fresh browser context (median, worst):`);
  console.log(`  navigation to the first prompt on the screen: page ${figures(of(page, 'first'))}` +
              ` (budget 1000 ms); floor ${figures(of(floor, 'first'))}`);
  console.log(`    page/floor ${ratio('first').toFixed(2)} (target 1.30)`);
  printBreakdown(of(page, 'marks'));
  const partRatio = (rows) => median(of(rows, 'first')) / median(of(floor, 'first'));
  console.log(`    the floor on xterm.js's ES module build ${figures(of(esmFloor, 'first'))}: ` +
              `${partRatio(esmFloor).toFixed(2)} of the floor; page/that floor ` +
              `${(median(of(page, 'first')) / median(of(esmFloor, 'first'))).toFixed(2)}`);
  const modules = pageFiles.filter((file) => file.endsWith('.js') && !/^(sw|trivelandoram)\.js$/.test(file)).length;
  console.log(`    where it goes: the floor with the page's document and style ${partRatio(parts[0]).toFixed(2)};` +
              ` and fetching the page's ${modules} modules too (none run) ${partRatio(parts[1]).toFixed(2)}`);
  if (firstOnly) return;
  console.log(`  200 letters, mode 3, the name's Enter to the pause on the screen:    ${figures(of(page, 'encoding'))}`);
  console.log(`    of which the program, until it waits:                            ${figures(of(page, 'encodingProgram'))}`);
  console.log(`  200 letters, mode 3, the last Enter to the closing prompt on screen: ${figures(of(page, 'decoding'))}` +
              ' (worst: target 100 ms)');
  console.log(`    of which the program, until it waits:                            ${figures(of(page, 'decodingProgram'))}`);
  console.log(`    floor, the same output in one write:                             ${figures(of(floor, 'decoding'))}`);
  console.log(`    page/floor ${ratio('decoding').toFixed(2)} (target 1.30)`);
  console.log(`  the closing prompt on the screen to the frame after it drawn: page ${figures(of(page, 'after'))};` +
              ` floor ${figures(of(floor, 'after'))}`);
  console.log(`    page/floor ${ratio('after').toFixed(2)} (target 1.30)`);
  console.log(`  the cascade's picture whole after the closing prompt, then drawn:  ${figures(of(page, 'picture'))};` +
              ` ${figures(of(page, 'pictureDrawn'))} (target: median 200 ms, worst 300 ms)`);
}

// ---- The picture's tables, and the page over many runs ----
//
// With the accessibility domain on from the page's load, as a screen
// reader has it: how long after the closing prompt every row the tables
// render is in the accessibility tree with all its cells, each table's
// aria-rowcount (where it has one) counting all its rows; then the first
// key press in the table of a 200-letter pass, and End there, each from
// the key's event to the frame after it, and from End to the last row in
// the accessibility tree with its cells; and the page's node count (after
// a garbage collection) at the end of each of 50 runs, which should stay
// flat.
const kNodeRuns = 50;
const kCellRoles = ['cell', 'gridcell', 'rowheader', 'columnheader'];
const kRows = 202;  // a 200-letter table's rows

// The object `expression` gives in the page, for `client`'s own calls.
async function remote(client, expression) {
  return (await client.send('Runtime.evaluate', {expression, objectGroup: 'bench'})).result.objectId;
}

// Whether the row `expression` gives is in the accessibility tree with its
// `width` cells.
async function rowReachable(client, expression, width) {
  const objectId = await remote(client, expression);
  const {nodes} = await client.send('Accessibility.getPartialAXTree', {objectId, fetchRelatives: false});
  await client.send('Runtime.releaseObjectGroup', {objectGroup: 'bench'});
  const node = nodes.find((n) => n.role?.value === 'row');
  return Boolean(node && !node.ignored && (node.childIds || []).length >= width);
}

// Whether every row each table renders is in the accessibility tree with
// all its cells, and every row is: in the table, or counted by its
// aria-rowcount. Polled
// on the first and the last row rendered of each table (a query of the
// whole tree, 80,000 cells, would itself hold the page up); once they
// are, every row's cells counted once.
async function everyRowReachable(page, client) {
  const tables = await page.$$eval('.cascade-table', (all) => all.map((t) => {
    const shown = Array.from(t.tBodies[0].rows, (tr, i) => [tr, i]).filter(([tr]) =>
      getComputedStyle(tr).display !== 'none' && tr.getBoundingClientRect().height > 0).map(([, i]) => i);
    return {first: shown[0], last: shown.at(-1), rendered: shown.length + t.tHead.rows.length,
            width: t.tHead.rows[0].cells.length, count: t.getAttribute('aria-rowcount'), all: t.rows.length};
  }));
  if (tables.length < 2) return false;
  for (const [index, {first, last, width, count, all}] of tables.entries()) {
    // The head (a later pass's start too) and 201 or 200 rows: 202 each, all in the table or counted.
    if (first === undefined || (count === null ? all : Number(count)) !== kRows) return false;
    for (const row of [first, last]) {
      const body = `document.querySelectorAll('.cascade-table')[${index}].tBodies[0]`;
      if (!await rowReachable(client, `${body}.rows[${row}]`, width)) return false;
    }
  }
  // Then, untimed, every rendered row's cells counted (the query costs more than the wait).
  const at = await page.evaluate(() => performance.now());
  for (const [index, {rendered, width}] of tables.entries()) {
    const objectId = await remote(client, `document.querySelectorAll('.cascade-table')[${index}]`);
    const rows = (await client.send('Accessibility.queryAXTree', {objectId, role: 'row'})).nodes.length;
    let cells = 0;
    for (const role of kCellRoles) cells += (await client.send('Accessibility.queryAXTree', {objectId, role})).nodes.length;
    await client.send('Runtime.releaseObjectGroup', {objectGroup: 'bench'});
    if (rows < rendered || cells < rendered * width) return false;
  }
  return at;
}

// Whether the last row of the decoding table is in the accessibility tree with its cells.
async function lastRowReachable(table, client) {
  const width = await table.evaluate((t) => t.tHead.rows[0].cells.length);
  return rowReachable(client, "document.querySelectorAll('.cascade-table')[1].tBodies[0].lastElementChild", width);
}

// Polls `reachable()` until true (or a page time: when it was); gives the
// page's time then, after `since` (a page time).
async function timeTo(page, reachable, since) {
  for (;;) {
    const at = await reachable();
    if (typeof at === 'number') return at - since;
    if (at) return page.evaluate((from) => performance.now() - from, since);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// The time from a key's event in the focused element to the frame after it.
async function keyToFrame(page, key) {
  await page.evaluate(() => {
    window.benchKey = null;
    document.activeElement.addEventListener('keydown', (event) => {
      const start = event.timeStamp;
      requestAnimationFrame(() => setTimeout(() => {
        window.benchKey = performance.now() - start;
      }));
    }, {once: true});
  });
  await page.keyboard.press(key);
  await page.waitForFunction(() => window.benchKey !== null);
  return page.evaluate(() => window.benchKey);
}

// `screenReader`: with the accessibility domain on, the rows reached and
// End to its row; else the keys' frames, as a visitor without one has them.
async function tableRound(browser, url, screenReader) {
  const context = await browser.createBrowserContext();
  try {
    const session = await h.PageSession.open(context, url);
    const client = await session.page.createCDPSession();
    if (screenReader) await client.send('Accessibility.enable');
    await session.waitFor(MENU);
    await session.type('3\r');
    await session.waitFor(TEXT);
    await session.paste(TEXT_200 + '\r');
    await session.waitFor(NAME);
    await session.type('r.txt\r');
    await session.waitFor(PAUSE);
    await session.type('\r');
    await session.waitFor(CLOSING);
    const closing = await session.page.evaluate(() => window.trivelandoramPage.prompts[4]);
    const reached = screenReader ? await timeTo(session.page, () => everyRowReachable(session.page, client), closing) : null;
    await session.page.waitForFunction(() => window.trivelandoramPage.pictureDrawn !== null, {timeout: 60000});
    await session.page.focus('.cascade-table');
    const first = await keyToFrame(session.page, 'ArrowDown');
    const [, decoding] = await session.page.$$('.cascade-table');
    await decoding.focus();
    const pressed = await session.page.evaluate(() => performance.now());
    const end = await keyToFrame(session.page, 'End');
    const last = screenReader ? await timeTo(session.page, () => lastRowReachable(decoding, client), pressed) : null;
    return screenReader ? {reached, last, axFirst: first, axEnd: end} : {first, end};
  } finally {
    await context.close();
  }
}

async function nodeCounts(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const session = await h.PageSession.open(context, url);
    const client = await session.page.createCDPSession();
    const counts = [];
    for (let run = 0; run < kNodeRuns; ++run) {
      session.seen = 0;
      if (run > 0) await session.page.click('#again');
      await session.answer([[MENU, '3\r'], [TEXT, 'abc\r'], [NAME, 'r.txt\r'], [PAUSE, '\r'], [CLOSING, '\r']]);
      await session.page.waitForFunction((n) => window.trivelandoramPage.ended.length === n, {}, run + 1);
      await session.page.waitForFunction(() => window.trivelandoramPage.pictureDrawn !== null &&
                                               window.trivelandoramPage.reportFilled !== null);
      await new Promise((resolve) => setTimeout(resolve, 500));  // what the run's end leaves to idle time
      await client.send('HeapProfiler.collectGarbage');
      counts.push((await client.send('Memory.getDOMCounters')).nodes);
    }
    return counts;
  } finally {
    await context.close();
  }
}

async function tableFigures() {
  const server = await h.serve(webDir);
  const browser = await h.launchChromium(puppeteer);
  const keys = [];
  let counts;
  try {
    for (let round = 0; round < Math.min(rounds, 5); ++round) {
      keys.push({...await tableRound(browser, server.url, false), ...await tableRound(browser, server.url, true)});
    }
    counts = await nodeCounts(browser, server.url);
  } finally {
    await browser.close();
    await server.close();
  }
  const of = (key) => keys.map((row) => row[key]);
  const figures = (values) => `${ms(median(values))}, ${ms(Math.max(...values))}`;
  console.log(`The picture of 200 letters, mode 3, over ${keys.length} loads (median, worst):`);
  console.log(`  every row rendered in the accessibility tree with its cells, the row counts right,` +
              ` after the closing prompt: ${figures(of('reached'))} (target 1000 ms)`);
  console.log(`  the first key press in a table (ArrowDown) to the next frame: ${figures(of('first'))} (target 30 ms worst)`);
  console.log(`  End in the decoding table to the next frame:                ${figures(of('end'))} (target 100 ms)`);
  console.log(`  with the accessibility domain on: the first key ${figures(of('axFirst'))}, End ${figures(of('axEnd'))};` +
              ` End to its last row in the accessibility tree with its cells ${figures(of('last'))}`);
  console.log(`The page's nodes after each of ${kNodeRuns} runs (mode 3, after a garbage collection): ` +
              `first ${counts[0]}, last ${counts.at(-1)}, least ${Math.min(...counts)}, most ${Math.max(...counts)}` +
              ` (target: flat, last - first = ${counts.at(-1) - counts[0]})`);
}

// The teaching picture, step by step through a pass of 200 letters (mode
// 1, a link's run): from each move on (as its button makes it) to the frame
// after it drawn, every step from the start to the end.
async function steppingBench() {
  const server = await h.serve(webDir);
  const browser = await h.launchChromium(puppeteer);
  try {
    const tab = await browser.newPage();
    await tab.goto(`${server.url}#mode=1&text=${encodeURIComponent(TEXT_200)}&name=r.txt`);
    await tab.waitForFunction(() => {
      const probe = window.trivelandoramPage;
      return probe && probe.state === 'ended' && probe.pictureDrawn !== null && probe.teaching.state().total === 200;
    }, {timeout: 60000});
    const times = await tab.evaluate(async () => {
      const {teaching} = window.trivelandoramPage;
      const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
      teaching.act('start');
      await frame();
      const taken = [];
      while (teaching.state().shown < teaching.state().total) {
        const start = performance.now();
        teaching.act('next');
        await frame();
        taken.push(performance.now() - start);
      }
      return taken;
    });
    console.log(`The teaching picture, ${times.length} steps of a 200-letter pass, each to the next frame drawn:` +
                ` median ${ms(median(times))} (target 30 ms), worst ${ms(Math.max(...times))} (target 50 ms)`);
  } finally {
    await browser.close();
    await server.close();
  }
}

// ---- The box ----
//
// A key in the box's field to its results in the DOM (the box's input
// listener done: the text read by the program, both passes, shown), and to
// the frame after it drawn, for a text of 200 letters (the 200th typed onto
// 199, then taken back, as fast as keys come: no picture is made meanwhile);
// a key pressed while the picture of the text is being made (0 to 600 ms
// into it), and the keys after it; and the picture, made once the typing pauses, from the model's
// making (and from the last key) to every row in the page, and drawn.
const kBoxKeys = 10;

// The time from `key`'s event in the box's field to its results and to the
// frame after it.
async function boxKey(page, key) {
  await page.evaluate(() => {
    window.benchBox = null;
    document.getElementById('box-text').addEventListener('keydown', (event) => {
      const start = event.timeStamp;
      requestAnimationFrame(() => setTimeout(() => {
        window.benchBox = {start, results: window.trivelandoramPage.boxShown - start, frame: performance.now() - start};
      }));
    }, {once: true});
  });
  await page.keyboard.press(key);
  await page.waitForFunction(() => window.benchBox !== null);
  return page.evaluate(() => window.benchBox);
}

async function boxRound(browser, url, delay) {
  const context = await browser.createBrowserContext();
  try {
    const {page} = await h.PageSession.open(context, url);
    await page.waitForFunction(() => !document.getElementById('views').hidden, {timeout: 15000});
    await page.click('#tab-box');
    await page.waitForFunction(() => !/…/.test(document.getElementById('box-count').textContent), {timeout: 15000});
    await page.$eval('#box-text', (field, text) => {
      field.value = text;
      field.dispatchEvent(new Event('input', {bubbles: true}));
      field.focus();
      field.setSelectionRange(text.length, text.length);
    }, TEXT_200.slice(0, 199));
    const keys = [];
    for (let i = 0; i < kBoxKeys; ++i) {
      keys.push(await boxKey(page, 'a'));
      await page.keyboard.press('Backspace');
    }
    const last = await boxKey(page, 'a');
    const picture = await page.waitForFunction((start) => {
      const {boxPictured, pictureComplete, pictureDrawn} = window.trivelandoramPage;
      if (!(boxPictured?.at > start) || pictureComplete === null || pictureComplete < boxPictured.at ||
          pictureDrawn === null) return null;
      return {made: pictureComplete - boxPictured.at, drawn: pictureDrawn - boxPictured.at, key: pictureComplete - start};
    }, {timeout: 60000}, last.start).then((handle) => handle.jsonValue());
    // Keys once the typing has paused and the picture's rows are being made: the first stops that work
    // (the model goes with its text), the rest come as the typing goes on.
    await page.keyboard.press('Backspace');
    await page.waitForFunction((start) => window.trivelandoramPage.boxPictured?.at > start &&
                               window.trivelandoramPage.pictureComplete === null, {timeout: 60000, polling: 'raf'},
                               last.start + 1);
    await new Promise((resolve) => setTimeout(resolve, delay));  // into the build, a round further on than the last
    const during = [];
    for (let i = 0; i < kBoxKeys; ++i) {
      during.push(await boxKey(page, i % 2 === 0 ? 'a' : 'Backspace'));
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
    return {keys, picture, during};
  } finally {
    await context.close();
  }
}

async function boxFigures() {
  const server = await h.serve(webDir);
  const browser = await h.launchChromium(puppeteer);
  const measured = [];
  try {
    for (let round = 0; round < Math.min(rounds, 5); ++round) measured.push(await boxRound(browser, server.url, 150 * round));
  } finally {
    await browser.close();
    await server.close();
  }
  const figures = (values) => `${ms(median(values))}, ${ms(Math.max(...values))}`;
  const keys = measured.flatMap((round) => round.keys);
  const of = (key) => measured.map((round) => round.picture[key]);
  console.log(`The box, a text of 200 letters, ${keys.length} keys over ${measured.length} loads (median, worst):`);
  console.log(`  a key to its results in the page:             ${figures(keys.map((key) => key.results))} (target 16 ms)`);
  console.log(`  a key to the frame after it drawn:            ${figures(keys.map((key) => key.frame))}`);
  const first = measured.map((round) => round.during[0]);
  const then = measured.flatMap((round) => round.during.slice(1));
  console.log(`  the first key while the picture's rows are made, to its results: ${figures(first.map((key) => key.results))};` +
              ` to its frame ${figures(first.map((key) => key.frame))}`);
  console.log(`    the ${then.length} keys after it, to their results: ${figures(then.map((key) => key.results))};` +
              ` to their frame ${figures(then.map((key) => key.frame))}`);
  console.log(`  the picture, from its model to every row in the page: ${figures(of('made'))}; drawn ${figures(of('drawn'))}`);
  console.log(`    from the last key (its pause included):           ${figures(of('key'))}`);
}

const load = () => os.loadavg().map((value) => value.toFixed(2)).join(' ');
console.log(`The machine's load (1, 5, 15 min) at the start: ${load()} on ${os.cpus().length} processors`);
const all = tablesOnly ? tableFigures() : boxOnly ? boxFigures() : firstOnly ? main()
  : main().then(tableFigures).then(steppingBench).then(boxFigures);
all.then(() => console.log(`The machine's load at the end: ${load()}`)).catch((error) => {
  console.error(error);
  process.exit(1);
});
