#!/usr/bin/env node
// The page offline and installable, in headless Chromium, served under a
// sub-path as any static server would: after one visit it runs a whole
// dialogue with the network off (its report the native program's, byte for
// byte); a newer build served over the old is announced (also where the
// server says nothing of caching, and to a tab left open once it is looked
// at again), and the reload brings every file of the newer build and none
// of the old, while a run in progress goes on undisturbed and a build the
// server holds only in part is never taken; the manifest is valid, its
// icons load, and Chromium finds the page installable.
//
// Usage: offline_test.js WEB_DIR NATIVE_BINARY. Exits 77 (skipped) where the
// web build, puppeteer-core or chromium is missing.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const url = require('url');
const h = require('./harness');

const [webDir, nativeBinary] = process.argv.slice(2).map((arg) => path.resolve(arg));
const puppeteer = h.requirePage(webDir);
h.skipUnless(fs.existsSync(path.join(webDir, 'sw.js')), `no service worker in ${webDir}: build the web preset again`);
h.skipUnless(nativeBinary && fs.existsSync(nativeBinary), `no native program at ${nativeBinary}`);

const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;
const kPrefix = '/some/folder/';
const native = (steps) => h.runNative(nativeBinary, steps).files;

// The files of the page that the build's service worker in `folder` keeps.
const keptFiles = (folder) => JSON.parse(/const kBuild = (\{[^]*?\n\});/.exec(
    fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1]).files.map((file) => file.name);

// A copy of the page's folder, changed by `change(folder)`, with its
// service worker written anew by the build's own function.
async function pageCopy(scratch, name, change = () => {}) {
  const folder = path.join(scratch, name);
  fs.cpSync(webDir, folder, {recursive: true});
  change(folder);
  const {serviceWorker} = await import(url.pathToFileURL(path.join(h.kRepository, 'cmake', 'page_build.mjs')).href);
  const template = fs.readFileSync(path.join(h.kRepository, 'web', 'sw.js.in'), 'utf8');
  fs.writeFileSync(path.join(folder, 'sw.js'), serviceWorker(template, folder, keptFiles(webDir)));
  return folder;
}

// The second build: another index.html, whose style (the build puts the
// style sheets inside it) holds kSecondStyle (a rule no build of the page
// has), and another start module.
const kSecondStyle = ':root { --build: second; }';
function secondBuild(folder) {
  const index = path.join(folder, 'index.html');
  const marked = fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="build" content="second">\n<title>')
    .replace('</style>', `${kSecondStyle}\n</style>`);
  assert.ok(marked.includes(kSecondStyle), 'index.html holds the page\'s style');
  fs.writeFileSync(index, marked);
  fs.appendFileSync(path.join(folder, 'start.js'), '\n// the second build\n');
}

// Waits until the page's service worker is active and has every file kept.
function waitForWorker(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.active.state !== 'activated') await new Promise((resolve) => setTimeout(resolve, 20));
    return {scope: registration.scope, caches: await caches.keys()};
  });
}

// What build the page shows: the second build's mark and style, or not.
function buildShown(page) {
  return page.evaluate(() => ({
    meta: document.querySelector('meta[name="build"]') !== null,
    style: getComputedStyle(document.documentElement).getPropertyValue('--build').trim(),
  }));
}

// Has the page's registration look for a newer worker now, as the browser
// does at a visit: how the worker it finds ends, installed or redundant.
function lookForUpdate(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const settled = new Promise((resolve) => registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' || worker.state === 'redundant') resolve(worker.state);
      });
    }));
    await registration.update();
    return settled;
  });
}

// `promise`, or a rejection once `ms` have passed: an evaluate that a
// navigation cuts off may otherwise wait for the browser's protocol
// timeout (minutes) before it fails.
function bounded(promise, ms) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`no answer within ${ms} ms`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Waits until `check()` holds, across the page's navigations: each try is
// bounded, and one that the page's navigation cut off is tried again.
async function eventually(check, what, timeout = 15000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    try {
      if (await bounded(check(), 3000)) return;
    } catch (error) {
      // The page navigated while it was asked, or did not answer in time.
    }
    if (Date.now() > deadline) assert.fail(what);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function typeDialogue(session, steps) {
  for (const [shown, typed] of steps) {
    await session.waitFor(shown);
    await session.type(typed);
  }
  return session.ended();
}

// Width, height and colour type from a PNG's header.
function pngHeader(bytes) {
  assert.ok(bytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])), 'a PNG');
  return {width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20)};
}

const TESTS = {
  async 'under a sub-path, after one visit, a whole dialogue runs offline with the native report'(browser, server,
                                                                                                  scratch) {
    const session = await h.PageSession.open(browser, server.url);
    const page = session.page;
    const worker = await waitForWorker(page);
    assert.strictEqual(worker.scope, server.url);
    assert.strictEqual(worker.caches.length, 1, worker.caches.join());
    assert.strictEqual(await page.$('#update-notice button:not([hidden])'), null, 'a first visit has nothing to update');
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
    assert.match(policy, /worker-src 'self'/);
    assert.match(policy, /manifest-src 'self'/);
    assert.deepStrictEqual(server.requests.filter((url) => !url.startsWith(kPrefix)), [], 'only the page\'s folder');

    await page.setOfflineMode(true);
    server.down = true;
    const before = server.requests.length;
    await page.reload();
    await page.waitForFunction(() => window.trivelandoramPage && window.trivelandoramPage.runs > 0);
    session.seen = 0;
    const steps = [[MENU, '3\r'], [TEXT, 'árvíztűrő tükörfúrógép\r'], [NAME, 'offline.txt\r'], [PAUSE, '\r'],
                   [CLOSING, '\r']];
    assert.strictEqual(await typeDialogue(session, steps), 0);
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker answers');
    const offered = await session.report(path.join(scratch, 'downloads'));
    assert.ok(offered, 'a report offered');
    assert.ok(offered.bytes.equals(native(steps)['offline.txt']), 'the report\'s bytes are the native program\'s');
    assert.strictEqual(server.requests.length, before, 'nothing reached the server while offline');
  },

  async 'a newer build is announced and the reload brings all of it; a build held in part is never taken'(
      browser, server, scratch) {
    const first = await pageCopy(scratch, 'first');
    const second = await pageCopy(scratch, 'second', secondBuild);
    // Half-way through a deployment: the new worker and page, the old start module.
    const half = await pageCopy(scratch, 'half', secondBuild);
    fs.copyFileSync(path.join(second, 'sw.js'), path.join(half, 'sw.js'));
    fs.copyFileSync(path.join(first, 'start.js'), path.join(half, 'start.js'));
    server.folder = first;

    const session = await h.PageSession.open(browser, server.url);
    const page = session.page;
    await waitForWorker(page);
    await page.reload();  // a visitor coming back: the first build's worker answers
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const build = () => buildShown(page);
    assert.deepStrictEqual(await build(), {meta: false, style: ''});

    server.folder = half;
    const outcome = await lookForUpdate(page);
    assert.strictEqual(outcome, 'redundant', 'a worker whose files are not all its build\'s is not installed');
    assert.strictEqual(await page.$('#update-notice button:not([hidden])'), null, 'no notice of it');
    assert.strictEqual((await page.evaluate(() => caches.keys())).length, 1, 'nothing of it kept');

    server.folder = second;
    await page.reload();  // the visitor comes back once more: the browser looks for a newer worker
    await page.waitForSelector('#update-notice button:not([hidden])', {timeout: 15000});
    const notice = await page.$eval('#update-notice', (p) => ({text: p.textContent, role: p.getAttribute('role')}));
    assert.deepStrictEqual(notice, {text: 'A newer version of this page is ready. Reload', role: 'status'});
    // Until the reload, the page keeps its own build's files.
    assert.deepStrictEqual(await build(), {meta: false, style: ''});
    assert.ok(!(await page.evaluate(async () => (await fetch('index.html')).text())).includes(kSecondStyle),
              'the first build\'s page while it runs');
    assert.strictEqual((await page.evaluate(() => caches.keys())).length, 2, 'the new build kept beside the old');

    await Promise.all([page.waitForNavigation(), page.click('#update-notice button:not([hidden])')]);
    await page.waitForFunction(() => window.trivelandoramPage && window.trivelandoramPage.runs > 0);
    assert.deepStrictEqual(await build(), {meta: true, style: 'second'});
    assert.ok((await page.evaluate(async () => (await fetch('index.html')).text())).includes(kSecondStyle));
    await page.waitForFunction(async () => (await caches.keys()).length === 1, {timeout: 5000})
        .catch(() => assert.fail('the old build\'s cache stays after the new one is active'));
    session.seen = 0;
    await session.waitFor(MENU);
    assert.strictEqual(await page.$('#update-notice button:not([hidden])'), null, 'no notice after the update');
  },

  async 'served with Last-Modified and no Cache-Control, a newer build installs all the same and is announced'(
      browser, server, scratch) {
    // As an ordinary static server sends its files: dated, long ago, with no
    // word on how long to keep them, which the browser then keeps as fresh
    // for weeks.
    server.headers = {'Last-Modified': 'Mon, 01 Jan 2024 00:00:00 GMT'};
    server.folder = await pageCopy(scratch, 'first');
    const second = await pageCopy(scratch, 'second', secondBuild);
    const session = await h.PageSession.open(browser, server.url);
    const page = session.page;
    await waitForWorker(page);
    await page.reload();  // the first build's worker answers
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    server.folder = second;
    assert.strictEqual(await lookForUpdate(page), 'installed', 'the newer worker fetched its files past the cache');
    await page.waitForSelector('#update-notice button:not([hidden])', {timeout: 15000});
  },

  async 'an open tab learns of a newer build when it comes back into view, its run goes on, a reload shows it'(
      browser, server, scratch) {
    server.folder = await pageCopy(scratch, 'first');
    const second = await pageCopy(scratch, 'second', secondBuild);
    const session = await h.PageSession.open(browser, server.url);
    const page = session.page;
    await waitForWorker(page);
    const looks = () => server.requests.filter((request) => request.endsWith('/sw.js')).length;
    const looked = looks();
    await page.reload();  // the first build's worker answers
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    // The browser looks for a newer worker a little after a load; from then
    // on, only the page makes it look again.
    await eventually(() => looks() > looked, 'the browser never looked for a newer worker after the reload');
    session.seen = 0;
    const steps = [[MENU, '3\r'], [TEXT, 'árvíztűrő tükörfúrógép\r'], [NAME, 'update.txt\r'], [PAUSE, '\r'],
                   [CLOSING, '\r']];
    await session.waitFor(MENU);
    await session.type('3\r');  // a run in progress, an answer taken
    await session.waitFor(TEXT);

    server.folder = second;
    // The visitor comes back to the tab (the browser does not look for a
    // newer worker by itself then).
    await page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')));
    await page.waitForSelector('#update-notice button:not([hidden])', {timeout: 15000})
        .catch(() => assert.fail('no notice of the newer build'));
    await session.type(steps[1][1]);
    assert.strictEqual(await typeDialogue(session, steps.slice(2)), 0, 'the run goes on to its end');
    assert.deepStrictEqual(await buildShown(page), {meta: false, style: ''}, 'the run\'s page is its own build');
    const offered = await session.report(path.join(scratch, 'downloads'));
    assert.ok(offered.bytes.equals(native(steps)['update.txt']), 'the report\'s bytes are the native program\'s');

    // No run in progress now: a plain reload shows the newer build.
    await page.reload();
    // The newer worker activates, then the page is asked for again: on a
    // loaded machine (the whole suite at once) that takes a while.
    await eventually(async () => (await buildShown(page)).style === 'second', 'the reload kept the older build', 30000)
        .catch(async (error) => {
          const workers = await bounded(page.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            return {active: registration?.active?.state, waiting: registration?.waiting?.state ?? null,
                    installing: registration?.installing?.state ?? null, visible: document.visibilityState};
          }), 3000).catch(() => 'no answer');
          throw new Error(`${error.message}; the workers then: ${JSON.stringify(workers)}`);
        });
    assert.deepStrictEqual(await buildShown(page), {meta: true, style: 'second'});
    await page.waitForFunction(() => window.trivelandoramPage && window.trivelandoramPage.runs > 0);
    session.seen = 0;
    await session.waitFor(MENU);
    await eventually(async () => (await page.evaluate(() => caches.keys())).length === 1, 'the older build\'s cache stays');
  },

  async 'the manifest is valid, its icons load, and the page is installable'(browser, server) {
    const session = await h.PageSession.open(browser, server.url);
    const page = session.page;
    await waitForWorker(page);
    const client = await page.createCDPSession();
    const {url, errors, data} = await client.send('Page.getAppManifest');
    assert.strictEqual(url, server.url + 'manifest.webmanifest');
    assert.deepStrictEqual(errors, []);
    const manifest = JSON.parse(data);
    for (const field of ['name', 'short_name', 'description', 'theme_color', 'background_color']) {
      assert.ok(typeof manifest[field] === 'string' && manifest[field] !== '', field);
    }
    assert.strictEqual(manifest.display, 'standalone');
    assert.strictEqual(new URL(manifest.start_url, url).href, server.url, 'start_url relative, the page itself');
    assert.strictEqual(new URL(manifest.scope, url).href, server.url, 'scope relative, the page\'s folder');
    const themes = await page.$$eval('meta[name="theme-color"]', (metas) => metas.map((m) => m.media).sort());
    assert.deepStrictEqual(themes, ['(prefers-color-scheme: dark)', '(prefers-color-scheme: light)']);

    const sizes = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose || 'any'}`).sort();
    assert.deepStrictEqual(sizes, ['192x192 any', '512x512 any', '512x512 maskable']);
    for (const icon of manifest.icons) {
      const iconUrl = new URL(icon.src, url).href;
      assert.ok(iconUrl.startsWith(server.url), iconUrl);
      // As the page loads it, under its policy; opaque all over where maskable.
      const loaded = await page.evaluate(async (source) => {
        const image = new Image();
        image.src = source;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.naturalWidth;
        canvas.height = image.naturalHeight;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
        let transparent = 0;
        for (let i = 3; i < pixels.length; i += 4) transparent += pixels[i] < 255;
        return {size: `${image.naturalWidth}x${image.naturalHeight}`, transparent};
      }, iconUrl);
      assert.strictEqual(loaded.size, icon.sizes, icon.src);
      const file = fs.readFileSync(path.join(webDir, icon.src));
      const header = pngHeader(file);
      assert.strictEqual(`${header.width}x${header.height}`, icon.sizes);
      if (icon.purpose === 'maskable') assert.strictEqual(loaded.transparent, 0, 'a maskable icon fills its square');
    }
    const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors, []);
    await client.detach();
  },
};

async function main() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-offline-'));
  const tally = new h.Tally();
  try {
    for (const [name, test] of Object.entries(TESTS)) {
      // A browser and a server of its own for each: no worker or cache of
      // another test's visit.
      const server = await h.serve(webDir, {prefix: kPrefix});
      const browser = await h.launchChromium(puppeteer);
      try {
        await tally.check(name, () => test(browser, server, scratch));
      } finally {
        await browser.close();
        await server.close();
      }
    }
  } finally {
    fs.rmSync(scratch, {recursive: true, force: true});
  }
  tally.finish();
}

h.runMain(main);
