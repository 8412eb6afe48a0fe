// The teaching section's words, in Hungarian and in English: the worked
// arithmetic of a cell and the sentence of a row, built from the numbers the
// run model gives (the program's), why halving undoes a step, the code chart,
// the step-by-step control, the projector view and the exports. Only words
// here: every number is handed in. page/texts.js merges this table into each
// language's; every key starts with "teach", so none is another part's.

import { isolated } from '../base/isolate.js';
import { kPictureTexts } from './picture_words.js';

const kModulus = 31;

// A number as it is printed, its minus sign the typographic one.
const number = (n) => (n < 0 ? `−${-n}` : `${n}`);

// Hungarian "a" or "az" before a number, as it is read out: "az" before 1
// (egy), 5 (öt), 50–59 and 500–599 (ötven…, ötszáz…); the numbers here stay
// below 1000.
function az(n) {
  return n === 1 || n === 5 || (n >= 50 && n <= 59) || (n >= 500 && n <= 599) ? 'az' : 'a';
}
const capital = (text) => text.charAt(0).toUpperCase() + text.slice(1);

const en = {
  // A cell: {kind, position, stepPosition, letterBefore, before, amount,
  // unreduced, wraps, result, letterResult}.
  teachCellWorked({kind, position, letterBefore, before, amount, unreduced, wraps, result, letterResult}) {
    const at = `Position ${position}: ${letterBefore} (${before})`;
    if (kind === 'encoding') {
      return `${at} + ${amount} = ${unreduced}, ` + (wraps
        ? `which is ${kModulus} or more: ${unreduced} − ${kModulus} = ${result}, ${letterResult}.`
        : `below ${kModulus}, so it stays: ${letterResult} (${result}).`);
    }
    return `${at} − ${amount} = ${number(unreduced)}, ` + (wraps
      ? `below 0: ${number(unreduced)} + ${kModulus} = ${result}, ${letterResult}.`
      : `not below 0, so it stays: ${letterResult} (${result}).`);
  },
  teachCellUntouched: ({position, letter, code, stepPosition}) =>
    `Position ${position}: ${letter} (${code}) lies before the step’s position, ${stepPosition}: the step leaves it alone.`,
  // A row: {kind, label, position, last, letter, code, amount, halfLetter},
  // `letter` and `code` what the step's position held before it, `amount`
  // the step's (for a decoding step the half of `code`, `halfLetter` its
  // letter: what the encoding step at that position found there).
  teachRowSentence({kind, label, position, last, letter, code, amount, halfLetter}) {
    const lastOne = position === last;
    const where = lastOne ? `position ${position}, the last one` : `position ${position} and every later one`;
    if (kind === 'encoding') {
      if (amount === 0) {
        return `Step ${label} is at position ${position}, which held ${letter} (${code}) before it. It adds that ` +
          `code, 0, to ${where}: adding 0 changes no code, so the step leaves the text as it was.`;
      }
      return `Step ${label} is at position ${position}, which held ${letter} (${code}) before it. It adds that ` +
        `code, ${amount}, modulo ${kModulus}, ` + (lastOne
        ? `to position ${position}, the last one: its own code doubles.`
        : `to position ${position} and to every later one: one amount for all of them, so every later position ` +
          `changes by the same ${amount}, and position ${position}’s own code doubles.`);
    }
    const undone = `Step ${label} undoes position ${position}, which held ${letter} (${code}) before it: an ` +
      `encoding step at position ${position} leaves there twice the code it finds there. Half of ${code} modulo ` +
      `${kModulus} is ${amount}, ${halfLetter}: the code position ${position} held when that encoding step came to it.`;
    if (amount === 0) return `${undone} Taking 0 away from ${where} changes no code.`;
    return `${undone} ${amount} is taken away, modulo ${kModulus}, ` + (lastOne
      ? `from position ${position}, the last one.`
      : `from position ${position} and from every later one, as the encoding step added the same ${amount} to each.`);
  },
  teachCellRead: ({position, letter, code}) => `Position ${position}: ${letter} (${code}).`,
  teachCellStart: ({position, letter, code}) =>
    `Position ${position} of the encoded text, which decoding starts from: ${letter} (${code}).`,
  teachReadRow: 'Read',
  teachStartRow: 'From',
  // The row a pass of `kind` starts from, `from` the text as read ('read')
  // or the encoding pass's result ('start'), of `count` letters.
  teachStartSentence({kind, from, count}) {
    const letters = `${count} letter${count === 1 ? '' : 's'}`;
    if (kind !== 'decoding') return `The text this pass starts from: ${letters}.`;
    return from === 'start'
      ? `Decoding starts from the encoded text, as the last encoding step left it: ${letters}. Its steps undo the ` +
        'encoding steps one by one, from the last position back, and it ends with the text as read.'
      : `Decoding starts from the encoded text, here the text as read, taken as an encoded one: ${letters}. Its ` +
        'steps undo encoding steps one by one, from the last position back.';
  },
  teachUndoes: (position) => `undoes ${position}`,
  teachDecodingHeading: 'Why halving undoes a step',
  teachDecodingWhy: 'Encoding step p adds the code c found at position p to every position from p on, position p ' +
    `itself too: so position p then holds c + c = 2c, modulo ${kModulus}. Decoding takes the steps in the reverse ` +
    'order, so at step p it finds 2c there; half of it is c, the amount to take away from position p on. Halving ' +
    `modulo ${kModulus}: an even code halves as it is; an odd one is first made even by adding ${kModulus}, which ` +
    `changes nothing modulo ${kModulus} (2 × 16 = 32 ≡ 1, so the half of 1 is 16).`,
  // {position, value, odd, even, half}
  teachHalvingWorked: ({position, value, odd, even, half}) => (odd
    ? `The chosen step: position ${position} holds ${value}, which is odd: ${value} + ${kModulus} = ${even}, ` +
      `half of it ${half}.`
    : `The chosen step: position ${position} holds ${value}, which is even: half of it is ${half}.`),
  teachChartCaption: 'The letters and their codes',
  teachChartLetter: 'Letter',
  teachChartCode: 'Code',
  teachChartScrolls: 'The chart is wider than the screen and scrolls sideways: swipe it, or use the arrow keys once ' +
    'it has the focus.',
  teachChartMarked: (letters) => (letters.length === 0 ? 'Choose a cell to mark its letters here.'
    : `Marked: ${letters.map(({letter, code}) => `${letter} (${code})`).join(', ')}.`),
  teachStepper: 'Step by step',
  teachToStart: 'To the start',
  teachPrevious: 'Previous step',
  teachNext: 'Next step',
  teachToEnd: 'To the end',
  teachPlay: 'Play',
  teachPause: 'Pause',
  teachPace: 'Pace',
  teachPaceSeconds: (seconds) => `a step every ${seconds} s`,
  // {shown, total, kind, label}: `shown` steps of `total` on the page.
  teachStepShown: ({shown, total, kind, label}) => (shown === 0 ? `No step shown yet, of ${total}: the text alone.`
    : `Step ${shown} of ${total} shown: ${kind === 'encoding' ? 'encoding' : 'decoding'}, the console’s step ${label}.`),
  teachStepKeys: 'Keys, once the focus is here: ← and → a step back and on, Home and End the start and the end, P play or pause.',
  teachProjector: 'Projector view',
  teachConceal: 'Hide the results',
  teachReveal: 'Reveal',
  teachConcealKeys: 'With the results hidden, the cells the step shown changes stay blank until Reveal, for the class ' +
    'to work them out first; in the projector view, R or Enter reveals them.',
  teachCellHidden: ({position}) => `Position ${position}: hidden until revealed. What does the step leave here?`,
  teachPrintWhat: 'On paper',
  teachPrintChoices: {full: 'everything: letters and codes', compact: 'compact: letters only',
                      shown: 'the steps shown so far'},
  teachCopyPass: 'Copy the chosen pass',
  teachDownloadCsv: 'Every pass as CSV',
  teachCopyEncoded: 'Copy the encoded text',
  teachPrint: 'Print',
  teachCsvName: 'trivelandoram-steps.csv',
  teachCopied: (text) => `Copied: ${isolated(text)}`,
  teachCopyRefused: (text) => `The browser refused to copy; select it here: ${isolated(text)}`,
  teachDownloaded: (name) => `Saved as ${name}.`,
  teachCsvHead: ['pass', 'step', 'position', 'letter', 'code', 'amount'],
  teachPassNames: {encoding: 'encoding', decoding: 'decoding'},
};

const hu = {
  teachCellWorked({kind, position, letterBefore, before, amount, unreduced, wraps, result, letterResult}) {
    const at = `${capital(az(position))} ${position}. hely: ${letterBefore} (${before})`;
    if (kind === 'encoding') {
      return `${at} + ${amount} = ${unreduced}, ` + (wraps
        ? `ez legalább ${kModulus}: ${unreduced} − ${kModulus} = ${result}, ${letterResult}.`
        : `ez kisebb ${kModulus}-nél, így marad: ${letterResult} (${result}).`);
    }
    return `${at} − ${amount} = ${number(unreduced)}, ` + (wraps
      ? `ez negatív: ${number(unreduced)} + ${kModulus} = ${result}, ${letterResult}.`
      : `ez nem negatív, így marad: ${letterResult} (${result}).`);
  },
  teachCellUntouched: ({position, letter, code, stepPosition}) =>
    `${capital(az(position))} ${position}. hely: ${letter} (${code}) a lépés helye (${stepPosition}.) előtt áll: ` +
    'a lépés nem változtat rajta.',
  teachRowSentence({kind, label, position, last, letter, code, amount, halfLetter}) {
    const lastOne = position === last;
    const to = lastOne ? `${az(position)} ${position}., utolsó helyhez` : `${az(position)} ${position}. és minden későbbi helyhez`;
    const from = lastOne ? `${az(position)} ${position}., utolsó hely kódjából`
      : `${az(position)} ${position}. és minden későbbi hely kódjából`;
    if (kind === 'encoding') {
      const at = `${capital(az(label))} ${label}. lépés ${az(position)} ${position}. helyen áll, ahol a lépés előtt ` +
        `${letter} (${code}) volt.`;
      if (amount === 0) {
        return `${at} Ezt a kódot (0) adja hozzá ${to}: a 0 hozzáadása egy kódot sem változtat meg, így a lépés ` +
          'után a szöveg ugyanaz marad.';
      }
      return `${at} Ezt a kódot (${amount}) hozzáadja, ${kModulus}-es maradékkal, ` + (lastOne
        ? `${to}: a saját kódja megkétszereződik.`
        : `${to}: mindegyikhez ugyanazt, ezért minden későbbi hely ` +
          `ugyanannyival (${amount}) változik, ${az(position)} ${position}. hely saját kódja pedig megkétszereződik.`);
    }
    const undone = `${capital(az(label))} ${label}. lépés ${az(position)} ${position}. hely lépését vonja vissza; ` +
      `ott a lépés előtt ${letter} (${code}) állt: a kódolás ${position}. lépése az ott talált kód kétszeresét ` +
      `hagyja ott. ${capital(az(code))} ${code} fele ${kModulus}-es maradékkal ${amount}, ${halfLetter}: ez állt ` +
      `${az(position)} ${position}. helyen, amikor a kódolás lépése odaért.`;
    if (amount === 0) return `${undone} A 0 kivonása ${from} egy kódot sem változtat meg.`;
    return `${undone} Ezt vonja ki, ${kModulus}-es maradékkal, ` + (lastOne ? `${from}.`
      : `${from}, hiszen a kódolás lépése mindegyikhez ugyanezt (${amount}) adta hozzá.`);
  },
  teachCellRead: ({position, letter, code}) => `${capital(az(position))} ${position}. hely: ${letter} (${code}).`,
  teachCellStart: ({position, letter, code}) =>
    `${capital(az(position))} ${position}. hely a kódolt szövegben, amelyből a dekódolás indul: ${letter} (${code}).`,
  teachReadRow: 'Beolvasva',
  teachStartRow: 'Innen',
  teachStartSentence({kind, from, count}) {
    if (kind !== 'decoding') return `A szöveg, amelyből ez a menet indul: ${count} betű.`;
    return from === 'start'
      ? `A dekódolás a kódolt szövegből indul, ahogy a kódolás utolsó lépése hagyta: ${count} betű. Lépései ` +
        'egyenként visszavonják a kódolás lépéseit, az utolsó helytől visszafelé, és a beolvasott szöveggel ér véget.'
      : `A dekódolás a kódolt szövegből indul, itt a beolvasott szövegből, amelyet kódoltnak vesz: ${count} betű. ` +
        'Lépései egyenként kódolási lépéseket vonnak vissza, az utolsó helytől visszafelé.';
  },
  teachUndoes: (position) => `vissza: ${position}.`,
  teachDecodingHeading: 'Miért a felezés vonja vissza a lépést',
  teachDecodingWhy: 'A kódolás p-edik lépése a p-edik helyen talált c kódot a p-edik helytől kezdve minden helyhez ' +
    `hozzáadja, magához a p-edik helyhez is: így ott utána c + c = 2c áll, ${kModulus}-es maradékkal. A dekódolás ` +
    'fordított sorrendben jár, így a p-edik lépésnél 2c-t talál ott; ennek fele c, ezt kell kivonni a p-edik ' +
    `helytől kezdve. Felezés ${kModulus}-es maradékkal: a páros kód fele egyszerűen a fele; a páratlant előbb ` +
    `párossá tesszük ${kModulus} hozzáadásával, ami ${kModulus}-es maradékkal nem változtat rajta (2 × 16 = 32 ≡ 1, ` +
    'ezért 1 fele 16).',
  teachHalvingWorked: ({position, value, odd, even, half}) => (odd
    ? `A választott lépésnél ${az(position)} ${position}. helyen ${value} áll, ez páratlan: ${value} + ${kModulus} = ` +
      `${even}, ennek fele ${half}.`
    : `A választott lépésnél ${az(position)} ${position}. helyen ${value} áll, ez páros: a fele ${half}.`),
  teachChartCaption: 'A betűk és kódjaik',
  teachChartLetter: 'Betű',
  teachChartCode: 'Kód',
  teachChartScrolls: 'A táblázat szélesebb a képernyőnél, oldalra görgethető: húzza el, vagy használja a ' +
    'nyílbillentyűket, ha rajta a fókusz.',
  teachChartMarked: (letters) => (letters.length === 0 ? 'Válasszon egy cellát, és itt megjelölődnek a betűi.'
    : `Megjelölve: ${letters.map(({letter, code}) => `${letter} (${code})`).join(', ')}.`),
  teachStepper: 'Lépésenként',
  teachToStart: 'Az elejére',
  teachPrevious: 'Előző lépés',
  teachNext: 'Következő lépés',
  teachToEnd: 'A végére',
  teachPlay: 'Lejátszás',
  teachPause: 'Megállítás',
  teachPace: 'Tempó',
  teachPaceSeconds: (seconds) => `${seconds} mp-enként egy lépés`,
  teachStepShown: ({shown, total, kind, label}) => (shown === 0 ? `Még egy lépés sem látható (összesen ${total}): csak a szöveg.`
    : `Látható: ${shown}/${total}. lépés: ${kind === 'encoding' ? 'kódolás' : 'dekódolás'}, a konzol ${label}. lépése.`),
  teachStepKeys: 'Billentyűk, ha itt a fókusz: ← és → egy lépés vissza és előre, Home és End az eleje és a vége, P lejátszás vagy megállítás.',
  teachProjector: 'Kivetítő nézet',
  teachConceal: 'Az eredmények elrejtése',
  teachReveal: 'Felfedés',
  teachConcealKeys: 'Ha az eredmények rejtve vannak, a látható lépés által megváltoztatott cellák a Felfedésig üresek ' +
    'maradnak, hogy előbb az osztály számolja ki őket; kivetítő nézetben az R vagy az Enter fedi fel őket.',
  teachCellHidden: ({position}) =>
    `${capital(az(position))} ${position}. hely: rejtve a felfedésig. Mi áll itt a lépés után?`,
  teachPrintWhat: 'Papírra',
  teachPrintChoices: {full: 'minden: betűk és kódok', compact: 'tömören: csak a betűk',
                      shown: 'az eddig látható lépések'},
  teachCopyPass: 'A választott menet másolása',
  teachDownloadCsv: 'Minden menet CSV-ben',
  teachCopyEncoded: 'A kódolt szöveg másolása',
  teachPrint: 'Nyomtatás',
  teachCsvName: 'trivelandoram-lepesek.csv',
  teachCopied: (text) => `Vágólapra másolva: ${isolated(text)}`,
  teachCopyRefused: (text) => `A böngésző nem engedte a másolást; itt kijelölheti: ${isolated(text)}`,
  teachDownloaded: (name) => `Mentve: ${name}.`,
  teachCsvHead: ['menet', 'lépés', 'hely', 'betű', 'kód', 'érték'],
  teachPassNames: {encoding: 'kódolás', decoding: 'dekódolás'},
};

// The pictures' words (picture_words.js) are the teaching section's too.
export const kTeachingTexts = {hu: {...hu, ...kPictureTexts.hu}, en: {...en, ...kPictureTexts.en}};
