#!/usr/bin/env node
// The page audited as a good web engineer would: Lighthouse (desktop and
// mobile) for accessibility, best practices and SEO, each 100, and axe-core
// without a violation at load, mid-dialogue and after a run, in both colour
// schemes. The page is served as `python3 -m http.server` serves it (no
// compression, no special headers). Lighthouse's performance scores are
// printed beside their targets (98 desktop, 95 mobile, in every run), not
// checked: they are timings, which bench/web_bench.js reports.
//
// Usage: audit_test.js WEB_DIR [--runs N]: Lighthouse N times on each form
// factor (1 by default; the performance targets hold for each of 3). Exits
// 77 (skipped) where the web build, puppeteer-core, lighthouse, axe-core or
// chromium is missing.
'use strict';

const assert = require('assert');
const {spawn} = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const h = require('./harness');

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const kRuns = runsAt >= 0 ? Number(args.splice(runsAt, 2)[1]) : 1;
const webDir = path.resolve(args[0] || '');
const puppeteer = h.requirePage(webDir);
const modules = path.join(h.kRepository, 'node_modules');
h.skipUnless(fs.existsSync(path.join(modules, 'lighthouse')) && fs.existsSync(path.join(modules, 'axe-core')),
             'no lighthouse or axe-core in node_modules (npm ci)');

const {menu: MENU, text: TEXT, name: NAME, closing: CLOSING} = h.kPrompts;
const kCategories = ['accessibility', 'best-practices', 'seo'];
const kPerformanceTargets = {desktop: 98, mobile: 95};

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// python3 -m http.server on the page's folder, until it answers.
async function pythonServer() {
  const port = await freePort();
  const child = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '-d', webDir],
                      {stdio: 'ignore'});
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      await fetch(url);
      return {url, close: () => child.kill()};
    } catch (error) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  child.kill();
  throw new Error('python3 -m http.server did not answer');
}

async function lighthouseOf(browser, url, formFactor) {
  const {default: lighthouse} = await import('lighthouse');
  const config = formFactor === 'desktop' ? (await import('lighthouse/core/config/desktop-config.js')).default
    : undefined;
  const page = await browser.newPage();
  try {
    const result = await lighthouse(url, {output: 'json', logLevel: 'error',
                                          onlyCategories: ['performance', ...kCategories]}, config, page);
    const {categories, audits} = result.lhr;
    const failing = (category) => categories[category].auditRefs
      .filter((ref) => ref.weight > 0 && audits[ref.id].score !== null && audits[ref.id].score < 1)
      .map((ref) => `${ref.id}: ${audits[ref.id].title}`);
    const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index',
                     'cumulative-layout-shift'].map((id) => `${id} ${audits[id].displayValue}`).join(', ');
    return {metrics, scores: Object.fromEntries(Object.entries(categories).map(([id, c]) => [id, Math.round(c.score * 100)])),
            failing: Object.fromEntries(kCategories.map((category) => [category, failing(category)]))};
  } finally {
    await page.close({runBeforeUnload: false});
  }
}

const axeSource = fs.readFileSync(path.join(modules, 'axe-core', 'axe.min.js'), 'utf8');

// axe-core's violations on the page as it is now (run through the DevTools
// protocol, which the page's policy does not govern).
async function axeViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {resultTypes: ['violations']});
    return result.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  });
}

async function main() {
  const server = await pythonServer();
  const browser = await h.launchChromium(puppeteer);
  const tally = new h.Tally();
  try {
    for (const formFactor of ['desktop', 'mobile']) {
      await tally.check(`Lighthouse, ${formFactor}: accessibility, best practices and SEO 100`, async () => {
        for (let run = 1; run <= kRuns; ++run) {
          const {scores, failing, metrics} = await lighthouseOf(browser, server.url, formFactor);
          console.log(`# Lighthouse ${formFactor}, run ${run} of ${kRuns}: ${JSON.stringify(scores)} (performance ` +
                      `target ${kPerformanceTargets[formFactor]}); ${metrics}`);
          for (const category of kCategories) {
            assert.deepStrictEqual(failing[category], [], `${category} ${scores[category]}`);
            assert.strictEqual(scores[category], 100, category);
          }
        }
      });
    }
    for (const scheme of ['light', 'dark']) {
      await tally.check(`axe-core, ${scheme}: no violation at load, mid-dialogue and after a run`, async () => {
        const session = await h.PageSession.open(browser, server.url, {scheme});
        await session.waitFor(MENU);
        assert.deepStrictEqual(await axeViolations(session.page), [], 'at load');
        await session.type('1\r');
        await session.waitFor(TEXT);
        await session.type('ab');
        assert.deepStrictEqual(await axeViolations(session.page), [], 'mid-dialogue');
        await session.type('\r');
        await session.waitFor(NAME);
        await session.type('r.txt\r');
        await session.waitFor(CLOSING);
        await session.type('\r');
        await session.ended();
        await session.page.waitForSelector('#report-text:not([hidden])');
        assert.deepStrictEqual(await axeViolations(session.page), [], 'after a run');
        await session.page.click('#reader');
        assert.deepStrictEqual(await axeViolations(session.page), [], 'in screen-reader mode');
        await session.page.close({runBeforeUnload: false});
      });
    }
  } finally {
    await browser.close();
    server.close();
  }
  tally.finish();
}

h.runMain(main);
