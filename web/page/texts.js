// The page's texts, one table per language: the page's own words (below),
// the picture's (picture/words.js), the teaching section's
// (teaching/words.js), the practice's (practice/words.js), the box's
// (box/words.js), the section about the cipher's (about/words.js) and the prompts' glosses (glosses.js), merged;
// which language a visitor gets; and `Texts`, the
// language shown, which every part of the page follows. The dialogue in the
// terminal is the program's, in Hungarian whatever the page's language.
//
// A language is its tables (an entry in each words table) and one entry in
// kLanguages: the switch, the choice at load and the tests follow the list.
//
// A text is a string, a function of the values it names, or (the
// explanation) a list of paragraphs, each a list of pieces: a string, or
// {code: string} for what is typed or shown by the program.

import { Events } from '../base/events.js';
import { kCascadeTexts } from '../picture/words.js';
import { kPracticeTexts } from '../practice/words.js';
import { kTeachingTexts } from '../teaching/words.js';
import { kBoxTexts } from '../box/words.js';
import { kAboutTexts } from '../about/words.js';
import { kGlossTexts } from './glosses.js';
import { isolated } from '../base/isolate.js';

// The page's languages, each with its name as it calls itself (the switch's
// words); English where the browser prefers none of them.
export const kLanguages = [
  {code: 'hu', name: 'Magyarul'},
  {code: 'en', name: 'English'},
];
const kDefault = 'en';

const en = {
  title: 'Trivelandoram: the cascade cipher step by step',
  description: 'Encode and decode a short lowercase Hungarian text with the cascade cipher and see every step: ' +
    'the trivelandoram console program, running in your browser.',
  heading: 'Trivelandoram: the cascade cipher step by step',
  about: [
    ['A console program that encodes or decodes a line of lowercase Hungarian text with the cascade cipher ' +
     'and shows every step. Its dialogue is in Hungarian: answer in the terminal below.'],
    ['Each letter has a code: the space 0, ', {code: 'a'}, ' 1, ', {code: 'á'}, ' 2, ', {code: 'b'}, ' 3 … ',
     {code: 'z'}, ' 30. Step p adds the code at position p to that position and to every later one, modulo 31; ' +
     'decoding undoes the steps from the last one back. So ', {code: 'abc'}, ' (1 3 4) becomes ', {code: 'áfö'},
     ' (2 8 18) in three steps: ', {code: 'ácd'}, ', ', {code: 'áfg'}, ', ', {code: 'áfö'}, '.'],
    ['The letters are the space (typed as a blank or ', {code: '_'}, ') and ',
     {code: 'a á b c d e é f g h i j k l m n o ö p q r s t u ü v w x y z'}, '. Capitals, digits and ',
     {code: 'í ó ő ú ű'}, ' are not letters: the text ends at the first character that is not a letter.'],
    ['It all runs in this browser: nothing you type leaves the page. The report file the program writes is ' +
     'offered here as a download.'],
  ],
  terminal: 'Terminal',
  again: 'Run again',
  newRunAsk: 'Start a new run? The run on the page, and a report not downloaded, would be lost.',
  reader: 'Screen reader mode',
  languageSwitch: 'Languages',
  hint: 'Type into the terminal: Enter sends a line, Ctrl-D ends one read, Ctrl-C ends the run (over a ' +
    'selection it copies), Ctrl-V pastes. Shift+Tab leaves the terminal.',
  narrowHint: 'The terminal keeps its 80 columns and follows the cursor.',
  keys: 'Keys for the terminal',
  keyEnter: 'Enter',
  updateReady: 'A newer version of this page is ready.',
  reload: 'Reload',
  keyBackspace: 'Backspace',
  loading: 'Loading the program…',
  waiting: {
    menu: 'Waiting for the menu choice: 1, 2 or 3',
    text: 'Waiting for the text',
    name: 'Waiting for the report file\'s name',
    pause: 'Paused between encoding and decoding: waiting for Enter',
    closing: 'Done: waiting for Enter to end the run',
    other: 'Waiting for input',
  },
  running: 'Running',
  succeeded: 'The run ended with status 0',
  failed: (status, error) => `The run failed with status ${status}` + (error ? `: ${error}` : ''),
  interrupted: (key, status) => `Interrupted (${key}): status ${status}`,
  loadFailed: (error) => `The program could not be loaded: ${error}`,
  reportHeading: 'Report file',
  reportWaiting: 'The report appears here once the run has written and closed it.',
  reportComplete: 'The run has closed its report:',
  reportIncomplete: 'The run ended before it closed its report: this report is incomplete.',
  reportUnreadable: (name) => `The report "${isolated(name)}" cannot be read back from the page's memory.`,
  reportLink: (name, size) => `Download "${isolated(name)}" (${size} bytes, code page 1250, CR LF)`,
  reportNotice: (name) => `The report "${isolated(name)}" is ready:`,
  reportNoticeIncomplete: (name) => `The report "${isolated(name)}" is incomplete:`,
  reportDownload: 'download it',
  reportShow: 'show it',
  reportRenamed: 'The browser will not save it under this name as typed: a file name that begins or ends with a ' +
    'dot or a blank, holds only blanks, or holds a control or direction mark is saved under another one.',
  menuChoices: 'The menu\'s choices',
  choiceEncode: 'encode only',
  choiceDecode: 'decode only',
  choiceBoth: 'encode and decode',
  runNext: 'The run is over: Enter in the terminal, or Run again, starts a new run.',
  linkLocal: ' This link opens only on this computer, where this page\'s file is: the page was opened from a ' +
    'file, not from a server.',
};

const hu = {
  title: 'Trivelandoram: kaszkád rejtjel lépésenként',
  description: 'Rövid, kisbetűs magyar szöveg kódolása és dekódolása kaszkád rejtjellel, minden lépést ' +
    'megmutatva: a trivelandoram konzolprogram, a böngészőben futtatva.',
  heading: 'Trivelandoram: kaszkád rejtjel lépésenként',
  about: [
    ['Konzolprogram, amely egy sor kisbetűs magyar szöveget kódol vagy dekódol kaszkád rejtjellel, és minden ' +
     'lépést megmutat. Magyarul kérdez: a lenti terminálban válaszoljon.'],
    ['Minden betűnek kódja van: a szóközé 0, ', {code: 'a'}, ' 1, ', {code: 'á'}, ' 2, ', {code: 'b'}, ' 3 … ',
     {code: 'z'}, ' 30. A p-edik lépés a p-edik helyen álló kódot hozzáadja ahhoz a helyhez és minden későbbihez, ' +
     '31-es maradékkal; a dekódolás a lépéseket az utolsótól visszafelé vonja vissza. Így lesz az ',
     {code: 'abc'}, ' (1 3 4) három lépésben ', {code: 'áfö'}, ' (2 8 18): ', {code: 'ácd'}, ', ',
     {code: 'áfg'}, ', ', {code: 'áfö'}, '.'],
    ['Betű a szóköz (szóközzel vagy ', {code: '_'}, ' jellel beírva) és ',
     {code: 'a á b c d e é f g h i j k l m n o ö p q r s t u ü v w x y z'}, '. A nagybetűk, a számjegyek és az ',
     {code: 'í ó ő ú ű'}, ' nem betűk: a szöveg az első nem betű karakternél véget ér.'],
    ['Minden ebben a böngészőben fut: semmi, amit beír, nem hagyja el az oldalt. A program által írt ' +
     'jelentésfájlt az oldal letöltésre kínálja.'],
  ],
  terminal: 'Terminál',
  again: 'Új futtatás',
  newRunAsk: 'Új futtatást indít? Az oldalon lévő futás és a le nem töltött jelentés elveszne.',
  reader: 'Képernyőolvasó mód',
  languageSwitch: 'Nyelvek',
  hint: 'Írjon a terminálba: az Enter elküldi a sort, a Ctrl-D lezár egy olvasást, a Ctrl-C befejezi a futást ' +
    '(kijelölt szövegen másol), a Ctrl-V beilleszt. A Shift+Tab kilép a terminálból.',
  narrowHint: 'A terminál 80 oszlopos marad, és követi a kurzort.',
  keys: 'Billentyűk a terminálhoz',
  keyEnter: 'Enter',
  updateReady: 'Az oldal újabb változata kész.',
  reload: 'Újratöltés',
  keyBackspace: 'Visszatörlés',
  loading: 'A program betöltése…',
  waiting: {
    menu: 'A menüpontra vár: 1, 2 vagy 3',
    text: 'A szövegre vár',
    name: 'A jelentésfájl nevére vár',
    pause: 'Szünet a kódolás és a dekódolás között: Enterre vár',
    closing: 'Kész: Enterre vár, hogy befejezze a futást',
    other: 'Bemenetre vár',
  },
  running: 'Fut',
  succeeded: 'A futás véget ért, állapota 0',
  failed: (status, error) => `A futás hibával ért véget, állapota ${status}` + (error ? `: ${error}` : ''),
  interrupted: (key, status) => `Megszakítva (${key}), állapota ${status}`,
  loadFailed: (error) => `A programot nem sikerült betölteni: ${error}`,
  reportHeading: 'Jelentésfájl',
  reportWaiting: 'A jelentés itt jelenik meg, amint a futás megírta és lezárta.',
  reportComplete: 'A futás lezárta a jelentését:',
  reportIncomplete: 'A futás véget ért, mielőtt lezárta volna a jelentését: ez a jelentés hiányos.',
  reportUnreadable: (name) => `A(z) „${isolated(name)}” jelentést nem lehet visszaolvasni az oldal memóriájából.`,
  reportLink: (name, size) => `„${isolated(name)}” letöltése (${size} bájt, 1250-es kódlap, CR LF)`,
  reportNotice: (name) => `Elkészült a jelentés („${isolated(name)}”):`,
  reportNoticeIncomplete: (name) => `A jelentés („${isolated(name)}”) hiányos:`,
  reportDownload: 'letöltés',
  reportShow: 'megtekintés',
  reportRenamed: 'A böngésző nem ezen a néven menti, ahogy beírta: a pontra vagy szóközre kezdődő vagy végződő, ' +
    'csak szóközökből álló, vezérlő- vagy irányjelet tartalmazó fájlnevet más néven menti.',
  menuChoices: 'A menü pontjai',
  choiceEncode: '',
  choiceDecode: '',
  choiceBoth: '',
  runNext: 'A futás véget ért: az Enter a terminálban vagy az Új futtatás új futást indít.',
  linkLocal: ' Ez a link csak ezen a számítógépen nyílik meg, ahol az oldal fájlja van: az oldalt fájlból nyitották ' +
    'meg, nem szerverről.',
};

// The page's own words.
export const kPageTexts = {hu, en};

// Every words table of the page merged into one per language of
// `languages`: {texts: {code: table}, twice: [keys that two tables define],
// missing: ['code: key' a language lacks that another has in its table]}.
export function mergeTexts(tables, languages = kLanguages) {
  const texts = {};
  const twice = new Set();
  const missing = [];
  for (const {code} of languages) texts[code] = {};
  for (const table of tables) {
    const keys = new Set(languages.flatMap(({code}) => Object.keys(table[code] ?? {})));
    for (const key of keys) {
      if (languages.some(({code}) => Object.hasOwn(texts[code], key))) twice.add(key);
      for (const {code} of languages) {
        if (!Object.hasOwn(table[code] ?? {}, key)) missing.push(`${code}: ${key}`);
        else texts[code][key] = table[code][key];
      }
    }
  }
  return {texts, twice: [...twice], missing};
}

export const kTables = [kPageTexts, kCascadeTexts, kTeachingTexts, kPracticeTexts, kBoxTexts, kAboutTexts, kGlossTexts];
export const kTexts = mergeTexts(kTables).texts;

// The language of the page: the one the visitor chose (`stored`), or the
// browser's most preferred language that the page has, English otherwise.
// `languages` as kLanguages.
export function chooseLanguage(stored, preferred, languages = kLanguages) {
  const has = (code) => languages.some((language) => language.code === code);
  if (has(stored)) return stored;
  for (const tag of preferred || []) {
    const language = String(tag).toLowerCase().split(/[-_;]/)[0];
    if (has(language)) return language;
  }
  return has(kDefault) ? kDefault : languages[0].code;
}

// The languages the switch offers while `current` is shown: every other one.
export function otherLanguages(current, languages = kLanguages) {
  return languages.filter(({code}) => code !== current);
}

// The language shown, for the page's parts to follow: `current` is its
// whole table; on('language', listener) calls listener(current) at each
// change, and gives a function that ends that.
export class Texts {
  constructor(language, texts = kTexts) {
    this.all = texts;
    this.events = new Events();
    this.language = language;
    this.current = texts[language];
  }

  on(type, listener) {
    return this.events.on(type, listener);
  }

  show(language) {
    this.language = language;
    this.current = this.all[language];
    this.events.emit('language', this.current);
  }
}

// The explanation's paragraphs as plain text (pieces joined).
export function plainParagraphs(about) {
  return about.map((pieces) => pieces.map((piece) => (typeof piece === 'string' ? piece : piece.code)).join(''));
}
