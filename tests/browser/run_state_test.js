#!/usr/bin/env node
// A run's state on the page, in headless Chromium: an ended run stays ended
// whatever the same piece of input held after its signal; navigating within
// the page never costs the visitor's run; a run's share link plays the
// same run again, its report byte for byte the original's; and a link's
// step is the run's it plays: taken where the link is opened in a tab
// already on the page, never by the run that goes on where a link is
// declined or refused, nor by a run typed after it, the last step where
// the link's is past the end, and the address written for a step holds the
// run's own answers.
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


// What the page shows of the step shown: the teaching section's words, the
// picture's chosen rows (their labels), the marked terminal line, the address.
const stepState = (page) => page.evaluate(() => ({
  shown: window.trivelandoramPage.teaching.state().shown,
  total: window.trivelandoramPage.teaching.state().total,
  words: document.getElementById('teaching-shown').textContent,
  chosen: Array.from(document.querySelectorAll('#cascade-tables tr.chosen th'), (th) => th.textContent),
  cells: document.querySelectorAll('#cascade-tables td.teach-cell').length,
  line: window.trivelandoramPage.teachingLine,
  hash: location.hash,
}));

// The picture's rows shown: per table, the labels of its rows displayed (null
// for a table held back).
const shownRows = (page) => page.evaluate(() => Array.from(document.querySelectorAll('#cascade-tables table'), (table) =>
  (getComputedStyle(table).display === 'none' ? null
    : Array.from(table.tBodies[0].rows).filter((tr) => getComputedStyle(tr).display !== 'none')
      .map((tr) => tr.cells[0].textContent))));

// A console step line's start: " " then the label, right-aligned in 3, ". lépés:".
const stepLine = (label) => new RegExp(`^ {1,3}${label}\\. lépés:`);

// The run on the page at its end, its picture and teaching section whole.
async function pictured(page, runs, total) {
  await page.waitForFunction((runs, total) => {
    const probe = window.trivelandoramPage;
    return probe.runs === runs && probe.state === 'ended' && probe.pictureComplete !== null &&
      probe.teaching.state().total === total && !document.getElementById('teaching-copy-pass').disabled;
  }, {timeout: 20000}, runs, total);
}

// Sets the page's fragment as a link opened in this tab does (hashchange).
const openHere = (page, fragment) => page.evaluate((hash) => {
  document.location.hash = hash;
}, fragment);

const TESTS = {
  async 'a link\'s step opened in a tab on the page is the run\'s it plays; one declined or refused moves nothing'(browser, server) {
    const session = await h.PageSession.open(browser, `${server.url}#mode=3&text=abc&name=r.txt`);
    const page = session.page;
    let accept = true;
    const asked = [];
    page.on('dialog', (dialog) => {
      asked.push(dialog.message());
      if (accept) dialog.accept(); else dialog.dismiss();
    });
    await pictured(page, 1, 6);
    assert.strictEqual((await stepState(page)).shown, 6, 'a link without a step: the run\'s end');
    // Opened here while the report is still to save: asked, agreed, played at its step.
    await openHere(page, 'mode=3&text=abc&name=s.txt&step=2');
    await pictured(page, 2, 6);
    await page.waitForFunction(() => window.trivelandoramPage.teachingLine !== null, {timeout: 5000});
    let now = await stepState(page);
    assert.strictEqual(asked.length, 1, 'the report unsaved: asked first');
    assert.strictEqual(now.shown, 2, 'the link\'s step, taken by the run it plays');
    assert.strictEqual(now.words, 'Step 2 of 6 shown: encoding, the console’s step 2.');
    assert.deepStrictEqual(now.chosen, ['2.']);
    assert.strictEqual(now.cells, 1);
    assert.match(now.line, stepLine(2));
    now.rows = await shownRows(page);
    assert.deepStrictEqual(now.rows, [['Read', '1.', '2.'], null], 'the rows after step 2 held back');
    const before = now;
    // Declined: the run on the page goes on at its own step.
    accept = false;
    await openHere(page, 'mode=3&text=abc&name=t.txt&step=5');
    await page.waitForFunction(() => document.location.hash.includes('t.txt'));
    await pause(600);
    assert.strictEqual(asked.length, 2, 'asked again');
    assert.strictEqual(await probe(page, () => window.trivelandoramPage.runs), 2, 'declined: no run started');
    now = {...await stepState(page), rows: await shownRows(page)};
    assert.deepStrictEqual({...now, hash: null}, {...before, hash: null}, 'declined: the picture where it was');
    // Refused: said so, nothing asked, nothing moved.
    await openHere(page, 'name=only.txt&step=1');
    await page.waitForFunction(() => document.getElementById('link-message').textContent !== '');
    await pause(600);
    assert.strictEqual(asked.length, 2, 'a refused link asks nothing');
    assert.strictEqual(await probe(page, () => window.trivelandoramPage.runs), 2);
    now = {...await stepState(page), rows: await shownRows(page)};
    assert.deepStrictEqual({...now, hash: null}, {...before, hash: null}, 'refused: the picture where it was');
    // The step moved after a declined link: the address is the run's own link again.
    await page.click('#teaching-next');
    await page.waitForFunction(() => document.location.hash.endsWith('&step=3'), {timeout: 3000});
    assert.strictEqual(await probe(page, () => location.hash), '#mode=3&text=abc&name=s.txt&step=3');
  },

  async 'a link refused or declined mid-run: the run goes on to its end, its picture following it'(browser, server) {
    const session = await h.PageSession.open(browser, server.url);
    const page = session.page;
    const asked = [];
    page.on('dialog', (dialog) => {
      asked.push(dialog.message());
      dialog.dismiss();
    });
    await session.answer([[MENU, '3\r'], [TEXT, 'abc\r']]);
    await session.waitFor(NAME);
    await openHere(page, 'name=only.txt&step=1');
    await page.waitForFunction(() => document.getElementById('link-message').textContent !== '');
    await session.type('r.txt\r');
    await session.waitFor(PAUSE);
    await openHere(page, 'mode=3&text=abc&name=s.txt&step=2');
    await page.waitForFunction(() => document.location.hash.includes('s.txt'));
    await pause(300);
    assert.strictEqual(asked.length, 1, 'the declined link asked; the refused one not');
    await session.type('\r');
    await session.answer([[CLOSING, '\r']]);
    await pictured(page, 1, 6);
    await pause(400);
    const now = await stepState(page);
    assert.deepStrictEqual([now.shown, now.words, now.line], [6, 'Step 6 of 6 shown: decoding, the console’s step 0.', null],
                           'the run\'s end, followed: no link\'s step');
    assert.deepStrictEqual(await shownRows(page), [['Read', '1.', '2.', '3.'], ['2.', '1.', '0.']], 'every row shown');
  },

  async 'after Run again the address written for a step holds the new run\'s answers'(browser, server) {
    // A link's run, then a run typed after Run again: its step's address holds its own answers.
    const session = await h.PageSession.open(browser, `${server.url}#mode=3&text=abc&name=r.txt&step=4`);
    const page = session.page;
    page.on('dialog', (dialog) => dialog.accept());
    await pictured(page, 1, 6);
    await page.click('#again');
    await page.waitForFunction(() => window.trivelandoramPage.runs === 2);
    const typedAddress = await probe(page, () => location.hash);
    session.seen = 0;
    await session.answer([[MENU, '1\r'], [TEXT, 'ab\r'], [NAME, 'x.txt\r'], [CLOSING, '\r']]);
    await pictured(page, 2, 2);
    let now = await stepState(page);
    assert.strictEqual(now.shown, 2, 'the typed run at its end, no link\'s step');
    await page.click('#teaching-previous');
    await page.waitForFunction(() => document.location.hash.includes('&step='), {timeout: 3000});
    now = await stepState(page);
    assert.strictEqual(now.hash, '#mode=1&text=ab&name=x.txt&step=1', 'the run\'s own answers and step');
    // That address plays that run at that step.
    const again = await h.PageSession.open(browser, `${server.url}${now.hash}`);
    await pictured(again.page, 1, 2);
    await again.page.waitForFunction(() => window.trivelandoramPage.teachingLine !== null, {timeout: 5000});
    const replayed = await stepState(again.page);
    assert.deepStrictEqual([replayed.shown, replayed.chosen], [1, ['1.']]);
    await again.page.close({runBeforeUnload: false});
    assert.strictEqual(typedAddress, '', 'the earlier link out of the address as the typed run starts');
  },

  async 'a step alone in the address, then a run typed: the picture follows the run to its end'(browser, server) {
    const alone = await h.PageSession.open(browser, `${server.url}#step=2`);
    await alone.answer([[MENU, '3\r'], [TEXT, 'abc\r'], [NAME, 'r.txt\r'], [PAUSE, '\r'], [CLOSING, '\r']]);
    await pictured(alone.page, 1, 6);
    const now = await stepState(alone.page);
    assert.strictEqual(now.shown, 6, 'no step taken from an address that plays no run');
    assert.deepStrictEqual(await shownRows(alone.page), [['Read', '1.', '2.', '3.'], ['2.', '1.', '0.']], 'every row shown');
    assert.strictEqual(now.hash, '', 'the step alone out of the address');
  },

  async 'a link\'s step past the end: the last step shown, its row and cell chosen, its line marked'(browser, server) {
    for (const step of [6, 7, 9999]) {
      const past = await h.PageSession.open(browser, `${server.url}#mode=3&text=abc&name=r.txt&step=${step}`);
      await pictured(past.page, 1, 6);
      await past.page.waitForFunction(() => window.trivelandoramPage.teachingLine !== null, {timeout: 5000});
      const now = await stepState(past.page);
      const where = `step=${step}`;
      assert.strictEqual(now.words, 'Step 6 of 6 shown: decoding, the console’s step 0.', where);
      assert.deepStrictEqual(now.chosen, ['0.'], `${where}: the last row chosen`);
      assert.strictEqual(now.cells, 1, `${where}: its cell chosen`);
      assert.match(now.line, stepLine(0), `${where}: its line marked`);
      await past.page.close({runBeforeUnload: false});
    }
  },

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
