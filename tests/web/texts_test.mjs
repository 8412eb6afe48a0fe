// What index.html holds that other files also say: the English texts for
// the first paint (they must be texts.js's, or a visitor would see them
// change as the page starts), and the page's scripts.

import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { test } from 'node:test';
import { importsOf, pageModules } from './modules.mjs';

import { chooseLanguage, kLanguages, kTables, kTexts, mergeTexts, plainParagraphs } from '../../web/page/texts.js';
import { showLanguageSwitch } from '../../web/page/language.js';
import { FakeElement, fakeDocument } from './fake_dom.mjs';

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

test('every words table has each of its keys in every language, and no key is defined by two tables', () => {
  const {missing, twice} = mergeTexts(kTables);
  assert.deepEqual(missing, []);
  assert.deepEqual(twice, []);
  for (const {code} of kLanguages) assert.deepEqual(Object.keys(kTexts[code]).sort(), Object.keys(kTexts.en).sort(), code);
});

test('a language added to the list as data is merged, chosen, and offered by the switch', () => {
  // A third language: one more entry in the list and in each table.
  const languages = [...kLanguages, {code: 'de', name: 'Deutsch'}];
  const tables = [{hu: {a: 'a-hu', b: 'b-hu'}, en: {a: 'a-en', b: 'b-en'}, de: {a: 'a-de', b: 'b-de'}},
                  {hu: {c: 'c-hu'}, en: {c: 'c-en'}, de: {c: 'c-de'}}];
  const merged = mergeTexts(tables, languages);
  assert.deepEqual(merged, {texts: {hu: {a: 'a-hu', b: 'b-hu', c: 'c-hu'}, en: {a: 'a-en', b: 'b-en', c: 'c-en'},
                                    de: {a: 'a-de', b: 'b-de', c: 'c-de'}}, twice: [], missing: []});
  // What the merge tells of a table that lacks a key in one language, or
  // defines one that another table has.
  const wrong = mergeTexts([...tables, {hu: {a: 'x', d: 'd'}, en: {a: 'x', d: 'd'}, de: {a: 'x'}}], languages);
  assert.deepEqual([wrong.twice, wrong.missing], [['a'], ['de: d']]);
  const CHOSEN = [[null, ['de-AT', 'en'], 'de'], ['de', ['hu'], 'de'], [null, ['fr'], 'en'], ['xx', ['hu'], 'hu']];
  for (const [stored, preferred, code] of CHOSEN) assert.equal(chooseLanguage(stored, preferred, languages), code);
  // The switch: every other language, each named as it calls itself.
  const container = new FakeElement('span');
  const shown = (current) => {
    showLanguageSwitch(fakeDocument, container, current, languages);
    return container.children.map((button) => [button.id ?? '', button.lang, button.textContent]);
  };
  assert.deepEqual(shown('de'), [['language', 'hu', 'Magyarul'], ['', 'en', 'English']]);
  assert.deepEqual(shown('hu'), [['language', 'en', 'English'], ['', 'de', 'Deutsch']]);
  // The page's two languages: one button, the other one.
  showLanguageSwitch(fakeDocument, container, 'en');
  assert.deepEqual(container.children.map((button) => [button.lang, button.textContent]), [['hu', 'Magyarul']]);
});
