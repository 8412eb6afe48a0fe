// What index.html holds that other files also say: the English texts for
// the first paint (they must be texts.js's, or a visitor would see them
// change as the page starts), and the list of the page's modules.

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { kTexts, plainParagraphs } from '../../web/texts.js';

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

test('index.html preloads every module of web/, and only those', async () => {
  const {readdirSync} = await import('node:fs');
  const modules = readdirSync(new URL('../../web/', import.meta.url)).filter((file) => file.endsWith('.js')).sort();
  const preloaded = [...html.matchAll(/<link rel="modulepreload"[^>]* href="([^"]+)">/g)].map(([, href]) => href).sort();
  assert.deepEqual(preloaded, modules, 'a module added to web/ needs its <link rel="modulepreload"> in index.html');
});
