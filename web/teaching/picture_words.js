// The words of the teaching section's pictures, in Hungarian and in English:
// the wheel of the 31 codes for the chosen cell (its sentence, the sum in
// its middle, what "modulo 31" and "≡" mean, told once beside it) and the
// halving of a decoding step (its two candidates). Only words: every number
// is the run model's answer, handed in (pictures.js's cellPicture()).
// words.js merges this table into the teaching section's; every key starts
// with "teach".

const kModulus = 31;

// A number as it is printed, its minus sign the typographic one.
const number = (n) => (n < 0 ? `−${-n}` : `${n}`);
// Hungarian "a" or "az" before a number, as it is read out (words.js's
// rule); the numbers here stay below 100.
const az = (n) => (n === 1 || n === 5 || (n >= 50 && n <= 59) ? 'az' : 'a');
const capital = (text) => text.charAt(0).toUpperCase() + text.slice(1);

// The sum in the wheel's middle, the same in both languages: {kind, shape,
// before, amount, unreduced, wraps, result, letterBefore}, lines top down.
function wheelMiddle({kind, shape, before, amount, unreduced, wraps, result, letterBefore}, stays) {
  if (shape !== 'worked') return shape === 'held' ? [`${letterBefore} ${before}`] : [`${letterBefore} ${before}`, stays];
  const sum = `${before} ${kind === 'encoding' ? '+' : '−'} ${amount} = ${number(unreduced)}`;
  return wraps ? [sum, `≡ ${result}`, `(mod ${kModulus})`] : [sum];
}

// The worked sum of a cell's sentence, ≡ where it wrapped.
const sumOf = ({kind, before, amount, unreduced, wraps, result}) =>
  `${before} ${kind === 'encoding' ? '+' : '−'} ${amount} = ${number(unreduced)}` + (wraps ? ` ≡ ${result}` : '');

const en = {
  // A picture (pictures.js's cellPicture()) with its letters.
  teachWheelSentence(picture) {
    const {kind, shape, position, letterBefore, before, amount, wraps, result, letterResult} = picture;
    const at = `The wheel of the ${kModulus} codes, position ${position}: `;
    if (shape === 'held') return `${at}${letterBefore} (${before}) is marked.`;
    if (shape === 'untouched') return `${at}the step leaves it alone, so ${letterBefore} (${before}) stays where it is.`;
    const from = `${at}from ${letterBefore} (${before}), `;
    if (amount === 0) return `${from}0 places: the code stays ${letterResult} (${result}): ${sumOf(picture)}.`;
    const places = `${amount} place${amount === 1 ? '' : 's'}`;
    const way = kind === 'encoding' ? `${places} on, clockwise${wraps ? ', past 30 and 0' : ''}`
      : `${places} back, anticlockwise${wraps ? ', past 0 and 30' : ''}`;
    return `${from}${way}, to ${letterResult} (${result}): ${sumOf(picture)}${wraps ? ` modulo ${kModulus}` : ''}.`;
  },
  teachWheelMiddle: (picture) => wheelMiddle(picture, 'stays'),
  teachWheelLegend: 'Dashed ring: the code before the step. Solid ring: the code after it. The arrow: the amount, ' +
    'counted round the wheel.',
  teachWheelModulo: `Modulo ${kModulus}: the ${kModulus} codes go round like the hours on a clock, so after 30 comes 0 ` +
    `again. Counting on past 30 is the same as taking ${kModulus} away; counting back past 0, the same as adding ` +
    `${kModulus}. The sign ≡ (say “is congruent to”) joins two numbers that land on the same place of the wheel: ` +
    `they differ by ${kModulus}, or by a whole number of ${kModulus}s.`,
  // {position, value, odd, even, half, lifted}: the halving of the step at `position`.
  teachHalvingSentence: ({position, value, odd, even, half, lifted}) =>
    `The halving at position ${position}: ${value} and ${value} + ${kModulus} = ${lifted} land on the same place of ` +
    `the wheel. ${odd ? value : lifted} is odd, ${even} is even: ${even} ÷ 2 = ${half}, the step’s amount.`,
  teachHalvingLifted: (value, lifted) => `${value} + ${kModulus} = ${lifted}`,
  teachHalvingDivided: (even, half) => `${even} ÷ 2 = ${half}`,
  teachHalvingEven: 'even',
  teachHalvingOdd: 'odd',
};

const hu = {
  teachWheelSentence(picture) {
    const {kind, shape, position, letterBefore, before, amount, wraps, result, letterResult} = picture;
    const at = `A ${kModulus} kód kereke, ${az(position)} ${position}. hely: `;
    if (shape === 'held') return `${at}megjelölve ${letterBefore} (${before}).`;
    if (shape === 'untouched') return `${at}a lépés nem változtat rajta, ${letterBefore} (${before}) a helyén marad.`;
    const from = `${at}indulás: ${letterBefore} (${before}); `;
    if (amount === 0) return `${from}0 lépés: a kód marad ${letterResult} (${result}). ${sumOf(picture)}.`;
    const way = kind === 'encoding' ? `${amount} lépés előre, az óramutató járásával egyezően${wraps ? ', a 30-on és a 0-n át' : ''}`
      : `${amount} lépés vissza, az óramutató járásával ellentétesen${wraps ? ', a 0-n és a 30-on át' : ''}`;
    return `${from}${way}; érkezés: ${letterResult} (${result}). ${sumOf(picture)}` +
      `${wraps ? ` (modulo ${kModulus})` : ''}.`;
  },
  teachWheelMiddle: (picture) => wheelMiddle(picture, 'marad'),
  teachWheelLegend: 'Szaggatott karika: a kód a lépés előtt. Folytonos karika: a kód a lépés után. A nyíl: az ' +
    'érték, a kerék körül számolva.',
  teachWheelModulo: `Modulo ${kModulus} (${kModulus}-es maradékkal): a ${kModulus} kód körbe jár, mint az órán az ` +
    `órák, így a 30 után újra a 0 jön. A 30-on túl továbbszámolni ugyanaz, mint ${kModulus}-et levonni; a 0 alá ` +
    `visszaszámolni ugyanaz, mint ${kModulus}-et hozzáadni. A ≡ jel (mondd: „kongruens”) két olyan számot köt ` +
    `össze, amelyek a kerék ugyanazon helyére esnek: a különbségük ${kModulus}, vagy ${kModulus} többszöröse.`,
  teachHalvingSentence: ({position, value, odd, even, half, lifted}) =>
    `Felezés ${az(position)} ${position}. helyen: ${az(value)} ${value} és ${az(value)} ${value} + ${kModulus} = ` +
    `${lifted} a kerék ugyanazon helyére esik. ${capital(az(odd ? value : lifted))} ${odd ? value : lifted} ` +
    `páratlan, ${az(even)} ${even} páros: ${even} : 2 = ${half}, ez a lépés értéke.`,
  teachHalvingLifted: (value, lifted) => `${value} + ${kModulus} = ${lifted}`,
  teachHalvingDivided: (even, half) => `${even} : 2 = ${half}`,
  teachHalvingEven: 'páros',
  teachHalvingOdd: 'páratlan',
};

export const kPictureTexts = {hu, en};
