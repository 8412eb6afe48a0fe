// The words of the section about the cipher (index.html's #about-cipher),
// in Hungarian and in English: what the cipher is and is not, in words a
// pupil follows, and the sentences around the matrix of a pass. Only words
// here: every number of a table, a row or a sum is handed in (the
// program's). page/texts.js merges this table into each language's; every
// key starts with "aboutCipher", so none is another part's.

// "1 × 4 + 2 × 3": a row's terms as they are written out.
const terms = (list) => list.map(({coefficient, code}) => `${coefficient} × ${code}`).join(' + ');

// Hungarian "a" or "az" before a number, as it is read out: "az" before 1
// (egy), 5 (öt), 50–59 and 500–599 (ötven…, ötszáz…); the numbers here stay
// below 1000.
function az(n) {
  return n === 1 || n === 5 || (n >= 50 && n <= 59) || (n >= 500 && n <= 599) ? 'az' : 'a';
}

const en = {
  aboutCipherHeading: 'About this cipher',
  aboutCipherNoKey: 'There is no key. A real cipher has a secret, the key, which only the sender and the ' +
    'receiver know: without it the text stays hidden. The cascade has none. Anyone who knows the method can ' +
    'decode any text with it, just as this page does.',
  aboutCipherModulo: '“Modulo 31” means: keep only the remainder left after dividing by 31, so that every result ' +
    'is again one of the 31 codes, 0 to 30. For example, 32 modulo 31 is 1.',
  aboutCipherLinear: 'Each pass is linear modulo 31: after a whole pass, every code is a sum of the codes before ' +
    'it, each taken a fixed number of times, modulo 31. Written as a table of those numbers (a matrix), row i ' +
    'says how many times each code before the pass counts towards position i after it. The matrix is ' +
    'lower-triangular: above its diagonal every number is 0, because no step changes a position before its own. ' +
    'So the first positions after a pass depend only on the first positions before it. On the diagonal stands 2 ' +
    'for encoding (a position’s own code counts twice) and 16 for decoding: 2 × 16 = 32, and 32 modulo 31 is 1, ' +
    'so 16 times a code is its half.',
  aboutCipherStrength: 'What this means for its strength: it has none. The numbers of the matrix depend only on ' +
    'the positions, never on a secret, so the method is the whole secret. Someone who knows the method decodes ' +
    'everything at once, without seeing a single decoded text. Someone who does not can still find the matrix ' +
    'from a few texts and their encodings (a known-plaintext attack), with simple equations.',
  aboutCipherAutokey: 'An autokey cipher looks alike: there too, how far a letter is shifted comes from the text ' +
    'itself. But an autokey cipher starts its stream of shifts with a secret key, and without that key nobody ' +
    'can undo even the first letters. Here the first step adds the first code to itself: nothing but the text ' +
    'starts the stream, and nothing is secret.',
  aboutCipherMatrixHeading: 'The matrix of the run’s pass',
  aboutCipherMatrixHint: 'Each row is a position after the pass; each column a position before it, with its ' +
    'letter and code. The diagonal is bold and underlined; above it every number is 0. A row’s sum is each number times its column’s code, added up; modulo 31 it is the code ' +
    'the pass leaves there.',
  aboutCipherWaiting: 'The matrix appears here once the program has loaded.',
  aboutCipherEmpty: 'The run’s text is empty: its passes have no positions, so there is no matrix to show.',
  // {kind: 'encoding' | 'decoding', shown, total, example (the example's letters, or null for the run's text)}
  aboutCipherCaption({kind, shown, total, example}) {
    const pass = kind === 'encoding' ? 'encoding' : 'decoding';
    const which = shown === total ? `all ${total} positions` : `the first ${shown} of ${total} positions`;
    return example === null ? `The ${pass} pass of this run: ${which}.`
      : `An example, until a text is typed: the ${pass} pass over the text “${example}”, ${which}.`;
  },
  aboutCipherCorner: 'After the pass',
  aboutCipherBefore: 'Before the pass: position, letter (code)',
  aboutCipherColumn: ({position, letter, code}) => `${position}: ${letter} (${code})`,
  aboutCipherSum: 'Sum',
  aboutCipherResult: 'Modulo 31',
  aboutCipherResultCell: ({code, letter}) => `${code} ${letter}`,
  // {position, terms: [{coefficient, code}], sum, code, letter}: a row worked out.
  aboutCipherWorked: ({position, terms: list, sum, code, letter}) =>
    `Position ${position} after the pass: ${terms(list)} = ${sum}, and ${sum} modulo 31 is ${code}: ${letter}.`,
};

const hu = {
  aboutCipherHeading: 'Erről a rejtjelről',
  aboutCipherNoKey: 'Nincs kulcsa. Egy valódi rejtjelnek van titka, a kulcs, amelyet csak a küldő és a címzett ' +
    'ismer: nélküle a szöveg rejtve marad. A kaszkádnak nincs ilyen titka. Aki ismeri a módszert, bármely ' +
    'szöveget dekódolni tud vele, ahogy ez az oldal is.',
  aboutCipherModulo: 'A „31-es maradékkal” (modulo 31) azt jelenti: csak a 31-gyel való osztás maradékát tartjuk ' +
    'meg, így minden eredmény ismét a 31 kód egyike, 0 és 30 között. Például a 32 maradéka 31-gyel osztva 1.',
  aboutCipherLinear: 'Minden menet lineáris 31-es maradékkal: egy teljes menet után minden kód a menet előtti ' +
    'kódok összege, mindegyik rögzített számszor véve, 31-es maradékkal. Ha ezeket a számokat táblázatba ' +
    '(mátrixba) írjuk, az i-edik sor megmondja, hányszor számít a menet előtti kódok mindegyike a menet utáni ' +
    'i-edik helyen. A mátrix alsó háromszögmátrix: az átlója fölött minden szám 0, mert egyik lépés sem ' +
    'változtat a saját helye előtti helyeken. Így a menet utáni első helyek csak a menet előtti első helyektől ' +
    'függnek. Az átlóban kódoláskor 2 áll (a hely saját kódja kétszer számít), dekódoláskor 16: 2 × 16 = 32, ' +
    'és a 32 maradéka 31-gyel osztva 1, így egy kód 16-szorosa a kód fele.',
  aboutCipherStrength: 'Mit jelent ez az erősségére nézve? Azt, hogy nincs erőssége. A mátrix számai csak a ' +
    'helyektől függnek, soha nem egy titoktól, így maga a módszer az egész titok. Aki ismeri a módszert, ' +
    'mindent azonnal dekódol, anélkül hogy egyetlen dekódolt szöveget látna. Aki nem ismeri, az is megtalálja ' +
    'a mátrixot néhány szövegből és a kódolt párjukból (ismert nyílt szövegű támadás), egyszerű egyenletekkel.',
  aboutCipherAutokey: 'Egy autokulcsos rejtjel hasonlít rá: ott is magából a szövegből adódik, mennyivel tolódik ' +
    'el egy betű. Az autokulcsos rejtjel eltolásainak sorát azonban egy titkos kulcs indítja, és e kulcs ' +
    'nélkül még az első betűket sem lehet visszafejteni. Itt az első lépés az első kódot önmagához adja: a ' +
    'sort semmi más nem indítja, csak a szöveg, és semmi sem titkos.',
  aboutCipherMatrixHeading: 'A futás menetének mátrixa',
  aboutCipherMatrixHint: 'Minden sor egy hely a menet után; minden oszlop egy hely a menet előtt, a betűjével és ' +
    'a kódjával. Az átló félkövér és aláhúzott; fölötte minden szám 0. Egy sor összege a számai és az oszlopuk kódjának szorzatai összeadva; ennek 31-es maradéka ' +
    'az a kód, amelyet a menet ott hagy.',
  aboutCipherWaiting: 'A mátrix itt jelenik meg, amint a program betöltődött.',
  aboutCipherEmpty: 'A futás szövege üres: a meneteinek nincs egy helyük sem, így nincs mátrix, amit mutatni ' +
    'lehetne.',
  aboutCipherCaption({kind, shown, total, example}) {
    const pass = kind === 'encoding' ? 'kódolás' : 'dekódolás';
    const which = shown === total ? `mind ${az(total)} ${total} hely` : `az első ${shown} hely ${az(total)} ${total} közül`;
    return example === null ? `A futás ${pass}i menete: ${which}.`
      : `Példa, amíg nincs beírt szöveg: a „${example}” szöveg ${pass}i menete, ${which}.`;
  },
  aboutCipherCorner: 'A menet után',
  aboutCipherBefore: 'A menet előtt: hely, betű (kód)',
  aboutCipherColumn: ({position, letter, code}) => `${position}: ${letter} (${code})`,
  aboutCipherSum: 'Összeg',
  aboutCipherResult: '31-es maradék',
  aboutCipherResultCell: ({code, letter}) => `${code} ${letter}`,
  aboutCipherWorked: ({position, terms: list, sum, code, letter}) =>
    `${az(position) === 'az' ? 'Az' : 'A'} ${position}. hely a menet után: ${terms(list)} = ${sum}, és ${az(sum)} ` +
    `${sum} maradéka 31-gyel osztva ${code}: ${letter}.`,
};

export const kAboutTexts = {hu, en};
