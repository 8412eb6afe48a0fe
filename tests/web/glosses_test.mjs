// The prompts' glosses held to the program's C++: every rule a gloss states
// (the alphabet's size and letters, the two ways to type the space, the
// limit of letters, the report's name, what each menu answer runs) read
// from the program's own sources, its constants and the words its dialogue
// writes; each prompt the program's notices name has a gloss in every
// language, shown only while the run waits at it.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';

import { glossOf, kAccented, kAlphabetSize, kMaxNameChars, kMenuChoices, kNotLetters, kSpaces } from '../../web/page/glosses.js';
import { kLanguages, kTexts } from '../../web/page/texts.js';
import { kMaxLetters } from '../../web/run/protocol.js';
import { noticeNames } from './notice_names.mjs';

const source = (file) => fs.readFileSync(new URL(`../../${file}`, import.meta.url), 'utf8');
const constant = (file, name) => {
  const match = new RegExp(`constexpr [\\w:]+ ${name} = (\\d+);`).exec(source(file));
  assert.ok(match, `${file} defines ${name}`);
  return Number(match[1]);
};

// The program's rules, from its C++.
const program = (() => {
  const flow = source('run/run_flow.cc');
  const alphabet = /console\.line\(" (_[^ "]+) "\);/.exec(source('run/banner.cc'))[1];
  // codeOfByte's first rule: the bytes that give code 0.
  const space = /if \(byte == 0x([0-9A-F]{2}) \|\| byte == 0x([0-9A-F]{2})\) return code\(0\);/.exec(source('cipher/alphabet.h'));
  const menu = /output\.text\(" (1=[^"]+): "\);/.exec(flow)[1];
  return {
    size: constant('cipher/alphabet.h', 'kAlphabetSize'),
    alphabet: Array.from(alphabet),
    spaces: [space[1], space[2]].map((hex) => String.fromCharCode(parseInt(hex, 16))),
    most: constant('cipher/cascade.h', 'kMaxLetters'),
    name: constant('run/run_flow.h', 'kMaxNameChars'),
    // The text's prompt names the limit the program keeps, and the name is read up to its own.
    saysMost: /output\.text\(" A szöveg hossza max\. "\);\s*output\.number\(kMaxLetters\);/.test(flow),
    readsName: /input\.readLine\(kMaxNameChars\)/.test(flow),
    // Each answer of the menu's prompt and what its words say it runs.
    choices: menu.split(/,\s+/).map((choice) => {
      const [number, words] = choice.split('=');
      return {number: Number(number), encodes: /(^|\s)kódolás/.test(words), decodes: /dekódolás/.test(words)};
    }),
  };
})();

const kAtoZ = Array.from({length: 26}, (_, i) => String.fromCharCode(0x61 + i));

test('the glosses\' alphabet, space, limits and menu answers are the program\'s', () => {
  assert.equal(kAlphabetSize, program.size);
  assert.equal(program.alphabet.length, program.size, 'the banner shows every letter once');
  assert.deepEqual([...kSpaces].sort(), [...program.spaces].sort(), 'a blank and _ both give the space');
  assert.equal(program.alphabet[0], '_', 'the space letter shows as _');
  // The letters but the space: a to z and the accented ones, none of those it has not.
  const letters = program.alphabet.slice(1);
  assert.deepEqual(letters.filter((letter) => !kAtoZ.includes(letter)), kAccented);
  assert.ok(kAtoZ.every((letter) => letters.includes(letter)));
  for (const letter of kNotLetters) assert.ok(!program.alphabet.includes(letter), letter);
  assert.equal(kMaxLetters, program.most);
  assert.ok(program.saysMost, 'the program\'s prompt names its limit');
  assert.equal(kMaxNameChars, program.name);
  assert.ok(program.readsName, 'the name is read up to that limit');
  assert.deepEqual(kMenuChoices, program.choices);
});

// Every number a sentence names.
const numbersIn = (sentence) => (sentence.match(/\d+/g) ?? []).map(Number);

test('each prompt\'s gloss, in every language, names the program\'s rules and no number of its own', () => {
  const kNamed = {
    menu: {numbers: kMenuChoices.map(({number}) => number), letters: []},
    text: {numbers: [program.size, program.most], letters: [...kAccented, ...kNotLetters, '_']},
    name: {numbers: [program.name], letters: []},
    pause: {numbers: [], letters: []},
    closing: {numbers: [], letters: []},
  };
  assert.deepEqual(Object.keys(kNamed), noticeNames('Answer'), 'a gloss for every prompt the notices name');
  for (const {code} of kLanguages) {
    for (const [answer, {numbers, letters}] of Object.entries(kNamed)) {
      const gloss = glossOf(kTexts[code], {state: 'waiting', dialogue: {awaiting: answer}});
      const where = `${code} ${answer}: ${gloss}`;
      assert.ok(gloss.length > 0, where);
      assert.deepEqual(numbersIn(gloss).sort((a, b) => a - b), [...numbers].sort((a, b) => a - b), where);
      for (const letter of letters) assert.ok(gloss.includes(letter), `${where}: names ${letter}`);
      assert.match(gloss, /Enter/, where);
    }
  }
});

test('the menu\'s gloss says what each answer runs, in the order of the program\'s prompt', () => {
  const kSays = {
    en: {both: 'encode, then decode', encodes: 'encode only', decodes: 'decode only'},
    hu: {both: 'kódolás, majd az eredmény dekódolása', encodes: 'csak kódolás', decodes: 'csak dekódolás'},
  };
  for (const {code} of kLanguages) {
    const gloss = glossOf(kTexts[code], {state: 'waiting', dialogue: {awaiting: 'menu'}});
    let from = 0;
    for (const {number, encodes, decodes} of program.choices) {
      const said = `${number} = ${kSays[code][encodes && decodes ? 'both' : encodes ? 'encodes' : 'decodes']}`;
      const at = gloss.indexOf(said, from);
      assert.ok(at >= from, `${code}: ${said} after the answer before it in ${gloss}`);
      from = at + said.length;
    }
  }
});

test('a gloss only while the run waits at a prompt the notices named', () => {
  const en = kTexts.en;
  const CASES = [
    [null, ''],
    [{state: 'loading', dialogue: {awaiting: null}}, ''],
    [{state: 'running', dialogue: {awaiting: 'text'}}, ''],
    [{state: 'ended', dialogue: {awaiting: 'closing'}}, ''],
    [{state: 'waiting', dialogue: {awaiting: null}}, ''],
    [{state: 'waiting', dialogue: {awaiting: 'other'}}, ''],
    [{state: 'waiting', dialogue: {awaiting: 'pause'}}, 'It pauses between encoding and decoding: press Enter to go on.'],
  ];
  for (const [run, gloss] of CASES) assert.equal(glossOf(en, run), gloss, JSON.stringify(run));
});

test('the page\'s first paint keeps the room of the menu\'s gloss in English, the words the page then shows', async () => {
  const {glossAt} = await import('../../web/page/glosses.js');
  const reserved = /<p id="prompt-gloss" class="reserved"[^>]*>([^<]*)<\/p>/.exec(source('web/index.html'));
  assert.ok(reserved, 'index.html holds the gloss\'s room');
  assert.equal(reserved[1], glossAt(kTexts.en, 'menu'));
});
