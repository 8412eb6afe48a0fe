// The report's panel and its UTF-8 copy, on stand-in elements: what counts
// as downloaded (leaving then asks nothing), the copy's name and text, and
// their object URLs released with the run.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { leavingLosesWork } from '../../web/report/leave_guard.js';
import { Lifetime } from '../../web/base/lifetime.js';
import { ReportPanel, reportText } from '../../web/report/panel.js';
import { ReportUtf8, utf8Name } from '../../web/report/utf8.js';
import { kTexts } from '../../web/page/texts.js';

// An element as far as the panels use one: events, text, attributes.
class FakeElement extends EventTarget {
  constructor() {
    super();
    this.hidden = false;
    this.textContent = '';
    this.attributes = new Map();
  }

  set href(value) {
    this.attributes.set('href', value);
  }

  get href() {
    return this.attributes.get('href');
  }

  removeAttribute(name) {
    this.attributes.delete(name);
  }

  click() {
    this.dispatchEvent(new Event('click'));
  }
}

// URL.createObjectURL and revokeObjectURL noted, for `use` (which may be async).
async function withObjectUrls(use) {
  const urls = {made: [], revoked: []};
  const {createObjectURL, revokeObjectURL} = URL;
  URL.createObjectURL = (blob) => {
    urls.made.push(blob);
    return `blob:${urls.made.length}`;
  };
  URL.revokeObjectURL = (url) => urls.revoked.push(url);
  try {
    return await use(urls);
  } finally {
    Object.assign(URL, {createObjectURL, revokeObjectURL});
  }
}

function panelOf() {
  const elements = Object.fromEntries(['state', 'link', 'text', 'notice', 'noticeText', 'noticeLink']
    .map((name) => [name, new FakeElement()]));
  let changes = 0;
  const panel = new ReportPanel(elements, () => {
    changes += 1;
  });
  panel.render(kTexts.en);
  return {panel, elements, changes: () => changes};
}

const report = {name: 'r.txt', bytes: new Uint8Array([0x61, 0xe9, 0x0d, 0x0a]), complete: true};

test('a report downloaded by either link counts as downloaded: leaving then asks nothing', async () => {
  for (const clicked of [null, 'link', 'noticeLink']) {
    await withObjectUrls(() => {
      const {panel, elements, changes} = panelOf();
      const lifetime = new Lifetime();
      panel.offer(report, lifetime);
      assert.equal(elements.link.href, 'blob:1');
      assert.equal(elements.noticeLink.href, 'blob:1');
      assert.equal(elements.noticeLink.download, 'r.txt');
      const before = changes();
      if (clicked) elements[clicked].click();
      assert.equal(panel.unsaved, clicked === null, String(clicked));
      assert.equal(leavingLosesWork(null, panel.unsaved), clicked === null, String(clicked));
      if (clicked) assert.ok(changes() > before, `${clicked}: the leave-page prompt is told`);
    });
  }
});

test('a report not whole, or unreadable, is never unsaved work; a run\'s end revokes its link', async () => {
  await withObjectUrls((urls) => {
    const {panel} = panelOf();
    const lifetime = new Lifetime();
    panel.offer({...report, complete: false}, lifetime);
    assert.equal(panel.unsaved, false);
    panel.offer({...report, bytes: null}, lifetime);
    assert.equal(panel.unsaved, false);
    panel.offer(report, lifetime);
    assert.equal(panel.unsaved, true);
    lifetime.end();
    assert.deepEqual(urls.revoked, ['blob:1', 'blob:2']);
    assert.equal(panel.report, null, 'the panel emptied with the run');
    assert.equal(panel.unsaved, false);
  });
});

test('the UTF-8 copy\'s name: "-utf8" before the extension, a leading dot kept', () => {
  const cases = [
    ['r.txt', 'r-utf8.txt'],
    ['r', 'r-utf8'],
    ['.r', '.r-utf8'],
    ['.r.txt', '.r-utf8.txt'],
    ['a.b.c', 'a.b-utf8.c'],
    ['my report é.txt', 'my report é-utf8.txt'],
    ['r.', 'r-utf8.'],
  ];
  for (const [name, copy] of cases) assert.equal(utf8Name(name), copy, name);
});

test('the UTF-8 copy holds the report\'s text as the panel shows it, its URL released with the run', async () => {
  await withObjectUrls(async (urls) => {
    const link = new FakeElement();
    const copy = new ReportUtf8(link);
    copy.render(kTexts.en);
    assert.equal(link.hidden, true);
    const lifetime = new Lifetime();
    copy.offer('.r', report.bytes, lifetime);
    assert.equal(link.hidden, false);
    assert.equal(link.download, '.r-utf8');
    assert.equal(link.textContent, kTexts.en.reportUtf8('.r-utf8', 5));
    assert.equal(await urls.made[0].text(), reportText(report.bytes));
    assert.equal(reportText(report.bytes), 'aé\r\n', 'code page 1250');
    lifetime.end();
    assert.deepEqual(urls.revoked, ['blob:1']);
    assert.equal(link.hidden, true);
    assert.equal(link.href, undefined);
  });
});
