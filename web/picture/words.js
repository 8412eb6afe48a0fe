// The texts of the cascade's picture, the link that replays a run and the
// results to copy, in Hungarian and in English: page/texts.js takes them
// into each language's texts. The words the picture shares with the
// teaching section (the start row's label, what a decoding row undoes, a
// count of letters, what a copy says) are here, once, and reach it through
// the merged table.

import { kMaxTextChars } from '../run/share_link.js';
import { kMaxLetters } from '../run/protocol.js';
import { isolated } from '../base/isolate.js';

const kModulus = 31;

// Hungarian "a" or "az" before a number, as it is read out: "az" before
// 1 (egy), 5 (öt) and 50–59 (ötven…); the numbers here stay below 1000.
function az(number) {
  return number === 1 || number === 5 || (number >= 50 && number <= 59) || (number >= 500 && number <= 599) ? 'az' : 'a';
}
const quoteHu = (text) => `„${isolated(text)}”`;
const quoteEn = (text) => `“${isolated(text)}”`;
const codePoint = (character) => 'U+' + character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0');

// How many letters, in words: the one place the picture and whatever
// takes its words count letters.
const lettersEn = (count) => `${count} letter${count === 1 ? '' : 's'}`;
const lettersHu = (count) => `${count} betű`;

const en = {
  cascadeHeading: 'The cascade, step by step',
  cascadeWaiting: 'The picture fills as the run goes: a table for each pass it runs, every step a row.',
  cascadeNoLetters: 'The text holds no letter: no step to picture.',
  pictureFailed: 'The picture could not be loaded; it is tried again at the next prompt.',
  encodingCaption: 'Encoding, step by step',
  decodingCaption: 'Decoding, step by step',
  stepHead: 'Step',
  textRow: 'Read',
  startRow: 'From',
  undoes: (position) => `undoes ${position}`,
  letterCount: lettersEn,
  pictureConcealed: 'hidden until revealed',
  compactKey: 'A step a line, its letters without their codes: the step’s position framed, every position it changed ' +
    'underlined, beside its label the amount it adds (+) or takes away (−).',
  legendChosen: 'Choose a row (click it, or use the arrow keys once the table has the focus) to have it explained.',
  legendPosition: 'the step’s position, the amount it adds (+) or takes away (−) beside its code',
  legendChanged: 'a position the step changed: its own and every later one (a bar above)',
  legendSame: 'a position the step left alone',
  explainEncoding: ({label, position, last, letter, code, amount}) =>
    `Step ${label}: position ${position} held ${letter} (${code}) before it; ${amount} is added, modulo ${kModulus}, to ` +
    (position === last ? `position ${position}.` : `positions ${position} to ${last}.`),
  explainDecoding: ({label, position, last, letter, code, amount}) =>
    `Step ${label}: position ${position} held ${letter} (${code}) before it; its half modulo ${kModulus}, ${amount}, is ` +
    `taken away, modulo ${kModulus}, from ` + (position === last ? `position ${position}.` : `positions ${position} to ${last}.`),
  explainText: (count) => (count === 0 ? 'The text as read is empty: there is no step.'
    : `The text as read: ${lettersEn(count)}, their codes in the row.`),
  explainStart: (count) => `The encoded text, which decoding starts from: ${lettersEn(count)}, as the last encoding ` +
    'step left them.',
  stoppedAt: ({character, kept, dropped}) =>
    `The text stopped at ${quoteEn(character)} (${codePoint(character)}), which is no letter: the run read ` +
    `${quoteEn(kept)} and dropped ${quoteEn(dropped)}.`,
  stoppedFull: ({dropped}) => `The text holds at most ${kMaxLetters} letters: the run read the first ${kMaxLetters} and dropped ${quoteEn(dropped)}.`,
  cascadeActions: 'The run’s results',
  share: 'Share',
  copyResult: 'Copy the result',
  copyText: 'Copy the text as read',
  copyRow: 'Copy the chosen row',
  useDecode: 'Decode the result',
  useEncode: 'Encode the result',
  copied: (text) => `Copied: ${isolated(text)}`,
  copyRefused: (text) => `The browser refused to copy; select it here: ${isolated(text)}`,
  shared: (link) => `The link of this run, copied: ${isolated(link)}`,
  linkPlaying: 'The link’s run is replayed: its answers are typed into the terminal.',
  linkRefused: {
    encoding: 'The link’s fragment is not properly percent-encoded',
    mode: 'The link’s mode is not 1, 2 or 3',
    noText: 'The link has no text',
    noName: 'The link has no report file name',
    longText: `The link’s text is longer than ${kMaxTextChars} characters`,
    longName: 'The link’s report file name is longer than 100 characters',
    control: 'The link holds a control character, which would be a key, not text',
  },
  linkRefusedThen: ': it is not played. A new run waits for your answers instead.',
  linkRefusedKeptThen: ': it is not played, and the run on the page goes on.',
  linkAsk: 'Play the opened link’s run? The run on the page, and a report not downloaded, would be lost.',
  reportUtf8: (name, size) => `UTF-8 copy "${isolated(name)}" (${size} bytes, CR LF)`,
};

const hu = {
  cascadeHeading: 'A kaszkád lépésenként',
  cascadeWaiting: 'A kép a futással együtt telik meg: minden lefutó menet egy táblázat, minden lépés egy sor.',
  cascadeNoLetters: 'A szövegben nincs betű: nincs lépés, amit meg lehetne mutatni.',
  pictureFailed: 'A képet nem sikerült betölteni; a program következő kérdésénél újra megpróbálja az oldal.',
  encodingCaption: 'Kódolás lépésenként',
  decodingCaption: 'Dekódolás lépésenként',
  stepHead: 'Lépés',
  textRow: 'Beolvasva',
  startRow: 'Innen',
  undoes: (position) => `vissza: ${position}.`,
  letterCount: lettersHu,
  pictureConcealed: 'rejtve a felfedésig',
  compactKey: 'Soronként egy lépés, a betűk a kódjaik nélkül: a lépés helye bekeretezve, minden hely, amelyet ' +
    'megváltoztatott, aláhúzva, a címke mellett az érték, amelyet hozzáad (+) vagy kivon (−).',
  legendChosen: 'Válasszon egy sort (kattintással, vagy a nyilakkal, ha a táblázaté a fókusz), és itt olvashatja a magyarázatát.',
  legendPosition: 'a lépés helye: a kódja mellett, amit hozzáad (+) vagy kivon (−)',
  legendChanged: 'a lépés által megváltoztatott hely: a sajátja és minden későbbi (felül egy vonal)',
  legendSame: 'a lépés által érintetlen hely',
  explainEncoding: ({label, position, last, letter, code, amount}) =>
    `${label}. lépés: ${az(position)} ${position}. helyen a lépés előtt ${letter} (${code}) állt; ezt a kódot (${amount}) hozzáadjuk ` +
    `${az(position)} ${position === last ? position : `${position}–${last}`}. hely kódjához, ${kModulus}-es maradékkal.`,
  explainDecoding: ({label, position, last, letter, code, amount}) =>
    `${label}. lépés: ${az(position)} ${position}. helyen a lépés előtt ${letter} (${code}) állt; ennek ${kModulus}-es maradékkal vett ` +
    `felét (${amount}) kivonjuk ${az(position)} ${position === last ? position : `${position}–${last}`}. hely ` +
    `kódjából, ${kModulus}-es maradékkal.`,
  explainText: (count) => (count === 0 ? 'A beolvasott szöveg üres: nincs egy lépés sem.'
    : `A beolvasott szöveg: ${lettersHu(count)}, a kódjaik a sorban.`),
  explainStart: (count) => `A kódolt szöveg, amelyből a dekódolás indul: ${lettersHu(count)}, ahogy a kódolás ` +
    'utolsó lépése hagyta.',
  stoppedAt: ({character, kept, dropped}) =>
    `A szöveg itt ért véget, mert ez nem betű: ${quoteHu(character)} (${codePoint(character)}). A futás ezt ` +
    `olvasta be: ${quoteHu(kept)}, ez maradt el: ${quoteHu(dropped)}.`,
  stoppedFull: ({dropped}) => `A szöveg legfeljebb ${kMaxLetters} betű lehet: a futás az első ${kMaxLetters} betűt olvasta be, ez maradt el: ${quoteHu(dropped)}.`,
  cascadeActions: 'A futás eredményei',
  share: 'Megosztás',
  copyResult: 'Az eredmény másolása',
  copyText: 'A beolvasott szöveg másolása',
  copyRow: 'A választott sor másolása',
  useDecode: 'Az eredmény dekódolása',
  useEncode: 'Az eredmény kódolása',
  copied: (text) => `Vágólapra másolva: ${isolated(text)}`,
  copyRefused: (text) => `A böngésző nem engedte a másolást; itt kijelölheti: ${isolated(text)}`,
  shared: (link) => `A futás linkje vágólapra másolva: ${isolated(link)}`,
  linkPlaying: 'A link futását játssza vissza az oldal: a válaszait beírja a terminálba.',
  linkRefused: {
    encoding: 'A link töredékének százalékos kódolása hibás',
    mode: 'A link menüpontja nem 1, 2 vagy 3',
    noText: 'A linkben nincs szöveg',
    noName: 'A linkben nincs jelentésfájl-név',
    longText: `A link szövege hosszabb ${kMaxTextChars} karakternél`,
    longName: 'A link jelentésfájl-neve hosszabb 100 karakternél',
    control: 'A linkben vezérlőkarakter van, amely billentyű volna, nem szöveg',
  },
  linkRefusedThen: ', ezért az oldal nem játssza le. Helyette új futás várja a válaszait.',
  linkRefusedKeptThen: ', ezért az oldal nem játssza le, és az oldalon lévő futás folytatódik.',
  linkAsk: 'Lejátssza a megnyitott link futását? Az oldalon lévő futás és a le nem töltött jelentés elveszne.',
  reportUtf8: (name, size) => `UTF-8 másolat: „${isolated(name)}” (${size} bájt, CR LF)`,
};

export const kCascadeTexts = {hu, en};
