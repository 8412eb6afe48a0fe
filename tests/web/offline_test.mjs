// The offline module against a fake browser: where it registers the service
// worker, when it tells the page of a newer build, and what its reload does.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {startOffline} from '../../web/offline.js';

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
                      registration = {}, refuse = false} = {}) {
  const registered = [];
  const reloads = [];
  const container = Object.assign(new FakeTarget(), {
    controller,
    register(script) {
      registered.push(script);
      return refuse ? Promise.reject(new Error('refused')) : Promise.resolve(fullRegistration);
    },
  });
  const fullRegistration = Object.assign(new FakeTarget(), {waiting: null, installing: null}, registration);
  return {
    registered,
    reloads,
    container,
    registration: fullRegistration,
    environment: {
      navigator: serviceWorker ? {serviceWorker: container} : {},
      location: {protocol, reload: () => reloads.push(true)},
      document: {querySelector: (selector) => (manifest && selector.includes('manifest') ? {} : null)},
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
