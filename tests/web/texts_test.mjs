// What index.html holds that other files also say: the English texts for
// the first paint (they must be texts.js's, or a visitor would see them
// change as the page starts), and the page's scripts.

import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { test } from 'node:test';
import { importsOf, pageModules } from './modules.mjs';

import { kTexts, plainParagraphs } from '../../web/page/texts.js';

const html = readFileSync(new URL('../../web/index.html', import.meta.url), 'utf8');
const plain = (markup) => markup.replace(/<[^>]*>/g, '').replace(/\s+/g, ' ').trim();

test('every data-text element of index.html holds texts.js\'s English', () => {
  const found = [...html.matchAll(/<(\w+)[^>]*\sdata-text="(\w+)"[^>]*>([^]*?)<\/\1>/g)];
  assert.ok(found.length >= 8, `${found.length} texts found`);
  for (const [, , key, markup] of found) assert.equal(plain(markup), kTexts.en[key], key);
});

test('the title, description and explanation of index.html are texts.js\'s English', () => {
  assert.equal(html.match(/<title>([^<]*)<\/title>/)[1], kTexts.en.title);
  assert.equal(html.match(/<meta name="description" content="([^"]*)">/)[1], kTexts.en.description);
  const about = html.match(/<div id="about">([^]*?)<\/div>/)[1];
  const paragraphs = [...about.matchAll(/<p>([^]*?)<\/p>/g)].map(([, markup]) => plain(markup));
  assert.deepEqual(paragraphs, plainParagraphs(kTexts.en.about));
  assert.match(html, /<html lang="en">/);
});

test('index.html names the program\'s glue and the start module, and lists no module by hand', () => {
  const scripts = [...html.matchAll(/<script\b([^>]*)><\/script>/g)].map(([, attributes]) => attributes.trim());
  assert.deepEqual(scripts, ['defer src="trivelandoram.js"', 'type="module" src="start.js"']);
  assert.doesNotMatch(html, /<link rel="modulepreload"/, 'the build adds the preloads, from what esbuild bundles');
});

test('every module of web/ is reached from the start module, and so is in the page', () => {
  const reached = new Set();
  const visit = (module) => {
    if (reached.has(module)) return;
    reached.add(module);
    for (const imported of importsOf(module)) visit(imported);
  };
  visit('start.js');
  assert.deepEqual([...reached].sort(), pageModules());
});
