// What the browser tests and the benchmark share: the built page served from
// a local static server, a headless browser on it, and a person's hands on
// its terminal.
'use strict';

const {spawnSync} = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const kSkip = 77;  // CTest's SKIP_RETURN_CODE for these tests
const kRepository = path.resolve(__dirname, '..', '..');

// Ends the process with the skip status and a reason, unless `ok`.
function skipUnless(ok, reason) {
  if (!ok) {
    console.log(`SKIP: ${reason}`);
    process.exit(kSkip);
  }
}

function findProgram(names) {
  for (const name of names) {
    for (const folder of (process.env.PATH || '/usr/bin:/bin').split(':')) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (error) {
        // not here
      }
    }
  }
  return null;
}

// The page's folder and puppeteer-core, or a skip that says which is missing.
function requirePage(webDir) {
  skipUnless(fs.existsSync(path.join(webDir, 'index.html')) && fs.existsSync(path.join(webDir, 'trivelandoram.wasm')),
             `no web build in ${webDir} (cmake --preset web && cmake --build --preset web)`);
  let puppeteer;
  try {
    puppeteer = require(path.join(kRepository, 'node_modules', 'puppeteer-core'));
  } catch (error) {
    skipUnless(false, 'no puppeteer-core in node_modules (npm ci)');
  }
  return puppeteer;
}

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.map': 'application/json',
};

// A static server of `folder` under `prefix` on a free port of the loopback
// interface, as any static server would serve it: files only, no special
// headers. Every request is recorded. What it returns can be changed while
// it serves: `folder` (a new deployment), `down` (the network gone: each
// request's connection dropped), `delays[extension]`, which holds back
// the answer for files of that extension by so many milliseconds (a slow
// network), and `headers`, more headers for every file (Last-Modified, as
// many servers send).
async function serve(folder, {prefix = '/'} = {}) {
  const state = {folder, down: false, requests: [], missing: [] /* asked for and not there */, delays: {},
                 headers: {}};
  const server = http.createServer(async (request, response) => {
    state.requests.push(request.url);
    if (state.down) {
      request.socket.destroy();
      return;
    }
    const pathname = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const delay = state.delays[path.extname(pathname)];
    if (delay) await new Promise((resolve) => setTimeout(resolve, delay));
    const file = path.join(state.folder, pathname.slice(prefix.length) || 'index.html');
    if (!pathname.startsWith(prefix) || !file.startsWith(state.folder + path.sep) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      state.missing.push(request.url);
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', ...state.headers});
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  state.origin = `http://127.0.0.1:${server.address().port}`;
  state.url = state.origin + prefix;
  state.close = () => new Promise((resolve) => {
    server.closeAllConnections();
    server.close(resolve);
  });
  return state;
}

// The native program `binary` at a Linux UTF-8 pseudo-terminal
// (native_terminal.py), answering each [shown, typed] of `steps` once
// `shown` is on its screen: {status, stream (the terminal's stream, as
// text), files ({name: Buffer} of what it wrote)}. Throws where the run
// could not be made.
function runNative(binary, steps) {
  const result = spawnSync('python3', [path.join(__dirname, 'native_terminal.py')],
                           {input: JSON.stringify({binary, steps}), maxBuffer: 1 << 26});
  if (result.status !== 0) throw new Error(`the native run failed: ${result.stderr}`);
  const answer = JSON.parse(result.stdout);
  return {status: answer.status, stream: Buffer.from(answer.stream, 'base64').toString('utf8'),
          files: Object.fromEntries(Object.entries(answer.files).map(([name, b]) => [name, Buffer.from(b, 'base64')]))};
}

// The suite's own folder inside TMPDIR, made at its first browser: every
// browser's profile and TMPDIR are in it, so that nothing a browser writes
// (Firefox's profile is 37 MB) reaches the TMPDIR the suite was given. It
// goes when the process ends, however it ends (a check that timed out, a
// browser that crashed, an exception, Ctrl-C, SIGTERM), after the browsers
// still running are killed.
let suiteFolder = null;
const runningBrowsers = new Set();  // their processes

function removeSuiteFolder() {
  for (const child of runningBrowsers) {
    try {
      process.kill(-child.pid, 'SIGKILL');  // puppeteer starts each browser as a process group
    } catch (error) {
      child.kill('SIGKILL');
    }
  }
  fs.rmSync(suiteFolder, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
}

function ownTemporaryFolder() {
  if (suiteFolder === null) {
    suiteFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-browsers-'));
    process.on('exit', removeSuiteFolder);
    for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
      process.on(signal, () => process.exit(128 + os.constants.signals[signal]));
    }
  }
  return suiteFolder;
}

// Waits until the process `child` has ended, killing its group where it has
// not after `grace` milliseconds.
async function ended(child, grace) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const timer = setTimeout(() => {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch (error) {
      child.kill('SIGKILL');
    }
  }, grace);
  await exited;
  clearTimeout(timer);
}

// A browser launched by puppeteer with `options`, in a profile folder of its
// own inside the suite's folder, its TMPDIR that folder. Its close() ends it
// (by force where it does not end) and removes the profile, and throws what
// closing threw only after that. A launch that fails leaves nothing and
// throws.
async function launchBrowser(puppeteer, options) {
  const folder = ownTemporaryFolder();
  const profile = fs.mkdtempSync(path.join(folder, `${options.browser || 'chrome'}-profile-`));
  const remove = () => fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
  let browser;
  try {
    browser = await puppeteer.launch({...options, userDataDir: profile, env: {...process.env, TMPDIR: folder}});
  } catch (error) {
    remove();
    throw error;
  }
  const child = browser.process();
  if (child) runningBrowsers.add(child);
  // A confirm the page asks (a new run that would lose the one on the page)
  // is accepted where the test did not answer it itself within a turn: a
  // test that starts run after run means it.
  browser.on('targetcreated', async (target) => {
    const page = target.type() === 'page' ? await target.page().catch(() => null) : null;
    page?.on('dialog', (dialog) => setImmediate(() => {
      if (!dialog.handled && dialog.type() === 'confirm') dialog.accept().catch(() => {});
    }));
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      if (child) {
        await ended(child, 5000);
        runningBrowsers.delete(child);
      }
      remove();
    }
  };
  return browser;
}

// Headless Chromium (Debian's), as launchBrowser() says.
async function launchChromium(puppeteer) {
  const executable = findProgram(['chromium', 'chromium-browser']);
  skipUnless(executable, 'no chromium on PATH (apt-get install chromium)');
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium's sandbox refuses root
  return launchBrowser(puppeteer, {executablePath: executable, headless: true, args,
                                   defaultViewport: {width: 1400, height: 1000}});
}

// Headless Firefox at `executable` with puppeteer's `options` besides, as
// launchBrowser() says.
async function launchFirefox(puppeteer, executable, options = {}) {
  return launchBrowser(puppeteer, {...options, browser: 'firefox', executablePath: executable, headless: true});
}

const kWait = 15000;

// The page of one browser tab: what its terminal shows, and typing into it.
class PageSession {
  constructor(page) {
    this.page = page;
    this.seen = 0;  // how far into the transcript the last wait matched
  }

  // `options`: {viewport (as puppeteer's setViewport takes it), scheme
  // ('light' or 'dark'), media (more media features, as puppeteer's
  // emulateMediaFeatures takes them), languages (the browser's preferred, as
  // Accept-Language says them, e.g. 'hu-HU,hu'), bypassCSP (for axe's
  // script, and to read a blob: link back, which the page's own connect-src
  // keeps from its scripts), page (one made beforehand, else a new one)},
  // each set before the load.
  static async open(browser, url, options = {}) {
    const page = options.page ?? await browser.newPage();
    const session = new PageSession(page);
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    if (options.bypassCSP) await page.setBypassCSP(true);
    if (options.viewport) await page.setViewport(options.viewport);
    const media = [...(options.scheme ? [{name: 'prefers-color-scheme', value: options.scheme}] : []), ...(options.media ?? [])];
    if (media.length > 0) await page.emulateMediaFeatures(media);
    if (options.languages) {
      const client = await page.createCDPSession();
      await client.send('Emulation.setUserAgentOverride',
                        {userAgent: await page.browser().userAgent(), acceptLanguage: options.languages});
    }
    await page.goto(url);
    await page.waitForFunction(() => window.trivelandoramPage && window.trivelandoramPage.runs > 0, {timeout: kWait});
    return session;
  }

  transcript() {
    return this.page.evaluate(() => window.trivelandoramPage.transcript());
  }

  // Waits until the terminal's stream ends with `shown`, past what the last
  // wait saw (a prompt written again is a new one).
  async waitFor(shown) {
    try {
      const at = await this.page.waitForFunction((text, seen) => {
        const transcript = window.trivelandoramPage.transcript();
        return transcript.length >= seen + text.length && transcript.endsWith(text) ? transcript.length : 0;
      }, {timeout: kWait, polling: 'raf'}, shown, this.seen);
      this.seen = await at.jsonValue();
    } catch (error) {
      const tail = (await this.transcript()).slice(-300);
      throw new Error(`waited in vain for ${JSON.stringify(shown)}; the terminal ends with ${JSON.stringify(tail)}`);
    }
  }

  // Answers a dialogue as a person does: for each [shown, typed] of
  // `steps`, waits for `shown` (waitFor()), then types `typed` (type()).
  async answer(steps) {
    for (const [shown, typed] of steps) {
      await this.waitFor(shown);
      await this.type(typed);
    }
  }

  // Types as a person does: characters, Enter (\r or \n), Backspace (\x7f),
  // and Ctrl with a letter for the control characters.
  async type(text) {
    const keyboard = this.page.keyboard;
    for (const ch of text) {
      const c = ch.codePointAt(0);
      if (ch === '\r' || ch === '\n') {
        await keyboard.press('Enter');
      } else if (c === 0x7f) {
        await keyboard.press('Backspace');
      } else if (c < 0x20) {
        await keyboard.down('Control');
        await keyboard.press(`Key${String.fromCharCode(c + 0x40)}`);
        await keyboard.up('Control');
      } else if (c < 0x7f) {
        await keyboard.type(ch);
      } else {
        await keyboard.sendCharacter(ch);  // an accented letter, as an input method gives it
      }
    }
  }

  // A paste, as the browser's paste gives it to the terminal.
  paste(text) {
    return this.page.evaluate((data) => {
      const transfer = new DataTransfer();
      transfer.setData('text/plain', data);
      const target = document.querySelector('#terminal textarea');
      target.dispatchEvent(new ClipboardEvent('paste', {clipboardData: transfer, bubbles: true, cancelable: true}));
    }, text);
  }

  async ended() {
    await this.page.waitForFunction(() => window.trivelandoramPage.state === 'ended', {timeout: kWait});
    return this.page.evaluate(() => window.trivelandoramPage.status);
  }

  // The terminal's rows as text, scrollback included, without trailing
  // blanks and without the empty rows below the last written one.
  screenRows() {
    return this.page.evaluate(async () => {
      const terminal = window.trivelandoramPage.terminal;
      await new Promise((resolve) => terminal.write('', resolve));  // all written is parsed
      const buffer = terminal.buffer.active;
      const rows = [];
      for (let y = 0; y < buffer.length; ++y) rows.push(buffer.getLine(y).translateToString(true));
      while (rows.length > 0 && rows[rows.length - 1] === '') rows.pop();
      return rows;
    });
  }

  // The offered report: the link's name, the bytes it downloads, and what
  // the page says of it.
  async report(downloadDir) {
    const link = await this.page.$('#report-link:not([hidden])');
    if (!link) return null;
    const name = await link.evaluate((a) => a.download);
    const state = await this.page.$eval('#report-state', (p) => p.textContent);
    const shownText = await this.page.$eval('#report-text', (pre) => pre.textContent);
    fs.rmSync(downloadDir, {recursive: true, force: true});
    fs.mkdirSync(downloadDir, {recursive: true});
    const client = await this.page.createCDPSession();
    await client.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloadDir,
                                                      eventsEnabled: true});
    const done = new Promise((resolve, reject) => {
      client.on('Browser.downloadProgress', (event) => {
        if (event.state === 'completed') resolve();
        if (event.state === 'canceled') reject(new Error('the download was canceled'));
      });
    });
    // Clicked where it is now: the picture beside or above it may still be
    // growing in idle time, and a click at coordinates taken a moment before
    // would land on whatever has moved there instead.
    await link.evaluate((a) => a.click());
    await done;
    const files = fs.readdirSync(downloadDir);
    if (files.length !== 1) throw new Error(`expected one downloaded file, found ${files}`);
    const bytes = fs.readFileSync(path.join(downloadDir, files[0]));
    await client.detach();
    return {name, bytes, state, shownText};
  }
}

// Where the program writes a line end, a Linux terminal's output processing
// shows CR CR LF (ONLCR turns the LF into CR LF); where text is typed, its
// echo shows CR LF for the Enter key.
function asShown(programText) {
  return programText.replace(/\n/g, '\r\r\n');
}

// The prompts the program waits at, as the terminal shows them.
const kPrompts = {
  menu: ' 1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás: ',
  text: asShown('  (hibás betű utáni karakterek mind törlődnek!)\n\n'),
  name: ' Kérem a kifile nevét ',
  pause: ' ... szünet ... nyomjon meg egy gombot ',
  closing: ' Minden rendben, nyomjon Enter-t. ',
};

// Run in the page (page.evaluate(lowContrast)): every shown text outside
// the terminal (which has its own colours) whose colour has less than 4.5:1
// against the background it is drawn on, as [text, colour, background,
// ratio]. The background is the nearest one that is not transparent, else
// the canvas of the page's colour scheme.
function lowContrast() {
  const probe = document.createElement('div');
  probe.style.background = 'Canvas';
  document.body.append(probe);
  const canvas = getComputedStyle(probe).backgroundColor;
  probe.remove();
  const rgba = (colour) => {
    const parts = colour.match(/[\d.]+/g).map(Number);
    return {r: parts[0], g: parts[1], b: parts[2], a: parts.length > 3 ? parts[3] : 1};
  };
  const luminance = ({r, g, b}) => {
    const channel = (value) => {
      const c = value / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
  };
  const backgroundOf = (element) => {
    for (let at = element; at; at = at.parentElement) {
      const colour = rgba(getComputedStyle(at).backgroundColor);
      if (colour.a > 0) return colour;
    }
    return rgba(canvas);
  };
  const low = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (node.textContent.trim() === '' || element.closest('#terminal, .visually-hidden')) continue;
    if (element.getClientRects().length === 0 || getComputedStyle(element).visibility === 'hidden') continue;
    const colour = rgba(getComputedStyle(element).color);
    const background = backgroundOf(element);
    const [light, dark] = [luminance(colour), luminance(background)].sort((a, b) => b - a);
    const ratio = (light + 0.05) / (dark + 0.05);
    if (ratio < 4.5) {
      low.push([node.textContent.trim().slice(0, 40), getComputedStyle(element).color,
                getComputedStyle(element).backgroundColor, Math.round(ratio * 100) / 100]);
    }
  }
  return low;
}

// The results of a suite's checks: a line for each as it ends, the count at
// the end.
class Tally {
  constructor() {
    this.passed = 0;
    this.failed = 0;
  }

  // Runs `body` and prints its result; a string `body` returns is the
  // reason it skipped part of itself. Never throws.
  async check(name, body) {
    try {
      const skipped = await body();
      console.log(typeof skipped === 'string' ? `ok - ${name} # ${skipped}` : `ok - ${name}`);
      this.passed += 1;
    } catch (error) {
      console.log(`not ok - ${name}\n  ${String(error.stack || error).replace(/\n/g, '\n  ')}`);
      this.failed += 1;
    }
  }

  // Prints the count and exits: 1 if a check failed or none ran (a suite
  // that ran nothing has shown nothing).
  finish() {
    console.log(`${this.passed} passed, ${this.failed} failed`);
    process.exit(this.failed || !this.passed ? 1 : 0);
  }
}

// Runs a suite's `main`; what it throws outside a check ends the suite with 1.
function runMain(main) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

// Runs `tests` ({name: async (browser, server)}) in one Chromium on one
// server of `webDir`, each page closed after its test; prints a line for
// each and the count, and exits 1 if any failed or none ran. `only` (by
// default an argument after WEB_DIR) runs only the tests whose names
// contain it.
async function runTests(tests, webDir, puppeteer, only = process.argv[3]) {
  const server = await serve(webDir);
  const browser = await launchChromium(puppeteer);
  const tally = new Tally();
  try {
    for (const [name, test] of Object.entries(tests)) {
      if (only && !name.includes(only)) continue;
      await tally.check(name, () => test(browser, server));
      for (const page of (await browser.pages()).slice(1)) await page.close({runBeforeUnload: false});
    }
  } finally {
    await browser.close();
    await server.close();
  }
  tally.finish();
}

module.exports = {lowContrast, Tally, runMain, runTests, runNative, kSkip, kPrompts, kRepository, skipUnless, findProgram, requirePage, serve, launchChromium, launchFirefox, PageSession,
                  asShown};
