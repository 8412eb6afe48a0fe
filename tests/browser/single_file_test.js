#!/usr/bin/env node
// The page in one self-contained file (cmake/single_file.mjs).
//
// The inliner on a small fixture of the page's shape (a classic script, a
// module graph with a module imported twice, default, namespace and renamed
// imports, a dynamic import, repeated top-level names and a top-level await,
// a style sheet, an icon, a manifest, preloads): opened from disk it shows
// what the served fixture shows, with no request, and a policy written with
// &#39; quotes reads as one written with '. What would still be fetched, or
// lies outside the page's folder, is refused. The real trivelandoram.html: opened from file:// in
// Chromium and in Firefox ESR a whole dialogue runs and the report
// downloaded is the native program's, byte for byte, with no request; its
// policy allows its scripts by their hashes only; served, it runs too; and
// it keeps to its size.
//
// Usage: single_file_test.js SINGLE_FILE NATIVE_BINARY. Exits 77 (skipped)
// where the single file, puppeteer-core or chromium is missing; the Firefox
// case says it skipped where firefox-esr is missing.
'use strict';

const assert = require('assert');
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const url = require('url');
const zlib = require('zlib');
const h = require('./harness');

const [singleFile, nativeBinary] = process.argv.slice(2).map((arg) => path.resolve(arg));
h.skipUnless(singleFile && fs.existsSync(singleFile), `no single-file page at ${singleFile} (build the web preset)`);
h.skipUnless(nativeBinary && fs.existsSync(nativeBinary), `no native program at ${nativeBinary}`);
let puppeteer;
try {
  puppeteer = require(path.join(h.kRepository, 'node_modules', 'puppeteer-core'));
} catch (error) {
  h.skipUnless(false, 'no puppeteer-core in node_modules (npm ci)');
}

const kInliner = path.join(h.kRepository, 'cmake', 'single_file.mjs');
const kFixture = path.join(__dirname, 'single_file_fixture');
const kFixtureShows = 'words: hello, world|main|3|later|a </script> inside a string|1|undefined|late';
const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;
const kDialogue = [[MENU, '3\r'], [TEXT, 'árvíztűrő tükörfúrógép\r'], [NAME, 'egy fájl.txt\r'], [PAUSE, '\r'],
                   [CLOSING, '\r']];

function inline(folder, output) {
  return spawnSync(process.execPath, [kInliner, folder, output], {encoding: 'utf8'});
}

// A copy of the fixture with `changes` ({file: text or (text) => text}).
function fixtureWith(scratch, changes) {
  const folder = fs.mkdtempSync(path.join(scratch, 'fixture-'));
  fs.cpSync(kFixture, folder, {recursive: true});
  for (const [name, change] of Object.entries(changes)) {
    const file = path.join(folder, name);
    fs.writeFileSync(file, typeof change === 'function' ? change(fs.readFileSync(file, 'utf8')) : change);
  }
  return folder;
}

const native = (steps) => h.runNative(nativeBinary, steps).files;

// Every request a page makes and every breach of its policy, from before
// its first script runs.
async function watch(page) {
  const seen = {requests: [], violations: []};
  page.on('request', (request) => seen.requests.push(request.url()));
  await page.exposeFunction('reportViolation', (what) => seen.violations.push(what));
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation',
                              (event) => window.reportViolation(`${event.violatedDirective} ${event.blockedURI}`));
  });
  return seen;
}

// What the page fetched besides itself: nothing but its own data: and blob:
// URLs may be there. That some request was seen (the page's own in
// Chromium, its icon's data: URL in Firefox) shows that requests are seen.
function fetched(seen, self) {
  assert.ok(seen.requests.length > 0, 'no request seen at all, not even the page\'s own');
  return seen.requests.filter((address) => address !== self && !/^(data|blob):/.test(address));
}

// A refusal: the change to the fixture and what the message must say. A
// file outside the fixture's folder, beside it in the scratch folder, is
// there (outside.js), so that only where it lies refuses it.
const REFUSALS = [
  ['a bare specifier', {'words.js': (t) => t.replace("'./counter.js'", "'counter'")}, 'not one of the page\'s own files'],
  ['a module that is not there', {'words.js': (t) => t.replace("'./counter.js'", "'./missing.js'")},
   './missing.js: no such file'],
  ['a module outside the folder', {'words.js': (t) => t.replace("'./counter.js'", "'../outside.js'")},
   '../outside.js is outside'],
  ['a dynamic import outside the folder', {'main.js': (t) => t.replace("'./late.js'", "'../outside.js'")},
   '../outside.js is outside'],
  ['a script outside the folder', {'index.html': (t) => t.replace('"classic.js"', '"../outside.js"')},
   'the script ../outside.js is outside'],
  ['a style sheet outside the folder', {'index.html': (t) => t.replace('"style.css"', '"../outside.css"')},
   'the style sheet ../outside.css is outside'],
  ['a name the module does not export', {'main.js': (t) => t.replace('kCount as count', 'helper as count')},
   'No matching export'],
  ['an inline script', {'index.html': (t) => t.replace('<p id="out">', '<script>1</script>\n<p id="out">')},
   'an inline script already'],
  ['a script of another origin', {'index.html': (t) => t.replace('"classic.js"', '"https://example.org/c.js"')},
   'not one of the page\'s own files'],
  ['a style sheet that fetches', {'style.css': (t) => t + '@font-face { src: url(font.woff2); }\n'},
   'refers to font.woff2'],
  ['inline scripts allowed', {'index.html': (t) => t.replace("script-src 'self'", "script-src 'self' 'unsafe-inline'")},
   'allows inline scripts'],
  ['inline scripts allowed, in &#39; quotes',
   {'index.html': (t) => t.replace("script-src 'self'", 'script-src &#39;self&#39; &#39;unsafe-inline&#39;')},
   'allows inline scripts'],
  ['no policy', {'index.html': (t) => t.replace(/<meta http-equiv[^>]*>/, '')}, 'no Content-Security-Policy'],
];

const TESTS = {
  async 'what would still be fetched, or lies outside the page\'s folder, is refused'(browser, scratch) {
    fs.writeFileSync(path.join(scratch, 'outside.js'), 'export const kCount = 1;\nexport const lateText = 1;\n');
    fs.writeFileSync(path.join(scratch, 'outside.css'), 'p { color: red; }\n');
    for (const [name, changes, message] of REFUSALS) {
      const output = path.join(scratch, 'refused.html');
      const result = inline(fixtureWith(scratch, changes), output);
      assert.strictEqual(result.status, 1, `${name}: ${result.stderr}`);
      assert.ok(result.stderr.includes(message), `${name}: ${result.stderr}`);
      assert.ok(!fs.existsSync(output), `${name}: no file written`);
    }
  },

  async 'the fixture from disk shows what it shows served, with no request'(browser, scratch) {
    // Files with CR LF line ends: the hashes are of the text as the browser
    // parses it, with LF alone.
    const crlf = (text) => text.replace(/\n/g, '\r\n');
    const output = path.join(scratch, 'fixture.html');
    const result = inline(fixtureWith(scratch, {'classic.js': crlf, 'words.js': crlf, 'style.css': crlf}), output);
    assert.strictEqual(result.status, 0, result.stderr);
    const html = fs.readFileSync(output, 'utf8');
    assert.ok(!/manifest/.test(html.replace(/<!--[\s\S]*?-->/g, '').replace(/manifest-src 'none'/, '')),
              'the manifest left out');
    assert.ok(!/preload/.test(html.replace(/<!--[\s\S]*?-->/g, '')), 'the preloads left out: what they fetch is inside');
    // The same policy written with &#39; for its quotes, as an HTML writer may:
    // the same policy in the file.
    const policyOf = (text) => /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(text)[1];
    const quotedOutput = path.join(scratch, 'quoted.html');
    const quoted = inline(fixtureWith(scratch, {
      'classic.js': crlf, 'words.js': crlf, 'style.css': crlf,
      'index.html': (t) => t.replace(/content="default-src[^"]*"/, (policy) => policy.replace(/'/g, '&#39;')),
    }), quotedOutput);
    assert.strictEqual(quoted.status, 0, quoted.stderr);
    assert.match(policyOf(html), /script-src 'sha256-/);
    assert.strictEqual(policyOf(fs.readFileSync(quotedOutput, 'utf8')), policyOf(html));

    const server = await h.serve(kFixture);
    const context = await browser.createBrowserContext();
    try {
      const served = await context.newPage();
      await served.goto(server.url);
      await served.waitForFunction(() => document.getElementById('out').textContent !== '');
      assert.strictEqual(await served.$eval('#out', (p) => p.textContent), kFixtureShows, 'served as modules');
    } finally {
      await context.close();
      await server.close();
    }

    const page = await browser.newPage();
    const seen = await watch(page);
    const address = url.pathToFileURL(output).href;
    await page.goto(address);
    await page.waitForFunction(() => document.getElementById('out').textContent !== '');
    const shown = await page.evaluate(() => ({
      text: document.getElementById('out').textContent,
      color: getComputedStyle(document.getElementById('out')).color,
      picture: document.getElementById('picture').naturalWidth,
      icon: document.querySelector('link[rel="icon"]').href.slice(0, 26),
    }));
    assert.deepStrictEqual(shown, {text: kFixtureShows, color: 'rgb(1, 2, 3)', picture: 16,
                                   icon: 'data:image/svg+xml;base64,'});
    assert.deepStrictEqual(fetched(seen, address), []);
    assert.deepStrictEqual(seen.violations, []);
    await page.close();
  },

  async 'trivelandoram.html from file:// in Chromium: a whole dialogue, the native report, no request'(
      browser, scratch) {
    const size = fs.statSync(singleFile).size;
    const gzipped = zlib.gzipSync(fs.readFileSync(singleFile), {level: 9}).length;
    assert.ok(size <= 1000 * 1000, `${size} bytes`);
    assert.ok(gzipped <= 300 * 1000, `${gzipped} bytes gzipped`);

    const page = await browser.newPage();
    const seen = await watch(page);
    const address = url.pathToFileURL(singleFile).href;
    const session = new h.PageSession(page);
    await page.goto(address);
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
    const scriptSources = /(?:^|;)\s*script-src ([^;]*)/.exec(policy)[1].split(/\s+/);
    assert.ok(!scriptSources.includes('\'unsafe-inline\''), policy);
    assert.ok(scriptSources.filter((source) => source.startsWith('\'sha256-')).length >= 2, policy);  // the glue, the page
    assert.ok(!scriptSources.includes('\'self\''), policy);
    for (const [shown, typed] of kDialogue) {
      await session.waitFor(shown);
      await session.type(typed);
    }
    assert.strictEqual(await session.ended(), 0);
    const offered = await session.report(path.join(scratch, 'downloads'));
    assert.strictEqual(offered.name, 'egy fájl.txt');
    assert.ok(offered.bytes.equals(native(kDialogue)['egy fájl.txt']), 'the report\'s bytes, the native ones');
    assert.ok(await page.evaluate(async () => {
      try {
        return !navigator.serviceWorker || (await navigator.serviceWorker.getRegistrations()).length === 0;
      } catch (error) {
        return error.name === 'SecurityError';  // a page from disk can have none
      }
    }), 'no service worker');
    assert.deepStrictEqual(fetched(seen, address), []);
    assert.deepStrictEqual(seen.violations, []);
    await page.close();
  },

  async 'trivelandoram.html served runs too, and fetches nothing'(browser, scratch) {
    const folder = path.join(scratch, 'served');
    fs.mkdirSync(folder);
    fs.copyFileSync(singleFile, path.join(folder, 'index.html'));
    const server = await h.serve(folder);
    // A context of its own, whose connections go with it: the server can close.
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      const seen = await watch(page);
      const session = new h.PageSession(page);
      await page.goto(server.url);
      await session.waitFor(MENU);
      assert.deepStrictEqual(fetched(seen, server.url), []);
      assert.deepStrictEqual(server.requests, ['/']);
      assert.deepStrictEqual(seen.violations, []);
    } finally {
      await context.close();
      await server.close();
    }
  },

  async 'trivelandoram.html from file:// in Firefox ESR: a whole dialogue and the native report'(browser, scratch) {
    const executable = h.findProgram(['firefox-esr', 'firefox']);
    if (!executable) return 'skipped: no firefox-esr on PATH';
    const downloads = path.join(scratch, 'firefox-downloads');
    fs.mkdirSync(downloads);
    const firefox = await h.launchFirefox(puppeteer, executable, {
      extraPrefsFirefox: {
        'browser.download.folderList': 2,
        'browser.download.dir': downloads,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.helperApps.neverAsk.saveToDisk': 'application/octet-stream',
      },
    });
    try {
      const page = await firefox.newPage();
      const requests = [];
      page.on('request', (request) => requests.push(request.url()));
      const address = url.pathToFileURL(singleFile).href;
      const session = new h.PageSession(page);
      await page.goto(address);
      for (const [shown, typed] of kDialogue) {
        await session.waitFor(shown);
        await session.type(typed);
      }
      assert.strictEqual(await session.ended(), 0);
      await page.click('#report-link');
      const file = path.join(downloads, 'egy fájl.txt');
      const deadline = Date.now() + 15000;
      while (!(fs.existsSync(file) && fs.readdirSync(downloads).every((name) => !name.endsWith('.part')))) {
        if (Date.now() > deadline) assert.fail(`no download; the folder holds ${fs.readdirSync(downloads)}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      await new Promise((resolve) => setTimeout(resolve, 200));  // the download's last write
      assert.ok(fs.readFileSync(file).equals(native(kDialogue)['egy fájl.txt']), 'the report\'s bytes');
      assert.deepStrictEqual(fetched({requests}, address), []);
      // Firefox reports no loads of file: URLs to puppeteer: what the
      // document refers to, the elements the run made included, tells. A
      // link to one of its own elements (#report) is no load.
      const references = await page.evaluate(() => Array.from(document.querySelectorAll('[src], [href]'),
                                                               (e) => e.getAttribute('src') ?? e.getAttribute('href'))
          .filter((reference) => !(reference.startsWith('#') && document.getElementById(reference.slice(1)))));
      assert.deepStrictEqual(references.filter((reference) => !/^(data|blob):/.test(reference)), []);
    } finally {
      await firefox.close();
    }
    return null;
  },
};

async function main() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-single-file-'));
  const browser = await h.launchChromium(puppeteer);
  const tally = new h.Tally();
  try {
    for (const [name, test] of Object.entries(TESTS)) await tally.check(name, () => test(browser, scratch));
  } finally {
    await browser.close();
    fs.rmSync(scratch, {recursive: true, force: true});
  }
  tally.finish();
}

h.runMain(main);
