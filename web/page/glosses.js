// What each of the program's prompts asks, in the page's language, for a
// visitor who reads no Hungarian: shown under the status while the run
// waits at that prompt. Which prompt it is the page knows only from the
// program's notices (run.dialogue.awaiting, run/dialogue.js), never from
// the screen. The rules a gloss states are the program's: the numbers and
// letters below are handed into the words, and tests/web/glosses_test.mjs
// holds each of them to the program's C++.

import { kMaxLetters } from '../run/protocol.js';

// The program's alphabet: its size, the letters beyond a to z (the space
// aside), the accented vowels it has not, and the two ways to type the space.
export const kAlphabetSize = 31;
export const kAccented = ['á', 'é', 'ö', 'ü'];
export const kNotLetters = ['í', 'ó', 'ő', 'ú', 'ű'];
export const kSpaces = ['_', ' '];
// The report's name keeps its first this many characters.
export const kMaxNameChars = 50;
// The menu's answers and what each runs.
export const kMenuChoices = [{number: 1, encodes: true, decodes: false}, {number: 2, encodes: false, decodes: true},
                             {number: 3, encodes: true, decodes: true}];

const kValues = {letters: kAlphabetSize, most: kMaxLetters, accented: kAccented, notLetters: kNotLetters,
                 name: kMaxNameChars, choices: kMenuChoices};

const list = (letters) => letters.join(', ');

const en = {
  glossMenu: ({choices}) => 'It asks which menu item to run: type its number, then Enter. ' + choices.map(
    ({number, encodes, decodes}) => `${number} = ${encodes && decodes ? 'encode, then decode the result'
      : encodes ? 'encode only' : 'decode only (the text typed is taken as an encoded one)'}`).join('; ') + '.',
  glossText: ({letters, most, accented, notLetters}) =>
    `It asks for the text: lowercase letters of its ${letters}-letter alphabet (a to z and ${list(accented)}; ` +
    `${list(notLetters)} are none of them), a blank or _ for the space, at most ${most} letters. Enter ends the ` +
    'text; so does the first character that is not a letter, and the rest of its line is dropped.',
  glossName: ({name}) => `It asks for the report file’s name: type it, then Enter (its first ${name} characters ` +
    'are kept). The run writes its report under that name, and the page offers it as a download.',
  glossPause: 'It pauses between encoding and decoding: press Enter to go on.',
  glossClosing: 'All is done: press Enter to end the run.',
};

const hu = {
  glossMenu: ({choices}) => 'A menüpontot kéri: írja be a számát, majd Enter. ' + choices.map(
    ({number, encodes, decodes}) => `${number} = ${encodes && decodes ? 'kódolás, majd az eredmény dekódolása'
      : encodes ? 'csak kódolás' : 'csak dekódolás (a beírt szöveget kódoltnak veszi)'}`).join('; ') + '.',
  glossText: ({letters, most, accented, notLetters}) =>
    `A szöveget kéri: a ${letters} betűs ábécé kisbetűit (a-tól z-ig és ${list(accented)}; ` +
    `${list(notLetters)} nincs köztük), a szóközt szóközzel vagy _ jellel, legfeljebb ${most} betűt. Az Enter ` +
    'lezárja a szöveget; az első nem betű karakter is, és a sor többi része elvész.',
  glossName: ({name}) => `A jelentésfájl nevét kéri: írja be, majd Enter (az első ${name} karaktere marad meg). ` +
    'A futás ezen a néven írja meg a jelentést, az oldal letöltésre kínálja.',
  glossPause: 'Szünet a kódolás és a dekódolás között: az Enter továbbviszi.',
  glossClosing: 'Minden kész: az Enter befejezi a futást.',
};

export const kGlossTexts = {hu, en};

const kKeys = {menu: 'glossMenu', text: 'glossText', name: 'glossName', pause: 'glossPause', closing: 'glossClosing'};

// The gloss of the prompt `run` (run.js's Run, or null) waits at, in
// `texts` (one language of texts.js); '' where it waits at none.
export function glossOf(texts, run) {
  return run?.state === 'waiting' ? glossAt(texts, run.dialogue?.awaiting) : '';
}

// The gloss of the prompt `answer` ('menu', 'text', ...) in `texts`; '' for
// none. The page's first prompt is always the menu's: its room is kept for
// its gloss until it comes (page/view.js).
export function glossAt(texts, answer) {
  const text = texts[kKeys[answer]] ?? '';
  return typeof text === 'function' ? text(kValues) : text;
}
