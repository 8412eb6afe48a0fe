// The practice's words, in Hungarian and in English: Your turn on a step
// (its fields, the program's verdict on each answer, the hints), the
// exercises and the tab's tally, and the worksheet with its key. Only
// words here: every number and every verdict is handed in, the verdicts by
// the names the program gives them (cipher/cell_judge.h). page/texts.js
// merges this table into each language's; every key starts with "practice".

import { isolated } from '../base/isolate.js';

// A number as it is printed, its minus sign the typographic one.
const number = (n) => (n < 0 ? `−${-n}` : `${n}`);

// Hungarian "a" or "az" before a number, as it is read out (below 1000).
function az(n) {
  return n === 1 || n === 5 || (n >= 50 && n <= 59) || (n >= 500 && n <= 599) ? 'az' : 'a';
}
const capital = (text) => text.charAt(0).toUpperCase() + text.slice(1);

const en = {
  practiceHeading: 'Your turn',
  practiceIntro: 'Work the next step yourself: type each changed cell’s letter (a blank or _ for the space) or its ' +
    'code, and the program tells you whether it is right, or which slip it looks like.',
  practiceSwitch: 'Your turn',
  practiceOff: 'Switch on Your turn to work the next step of the run yourself.',
  practiceWaiting: 'Your turn begins once the run has read its text.',
  practiceNoStep: 'No step is left to work: every step of the run is shown.',
  practiceFromStart: 'Work from the first step',
  // {kind, label, position, amount, n}
  practiceStep: ({kind, label, position, amount}) => kind === 'encoding'
    ? `Step ${label}: position ${position}, amount ${amount}. Add ${amount} to position ${position} and to every later one, modulo 31.`
    : `Step ${label}: it undoes position ${position}, amount ${amount}. Take ${amount} away from position ${position} and from every later one, modulo 31.`,
  practiceGridCaption: (label) => `Step ${label}: your answers`,
  practicePosition: 'Position',
  practiceBefore: 'Before',
  practiceAnswer: 'Your answer',
  practiceVerdict: 'Verdict',
  practiceHelp: 'Help',
  practiceField: ({label, position}) => `Step ${label}, position ${position}`,
  practiceHint: 'Hint',
  practiceHintFor: ({label, position}) => `Hint for step ${label}, position ${position}`,
  practiceShow: 'Show',
  practiceShowFor: ({label, position}) => `Show the answer of step ${label}, position ${position}`,
  // {kind, before, amount, unreduced}
  practiceHintAmount: ({kind, before, amount}) => kind === 'encoding' ? `${before} + ${amount}` : `${before} − ${amount}`,
  practiceHintSum: ({kind, before, amount, unreduced}) =>
    `${before} ${kind === 'encoding' ? '+' : '−'} ${amount} = ${number(unreduced)}, before the wrap`,
  practiceUnknown: 'Not a letter or a code: type a letter, a blank or _ for the space, or a number.',
  practiceVerdicts: {
    right: 'Right.',
    ownCellLeftOut: 'The step’s own position changes too: you left it as it was.',
    earlierCellChanged: 'The amount went to a position before the step’s own, which the step leaves alone.',
    wrapForgotten: 'The wrap past 30 is forgotten: take the sum modulo 31.',
    wrapNotDue: 'The wrap was not due here (or was taken twice).',
    oppositeOperation: 'The wrong way round: encoding adds the amount, decoding takes it away.',
    oddHalvedWithout31: 'An odd code halves only after 31 is added to it.',
    codeBeforePass: 'That is the code before the pass began: start from the code the position holds now.',
    notRight: 'Not right.',
  },
  practiceCellSaid: ({label, position, verdict}) => `Step ${label}, position ${position}: ${verdict}`,
  practiceStepDone: (label) => `Step ${label} is done: every cell is right.`,
  practiceShownCell: ({label, position}) => `Step ${label}, position ${position}: shown.`,
  practiceExercises: 'Exercises',
  practiceLength: 'Letters',
  practiceEncode: 'Encode this',
  practiceDecode: 'Decode this',
  practiceOwn: 'My own text',
  practiceOwnEncode: 'Encode my text',
  practiceOwnDecode: 'Decode my text',
  practiceNoOwn: 'Type a text of your own first.',
  practiceStarted: ({pass, letters}) => `${pass === 'encode' ? 'Encoding' : 'Decoding'} ${letters}: work every step, ` +
    'starting with the first.',
  // {cells, firstRight, slips: [name], suggested}
  practiceTally: ({cells, firstRight, suggested}) => cells === 0
    ? `No cell worked yet in this tab. Suggested length: ${suggested} letters.`
    : `In this tab: ${firstRight} of ${cells} cells right at the first try. Suggested length of the next exercise: ` +
      `${suggested} letters.`,
  practiceTallySlips: (slips) => `Slips that came up most: ${slips.join('; ')}`,
  practiceSlipNames: {
    ownCellLeftOut: 'own position left out',
    earlierCellChanged: 'an earlier position changed',
    wrapForgotten: 'the wrap forgotten',
    wrapNotDue: 'a wrap not due',
    oppositeOperation: 'the opposite operation',
    oddHalvedWithout31: 'an odd code halved without 31',
    codeBeforePass: 'the code before the pass',
    notRight: 'other slips',
  },
  practiceWorksheetEncode: 'A worksheet of encodings',
  practiceWorksheetDecode: 'A worksheet of decodings',
  practiceWorksheetHeading: ({pass, length}) => `Worksheet: ${pass === 'encode' ? 'encoding' : 'decoding'}, ` +
    `${length} letters`,
  practiceWorksheetSeed: (seed) => `Sheet “${isolated(seed)}”`,
  practiceWorksheetTask: ({pass, index}) => `${index}. ${pass === 'encode' ? 'Encode' : 'Decode'} this text, step by step.`,
  practiceWorksheetName: 'Name:',
  practiceKeyHeading: 'Answer key',
  practiceKeyResult: (letters) => `Result: ${letters}`,
  practiceRowText: 'Text',
  practiceRowStep: ({label, position}) => `Step ${label} (position ${position})`,
  practicePrint: 'Print',
  practiceClose: 'Close the worksheet',
  practiceLoadFailed: 'The program could not be loaded: try again.',
};

const hu = {
  practiceHeading: 'Most Ön jön',
  practiceIntro: 'Dolgozza ki maga a következő lépést: írja be minden megváltozó cella betűjét (a szóközhöz ' +
    'szóközt vagy _ jelet) vagy kódját, és a program megmondja, jó-e, vagy melyik hibára hasonlít.',
  practiceSwitch: 'Most Ön jön',
  practiceOff: 'Kapcsolja be a „Most Ön jön” módot, hogy a futás következő lépését maga dolgozza ki.',
  practiceWaiting: 'A gyakorlás akkor kezdődik, amikor a futás beolvasta a szöveget.',
  practiceNoStep: 'Nincs több kidolgozandó lépés: a futás minden lépése látszik.',
  practiceFromStart: 'Kidolgozás az első lépéstől',
  practiceStep: ({kind, label, position, amount}) => kind === 'encoding'
    ? `${label}. lépés: ${position}. hely, hozzáadandó: ${amount}, ${az(position)} ${position}. helytől kezdve minden helyhez, 31-es maradékkal.`
    : `${label}. lépés: ${az(position)} ${position}. helyet vonja vissza, levonandó: ${amount}, ${az(position)} ${position}. helytől kezdve minden helyből, 31-es maradékkal.`,
  practiceGridCaption: (label) => `${label}. lépés: az Ön válaszai`,
  practicePosition: 'Hely',
  practiceBefore: 'Előtte',
  practiceAnswer: 'Az Ön válasza',
  practiceVerdict: 'Értékelés',
  practiceHelp: 'Segítség',
  practiceField: ({label, position}) => `${label}. lépés, ${position}. hely`,
  practiceHint: 'Súgó',
  practiceHintFor: ({label, position}) => `Súgó: ${label}. lépés, ${position}. hely`,
  practiceShow: 'Mutasd',
  // A button's name holds the word it shows, as speech input calls it by.
  practiceShowFor: ({label, position}) => `Mutasd a választ: ${label}. lépés, ${position}. hely`,
  practiceHintAmount: ({kind, before, amount}) => kind === 'encoding' ? `${before} + ${amount}` : `${before} − ${amount}`,
  practiceHintSum: ({kind, before, amount, unreduced}) =>
    `${before} ${kind === 'encoding' ? '+' : '−'} ${amount} = ${number(unreduced)}, a maradékképzés előtt`,
  practiceUnknown: 'Ez nem betű és nem kód: írjon betűt, a szóközhöz szóközt vagy _ jelet, vagy egy számot.',
  practiceVerdicts: {
    right: 'Jó.',
    ownCellLeftOut: 'A lépés saját helye is megváltozik: Ön változatlanul hagyta.',
    earlierCellChanged: 'A lépés saját helye előtti helyhez adta: azt a lépés nem változtatja.',
    wrapForgotten: 'Elmaradt az átfordulás 30 fölött: az összeg 31-es maradékát kell venni.',
    wrapNotDue: 'Itt nem kellett átfordulni (vagy kétszer történt meg).',
    oppositeOperation: 'Fordítva: kódoláskor hozzá kell adni, dekódoláskor levonni.',
    oddHalvedWithout31: 'Páratlan kódot csak 31 hozzáadása után lehet felezni.',
    codeBeforePass: 'Ez a menet előtti kód: a hely mostani kódjából kell kiindulni.',
    notRight: 'Nem jó.',
  },
  practiceCellSaid: ({label, position, verdict}) => `${label}. lépés, ${position}. hely: ${verdict}`,
  practiceStepDone: (label) => `${capital(az(label))} ${label}. lépés kész: minden cella jó.`,
  practiceShownCell: ({label, position}) => `${label}. lépés, ${position}. hely: megmutatva.`,
  practiceExercises: 'Feladatok',
  practiceLength: 'Betű',
  practiceEncode: 'Kódolja ezt',
  practiceDecode: 'Dekódolja ezt',
  practiceOwn: 'Saját szöveg',
  practiceOwnEncode: 'Saját szöveg kódolása',
  practiceOwnDecode: 'Saját szöveg dekódolása',
  practiceNoOwn: 'Előbb írjon be egy saját szöveget.',
  practiceStarted: ({pass, letters}) => `${pass === 'encode' ? 'Kódolás' : 'Dekódolás'}: ${letters}. Dolgozza ki ` +
    'minden lépését, az elsővel kezdve.',
  practiceTally: ({cells, firstRight, suggested}) => cells === 0
    ? `Ezen a lapon még nem dolgozott ki cellát. Javasolt hossz: ${suggested} betű.`
    : `Ezen a lapon ${cells} cellából ${firstRight} lett elsőre jó. A következő feladat javasolt hossza: ${suggested} betű.`,
  practiceTallySlips: (slips) => `A leggyakoribb hibák: ${slips.join('; ')}`,
  practiceSlipNames: {
    ownCellLeftOut: 'kimaradt a saját hely',
    earlierCellChanged: 'korábbi hely megváltoztatva',
    wrapForgotten: 'elmaradt átfordulás',
    wrapNotDue: 'fölösleges átfordulás',
    oppositeOperation: 'fordított művelet',
    oddHalvedWithout31: 'páratlan kód felezése 31 nélkül',
    codeBeforePass: 'a menet előtti kód',
    notRight: 'egyéb hibák',
  },
  practiceWorksheetEncode: 'Feladatlap kódolásokkal',
  practiceWorksheetDecode: 'Feladatlap dekódolásokkal',
  practiceWorksheetHeading: ({pass, length}) => `Feladatlap: ${pass === 'encode' ? 'kódolás' : 'dekódolás'}, ` +
    `${length} betű`,
  practiceWorksheetSeed: (seed) => `„${isolated(seed)}” lap`,
  practiceWorksheetTask: ({pass, index}) => `${index}. ${pass === 'encode' ? 'Kódolja' : 'Dekódolja'} lépésenként ezt a szöveget.`,
  practiceWorksheetName: 'Név:',
  practiceKeyHeading: 'Megoldókulcs',
  practiceKeyResult: (letters) => `Eredmény: ${letters}`,
  practiceRowText: 'Szöveg',
  practiceRowStep: ({label, position}) => `${label}. lépés (${position}. hely)`,
  practicePrint: 'Nyomtatás',
  practiceClose: 'A feladatlap bezárása',
  practiceLoadFailed: 'A programot nem sikerült betölteni: próbálja újra.',
};

export const kPracticeTexts = {hu, en};
