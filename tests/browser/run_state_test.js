#!/usr/bin/env node
// A run's state on the page, in headless Chromium: an ended run stays ended
// whatever the same piece of input held after its signal; navigating within
// the page never costs the visitor's run; and a run's share link plays the
// same run again, its report byte for byte the original's.
//
// Usage: run_state_test.js WEB_DIR. Exits 77 (skipped) where the web build,
// puppeteer-core or chromium is missing.
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const h = require('./harness');

const webDir = path.resolve(process.argv[2] || '');
const puppeteer = h.requirePage(webDir);

const {menu: MENU, text: TEXT, name: NAME, pause: PAUSE, closing: CLOSING} = h.kPrompts;
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const probe = (page, expression) => page.evaluate(expression);

// Whether leaving the page now would ask first (the beforeunload prompt).
const leavingAsks = (page) => page.evaluate(() => {
  const event = new Event('beforeunload', {cancelable: true});
  window.dispatchEvent(event);
  return event.defaultPrevented;
});

// Every answer typed once its prompt is shown: [prompt, keys], keys as
// PageSession.type() takes them, or a function of the session.
async function answer(session, pairs) {
  for (const [prompt, keys] of pairs) {
    await session.waitFor(prompt);
    if (typeof keys === 'function') {
      await keys(session);
    } else {
      await session.type(keys);
    }
  }
}

// The link Share gives, from what the page says of it (copied or not).
async function shareLink(page) {
  await page.waitForFunction(() => !document.getElementById('share').disabled);
  await page.$eval('#cascade-message', (p) => (p.textContent = ''));
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('cascade-message').textContent.includes('http'));
  const said = await page.$eval('#cascade-message', (p) => p.textContent);
  return said.slice(said.indexOf('http')).replace(/\u2069$/, '');  // the link isolated in the sentence
}

async function withDownloads(use) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'trivelandoram-run-state-'));
  try {
    return await use(folder);
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

const TESTS = {
  async 'a line and a signal in one paste: the run ends at the signal, and stays ended'(browser, server) {
    const cases = [
      ['the menu, a line end then Ctrl-C', [], '3\n\x03', 130],
      ['the menu, a line end then Ctrl-\\', [], '3\n\x1c', 131],
      ['the text, Ctrl-D then Ctrl-C', [[MENU, '1\r']], 'abc\x04\x03', 130],
      ['the pause, Enter then Ctrl-C', [[MENU, '3\r'], [TEXT, 'abc\r'], [NAME, 'r.txt\r']], '\n\x03', 130],
    ];
    for (const [what, before, pasted, status] of cases) {
      const session = await h.PageSession.open(browser, server.url);
      const page = session.page;
      await answer(session, before);
      await session.waitFor(before.length === 0 ? MENU : before.length === 1 ? TEXT : PAUSE);
      await session.paste(pasted);
      assert.strictEqual(await session.ended(), status, what);
      await pause(400);  // time for a read's continuation to run on
      const transcript = await session.transcript();
      assert.ok(transcript.endsWith(status === 130 ? '^C' : '^\\'), `${what}: the terminal ends at the signal: ` +
                JSON.stringify(transcript.slice(-120)));
      assert.strictEqual(await probe(page, () => window.trivelandoramPage.state), 'ended', what);
      const said = await page.$eval('#status', (p) => p.textContent);
      assert.ok(said.startsWith('Interrupted'), `${what}: the status says ${said}`);
      // Nothing is lost by leaving an ended run (a report left open is no closed one).
      assert.strictEqual(await leavingAsks(page), false, `${what}: leaving asks nothing`);
      await page.close({runBeforeUnload: false});
    }
  },

  async 'the page\'s own anchors, Back and Forward never replay a link over the visitor\'s run'(browser, server) {
    // The page opened from a share link, its run played to the end.
    const session = await h.PageSession.open(browser, `${server.url}#mode=1&text=abc&name=r.txt`);
    const page = session.page;
    let dialogs = 0;
    page.on('dialog', (dialog) => {
      dialogs += 1;
      dialog.dismiss();
    });
    assert.strictEqual(await session.ended(), 0);
    await page.waitForSelector('#report-notice:not([hidden])');
    const before = await session.transcript();
    // The notice's "show it" goes to the report panel: an anchor, no link.
    await page.click('#report-notice a[href="#report"]');
    await page.waitForFunction(() => document.location.hash === '#report');
    await pause(300);
    await page.goBack();
    await pause(300);
    await page.goForward();
    await pause(300);
    assert.strictEqual(await probe(page, () => window.trivelandoramPage.runs), 1, 'no run started');
    assert.strictEqual(await session.transcript(), before, 'the run on the screen as it was');
    assert.strictEqual(dialogs, 0, 'nothing asked');
    assert.ok(await leavingAsks(page), 'its report is still offered, not downloaded');
  },

  async 'a share link opened mid-run asks first, in the page\'s language; Back after it plays nothing'(browser, server) {
    const session = await h.PageSession.open(browser, server.url);
    const page = session.page;
    const asked = [];
    let accept = false;
    page.on('dialog', (dialog) => {
      asked.push(dialog.message());
      if (accept) dialog.accept(); else dialog.dismiss();
    });
    await answer(session, [[MENU, '3\r'], [TEXT, 'abc\r']]);
    await session.waitFor(NAME);
    // Declined: the run goes on where it was.
    await page.evaluate(() => {
      document.location.hash = 'mode=1&text=xyz&name=x.txt';
    });
    await pause(300);
    assert.strictEqual(asked.length, 1);
    assert.ok(asked[0].includes('run on the page'), asked[0]);
    assert.strictEqual(await probe(page, () => window.trivelandoramPage.runs), 1);
    // A link refused: said so, nothing asked, the run left as it was.
    await page.evaluate(() => {
      document.location.hash = 'name=only.txt';
    });
    await page.waitForFunction(() => document.getElementById('link-message').textContent !== '');
    assert.strictEqual(await page.$eval('#link-message', (p) => p.textContent),
                       'The link’s mode is not 1, 2 or 3: it is not played, and the run on the page goes on.');
    assert.strictEqual(asked.length, 1);
    assert.strictEqual(await probe(page, () => window.trivelandoramPage.runs), 1);
    await session.type('r.txt\r');
    await session.waitFor(PAUSE);
    // In Hungarian, agreed: the link's run plays.
    await page.click('#language');
    accept = true;
    await page.evaluate(() => {
      document.location.hash = 'mode=1&text=xyz&name=y.txt';
    });
    await page.waitForFunction(() => window.trivelandoramPage.runs === 2);
    assert.strictEqual(asked.length, 2);
    assert.ok(asked[1].includes('futás'), asked[1]);
    assert.strictEqual(await session.ended(), 0);
    // Back to the link declined, and to the page's first entry: nothing plays,
    // nothing is asked.
    await page.goBack();
    await pause(300);
    await page.goBack();
    await pause(300);
    assert.strictEqual(await probe(page, () => window.trivelandoramPage.runs), 2);
    assert.strictEqual(asked.length, 2);
    await page.click('#language');
  },

  async 'a run\'s share link plays the same run: its report byte for byte the original\'s'(browser, server) {
    const arrowLeft = async (session) => {
      await session.type('ab');
      await session.page.keyboard.press('ArrowLeft');
      await session.type('c\r');
    };
    const tab = async (session) => {
      await session.type('ab');
      await session.page.keyboard.press('Tab');
      await session.type('cd\r');
    };
    const pasted = async (session) => {
      await session.paste('zy'.repeat(225));
      await session.type('\r');
    };
    const cases = [
      ['an arrow key', arrowLeft, 'r.txt', 'ab'],
      ['a Tab', tab, 'r.txt', 'ab'],
      ['a Backspace', 'abx\x7fc\r', 'r.txt', 'abc'],
      ['450 pasted letters', pasted, 'r.txt', 'zy'.repeat(100)],
      ['a name with spaces and accents', 'a b\r', ' my report é ő.txt', 'a_b'],
    ];
    await withDownloads(async (downloads) => {
      for (const [what, text, name, letters] of cases) {
        const session = await h.PageSession.open(browser, server.url);
        await answer(session, [[MENU, '3\r'], [TEXT, text], [NAME, `${name}\r`], [PAUSE, '\r'], [CLOSING, '\r']]);
        assert.strictEqual(await session.ended(), 0, what);
        const original = await session.report(downloads);
        const link = await shareLink(session.page);
        const fragment = new URL(link).hash;
        const expected = `#mode=3&text=${encodeURIComponent(letters)}&name=${encodeURIComponent(name)}`;
        assert.strictEqual(fragment, expected, `${what}: the link holds the answers as the run took them`);
        const replayed = await h.PageSession.open(browser, link);
        assert.strictEqual(await replayed.ended(), 0, `${what}: the link plays`);
        const report = await replayed.report(downloads);
        assert.strictEqual(report.name, name, what);
        assert.ok(report.bytes.equals(original.bytes), `${what}: the report is the original's`);
        await session.page.close({runBeforeUnload: false});
        await replayed.page.close({runBeforeUnload: false});
      }
    });
  },

  async 'Share and "use the result" only for a run that reached its closing prompt'(browser, server) {
    const disabled = (page) => page.evaluate(() => ['share', 'use-result'].map((id) => document.getElementById(id).disabled));
    const session = await h.PageSession.open(browser, server.url);
    const page = session.page;
    await answer(session, [[MENU, '3\r'], [TEXT, 'abc\r'], [NAME, 'r.txt\r']]);
    await session.waitFor(PAUSE);
    await session.type('\x03');
    assert.strictEqual(await session.ended(), 130);
    await pause(400);  // the picture's work done
    assert.deepStrictEqual(await disabled(page), [true, true], 'after Ctrl-C at the pause');
    await page.click('#again');
    session.seen = 0;
    await answer(session, [[MENU, '1\r'], [TEXT, 'abc\r'], [NAME, 'r.txt\r']]);
    await session.waitFor(CLOSING);
    await page.waitForFunction(() => !document.getElementById('share').disabled);
    assert.deepStrictEqual(await disabled(page), [false, false], 'at the closing prompt');
    await session.type('\x03');
    assert.strictEqual(await session.ended(), 130);
    assert.deepStrictEqual(await disabled(page), [false, false], 'Ctrl-C at the closing prompt: the run was whole');
  },
};

h.runMain(() => h.runTests(TESTS, webDir, puppeteer));
