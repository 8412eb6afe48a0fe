// The page offline. The offline module against a fake browser: where it
// registers the service worker, when it looks for and tells the page of a
// newer build, and what its reload does. The service worker as the build
// writes it (cmake/page_build.mjs): what it keeps, and what names its cache.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {test} from 'node:test';
import vm from 'node:vm';
import {fileURLToPath} from 'node:url';
import {serviceWorker} from '../../cmake/page_build.mjs';
import {startOffline} from '../../web/offline/offline.js';

class FakeTarget {
  constructor() {
    this.listeners = {};
  }
  addEventListener(type, listener, options) {
    (this.listeners[type] ||= []).push({listener, once: options && options.once});
  }
  dispatch(type) {
    const listeners = this.listeners[type] || [];
    this.listeners[type] = listeners.filter((entry) => !entry.once);
    for (const {listener} of listeners) listener();
  }
}

class FakeWorker extends FakeTarget {
  constructor(state) {
    super();
    this.state = state;
    this.messages = [];
  }
  postMessage(message) {
    this.messages.push(message);
  }
  become(state) {
    this.state = state;
    this.dispatch('statechange');
  }
}

// A browser whose service worker container holds `registration` and has
// `controller` (the worker of an older build) or none.
function fakeBrowser({protocol = 'https:', manifest = true, serviceWorker = true, controller = null,
                      registration = {}, refuse = false, offline = false} = {}) {
  const registered = [];
  const reloads = [];
  const container = Object.assign(new FakeTarget(), {
    controller,
    register(script) {
      registered.push(script);
      return refuse ? Promise.reject(new Error('refused')) : Promise.resolve(fullRegistration);
    },
  });
  const updates = [];
  const fullRegistration = Object.assign(new FakeTarget(), {
    waiting: null, installing: null,
    update() {
      updates.push(true);
      return offline ? Promise.reject(new TypeError('offline')) : Promise.resolve(fullRegistration);
    },
  }, registration);
  const document = Object.assign(new FakeTarget(), {
    visibilityState: 'visible',
    querySelector: (selector) => (manifest && selector.includes('manifest') ? {} : null),
  });
  return {
    updates,
    document,
    registered,
    reloads,
    container,
    registration: fullRegistration,
    environment: {
      navigator: serviceWorker ? {serviceWorker: container} : {},
      location: {protocol, reload: () => reloads.push(true)},
      document,
    },
  };
}

test('nothing is registered where the page can have no service worker', async () => {
  const cases = {
    'no service workers in the browser': {serviceWorker: false},
    'opened from disk': {protocol: 'file:'},
    'no manifest (the single file)': {manifest: false},
  };
  for (const [name, options] of Object.entries(cases)) {
    const browser = fakeBrowser(options);
    assert.equal(await startOffline({environment: browser.environment}), null, name);
    assert.deepEqual(browser.registered, [], name);
  }
});

test('the worker beside the page is registered, over http and https', async () => {
  for (const protocol of ['http:', 'https:']) {
    const browser = fakeBrowser({protocol});
    assert.equal(await startOffline({environment: browser.environment}), browser.registration);
    assert.deepEqual(browser.registered, ['sw.js']);
  }
});

test('a refused registration leaves the page as it is', async () => {
  const browser = fakeBrowser({refuse: true});
  assert.equal(await startOffline({environment: browser.environment}), null);
});

test('a first visit is told of no update', async () => {
  const installing = new FakeWorker('installing');
  const browser = fakeBrowser({registration: {installing}});
  let told = 0;
  await startOffline({environment: browser.environment, onUpdateReady: () => ++told});
  installing.become('installed');
  installing.become('activated');
  assert.equal(told, 0);
});

test('a newer build is told once it is installed, waiting or found later, and only once', async () => {
  const cases = {
    'waiting already': (browser) => {
      browser.registration.waiting = new FakeWorker('installed');
    },
    'installing at the start': (browser) => {
      browser.registration.installing = new FakeWorker('installing');
      return () => browser.registration.installing.become('installed');
    },
    'found while the page runs': (browser) => () => {
      const worker = new FakeWorker('installing');
      browser.registration.installing = worker;
      browser.registration.dispatch('updatefound');
      worker.become('installed');
    },
  };
  for (const [name, arrange] of Object.entries(cases)) {
    const browser = fakeBrowser({controller: new FakeWorker('activated')});
    const later = arrange(browser);
    let told = 0;
    await startOffline({environment: browser.environment, onUpdateReady: () => ++told});
    if (later) {
      assert.equal(told, 0, `${name}: not before it is installed`);
      later();
    }
    assert.equal(told, 1, name);
    const another = new FakeWorker('installing');
    browser.registration.installing = another;
    browser.registration.dispatch('updatefound');
    another.become('installed');
    assert.equal(told, 1, `${name}: told once`);
  }
});

test('the reload lets the waiting build take over, and reloads once it controls the page', async () => {
  const waiting = new FakeWorker('installed');
  const browser = fakeBrowser({controller: new FakeWorker('activated'), registration: {waiting}});
  let reload;
  await startOffline({environment: browser.environment, onUpdateReady: (given) => (reload = given)});
  reload();
  assert.deepEqual(waiting.messages, [{type: 'take-over'}]);
  assert.equal(browser.reloads.length, 0, 'not before the new build controls the page');
  browser.container.dispatch('controllerchange');
  assert.equal(browser.reloads.length, 1);
});

test('the reload reloads at once where another tab has let the new build take over', async () => {
  const browser = fakeBrowser({controller: new FakeWorker('activated'),
                               registration: {waiting: new FakeWorker('installed')}});
  let reload;
  await startOffline({environment: browser.environment, onUpdateReady: (given) => (reload = given)});
  browser.registration.waiting = null;
  reload();
  assert.equal(browser.reloads.length, 1);
});

test('a newer build whose install fails is never told', async () => {
  const browser = fakeBrowser({controller: new FakeWorker('activated')});
  let told = 0;
  await startOffline({environment: browser.environment, onUpdateReady: () => ++told});
  const worker = new FakeWorker('installing');
  browser.registration.installing = worker;
  browser.registration.dispatch('updatefound');
  worker.become('redundant');
  assert.equal(told, 0);
});

test('the page looks for a newer build each time it comes back into view, offline too', async () => {
  for (const offline of [false, true]) {
    const browser = fakeBrowser({controller: new FakeWorker('activated'), offline});
    await startOffline({environment: browser.environment});
    assert.equal(browser.updates.length, 0, 'the browser looks as the page loads');
    for (const [state, looks] of [['hidden', 0], ['visible', 1], ['hidden', 1], ['visible', 2]]) {
      browser.document.visibilityState = state;
      browser.document.dispatch('visibilitychange');
      assert.equal(browser.updates.length, looks, `${state}, offline ${offline}`);
    }
    await new Promise((resolve) => setImmediate(resolve));  // a failed look rejects nothing
  }
});

// A page's folder of `files` ({name: text}) in a scratch folder, removed
// after `use(folder)`.
function withFolder(files, use) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-worker-'));
  try {
    for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), text);
    return use(folder);
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

const kTemplate = fs.readFileSync(new URL('../../web/sw.js.in', import.meta.url), 'utf8');
const built = (worker) => JSON.parse(/const kBuild = (\{[^]*?\n\});/.exec(worker)[1]);
const kPage = {
  'index.html': '<!DOCTYPE html>', 'page.css': 'p {}', 'start.js': 'import "./page-A1.js";',
  'start.js.map': '{}', 'page-A1.js': 'let a;', 'page-A1.js.map': '{}', 'trivelandoram.wasm': '\0asm',
  'icon-192.png': 'png', 'sw.js': 'the worker of an earlier build',
};

test('the worker keeps every file of the page but the source maps and itself, each with its hash', () => {
  withFolder(kPage, (folder) => {
    const {files} = built(serviceWorker(kTemplate, folder, Object.keys(kPage)));
    const sha256 = (text) => createHash('sha256').update(text).digest('hex');
    const kept = Object.keys(kPage).filter((name) => !name.endsWith('.map') && name !== 'sw.js').sort();
    assert.deepEqual(files, kept.map((name) => ({name, sha256: sha256(kPage[name])})));
    // Only what the page's list names: a file the folder holds besides is none of the build's.
    fs.writeFileSync(path.join(folder, 'stale.js'), 'left over');
    assert.deepEqual(built(serviceWorker(kTemplate, folder, Object.keys(kPage))).files, files);
  });
});

test('the cache is named by every kept file and by the worker\'s own code, and by nothing else', () => {
  withFolder(kPage, (folder) => {
    const names = Object.keys(kPage);
    const version = (template = kTemplate) => built(serviceWorker(template, folder, names)).version;
    const first = version();
    assert.match(first, /^[0-9a-f]{16}$/);
    assert.equal(version(), first, 'an unchanged build, the same name');
    assert.equal(serviceWorker(kTemplate, folder, names), serviceWorker(kTemplate, folder, [...names].reverse()));
    const CASES = [
      ['the worker\'s code alone', () => {}, kTemplate.replace("'use strict';", "'use strict';\n// changed")],
      ['a kept file', () => fs.appendFileSync(path.join(folder, 'page.css'), ' '), kTemplate],
    ];
    for (const [what, change, template] of CASES) {
      change();
      assert.notEqual(version(template), first, what);
    }
    fs.writeFileSync(path.join(folder, 'page.css'), kPage['page.css']);
    fs.appendFileSync(path.join(folder, 'start.js.map'), ' ');
    assert.equal(version(), first, 'a source map, which it does not keep');
  });
});

test('a listed file that is missing, or a name no string can hold, is refused', () => {
  withFolder(kPage, (folder) => {
    assert.throws(() => serviceWorker(kTemplate, folder, [...Object.keys(kPage), 'gone.js']), /gone\.js.*not there/);
    fs.writeFileSync(path.join(folder, 'a"b.js'), '');
    assert.throws(() => serviceWorker(kTemplate, folder, [...Object.keys(kPage), 'a"b.js']), /cannot hold/);
  });
});

test('the build lists the page\'s files, removes whatever else its folder holds, and the worker keeps the list',
     {skip: !fs.existsSync(new URL('../../node_modules/esbuild', import.meta.url)) && 'no esbuild (npm ci)'}, () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-page-build-'));
  try {
    const source = path.join(scratch, 'web');
    const folder = path.join(scratch, 'page');
    fs.mkdirSync(source);
    fs.mkdirSync(folder);
    const files = {
      'index.html': '<!DOCTYPE html><meta http-equiv="Content-Security-Policy" ' +
                    'content="script-src \'self\'; style-src \'self\' \'unsafe-inline\'">' +
                    '<link rel="stylesheet" href="page.css"><link rel="stylesheet" href="print.css" media="print">' +
                    '<script type="module" src="start.js"></script>',
      'start.js': "import { shared } from './shared.js';\nshared();\nimport('./later.js');\n",
      'later.js': "import { shared } from './shared.js';\nexport const later = shared();\n",
      'shared.js': 'export function shared() {\n  return 1;\n}\n',
      'page.css': 'p { color: green; }\n',
      'print.css': 'p { color: black; }\n',
    };
    for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(source, name), text);
    fs.writeFileSync(path.join(folder, 'stale.js'), 'left over by an earlier build');
    fs.writeFileSync(path.join(folder, 'program.wasm'), 'built by another step');
    const list = path.join(scratch, 'page_files.txt');
    const made = spawnSync(process.execPath, [
      fileURLToPath(new URL('../../cmake/page_build.mjs', import.meta.url)), '--folder', folder, '--list', list,
      '--single', path.join(scratch, 'single.html'), '--entry', path.join(source, 'start.js'),
      '--template', fileURLToPath(new URL('../../web/sw.js.in', import.meta.url)),
      '--copy', path.join(source, 'index.html'), '--copy', path.join(source, 'page.css'),
      '--copy', path.join(source, 'print.css'), '--built', 'program.wasm',
    ], {encoding: 'utf8'});
    assert.equal(made.status, 0, made.stderr);
    const names = fs.readFileSync(list, 'utf8').split('\n').filter(Boolean);
    assert.deepEqual(fs.readdirSync(folder).sort(), names, 'the folder holds the list and nothing else');
    const modules = names.filter((name) => name.endsWith('.js') && name !== 'sw.js');
    assert.equal(modules.length, 3, `start.js, the shared chunk, the later one: ${modules}`);
    assert.ok(modules.every((name) => names.includes(`${name}.map`)), 'each module with its source map');
    assert.ok(names.includes('program.wasm') && names.includes('sw.js') && !names.includes('stale.js'));
    // The screen's style sheet goes inside index.html, and so out of the
    // folder; the one for print stays a file, fetched only to print.
    const index = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
    assert.match(index, /<style>\/\* page\.css \*\/\np \{ color: green; \}\n<\/style><link rel="stylesheet" href="print\.css" media="print">/);
    assert.ok(!names.includes('page.css') && names.includes('print.css'), `${names}`);
    const worker = fs.readFileSync(path.join(folder, 'sw.js'), 'utf8');
    assert.deepEqual(built(worker).files.map((file) => file.name),
                     names.filter((name) => !name.endsWith('.map') && name !== 'sw.js'));
    const chunk = modules.find((name) => name.startsWith('chunk-'));
    assert.match(index, new RegExp(`<script type="module" src="start.js"></script>\\n<link rel="modulepreload" href="${chunk}">`));
    assert.doesNotMatch(fs.readFileSync(path.join(scratch, 'single.html'), 'utf8'), /\bsrc=|import\(/);
  } finally {
    fs.rmSync(scratch, {recursive: true, force: true});
  }
});

// The worker as the build writes it, run in a stand-in for its global scope:
// `windows` the clients it finds ({visibilityState}), a newer build waiting.
// Gives what it answers a navigation with, and the messages to the waiting build.
async function navigateWith(worker, windows) {
  const listeners = {};
  const waiting = {messages: [], postMessage(message) {
    this.messages.push(message);
  }};
  const kept = new Response('the page of this build');
  const scope = {
    registration: {scope: 'https://example.org/page/', waiting},
    clients: {matchAll: async () => windows},
    caches: {open: async () => ({match: async () => kept})},
    addEventListener: (type, listener) => (listeners[type] = listener),
    skipWaiting() {},
  };
  scope.self = scope;
  vm.runInNewContext(worker, {...scope, URL, Request, Response, crypto, fetch: () => Promise.reject(new Error('offline'))});
  let answered;
  listeners.fetch({request: {method: 'GET', mode: 'navigate', url: 'https://example.org/page/'},
                   respondWith: (promise) => (answered = promise)});
  const response = await answered;
  return {refresh: response.headers.get('Refresh'), body: await response.text(), told: waiting.messages};
}

test('a navigation hands over to the newer build only where no other window of the old build may be mid-run', async () => {
  const worker = withFolder(kPage, (folder) => serviceWorker(kTemplate, folder, Object.keys(kPage)));
  {
    const visible = {visibilityState: 'visible'};
    const hidden = {visibilityState: 'hidden'};
    // [the windows of the old build, the window that navigates among them; whether the newer build takes over]
    const CASES = [
      [[visible], true],  // the one window reloads
      [[visible, visible], false],  // two windows: the other may be in a run
      [[visible, visible, visible], false],
      [[hidden], false],
    ];
    for (const [windows, handsOver] of CASES) {
      const {refresh, body, told} = await navigateWith(worker, windows);
      const over = refresh === '0' && told.some((message) => message.type === 'take-over');
      assert.equal(over, handsOver, `${windows.length} windows, ${windows.map((w) => w.visibilityState).join(' ')}`);
      if (!handsOver) assert.equal(body, 'the page of this build');
    }
  }
});

test('a style sheet that would fetch or end its element is refused a place inside index.html', async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-styles-'));
  try {
    const {withStylesInside} = await import('../../cmake/page_build.mjs');
    const html = '<link rel="stylesheet" href="a.css"><link rel="stylesheet" href="other.css">';
    const sheet = (text) => {
      fs.writeFileSync(path.join(scratch, 'a.css'), text);
      return [path.join(scratch, 'a.css')];
    };
    // Only the sheets given by name go inside; other links stay.
    assert.deepEqual(withStylesInside(html, sheet('b {}\n')),
                     {html: '<style>/* a.css */\nb {}\n</style><link rel="stylesheet" href="other.css">', inlined: ['a.css']});
    const REFUSED = [['@font-face { src: url(f.woff2); }', /fetches/], ['@import "x.css";', /fetches/],
                     ['b::after { content: "</style>"; }', /<\/style/]];
    for (const [text, message] of REFUSED) assert.throws(() => withStylesInside(html, sheet(text)), message, text);
    // Nor where the page's policy would refuse a style element.
    const strict = `<meta http-equiv="Content-Security-Policy" content="default-src 'self'">${html}`;
    assert.throws(() => withStylesInside(strict, sheet('b {}')), /allows no style inside it/);
  } finally {
    fs.rmSync(scratch, {recursive: true, force: true});
  }
});
