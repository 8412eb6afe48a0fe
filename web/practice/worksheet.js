// A worksheet from its link (#worksheet=SEED&n=6&len=5&pass=encode): N
// exercises of the program's own word list, the same for one seed on every
// machine (the program's seedOf() takes the seed as text), each with the
// passes the program's own cipher runs over it, for a blank grid and its
// answer key. Pure but for the binding it is handed.

export const kSheetDefaults = {n: 6, length: 5, pass: 'encode'};
export const kMostExercises = 20;

// What `hash` (location.hash) asks for: {seed, n, length, pass} where it
// names a worksheet (the fields left out as kSheetDefaults), null where it
// names none; a count, a length or a pass it cannot have is the default's.
export function parseWorksheet(hash) {
  const fields = new Map();
  for (const part of String(hash ?? '').replace(/^#/, '').split('&')) {
    const at = part.indexOf('=');
    if (at < 0) continue;
    let value;
    try {
      value = decodeURIComponent(part.slice(at + 1).replace(/\+/g, ' '));
    } catch {
      return null;
    }
    const key = part.slice(0, at);
    if (!fields.has(key)) fields.set(key, value);
  }
  const seed = fields.get('worksheet');
  if (seed === undefined || seed === '') return null;
  const n = Number(fields.get('n'));
  const length = Number(fields.get('len'));
  return {
    seed,
    n: Number.isInteger(n) && n >= 1 && n <= kMostExercises ? n : kSheetDefaults.n,
    length: [3, 5, 8].includes(length) ? length : kSheetDefaults.length,
    pass: ['encode', 'decode'].includes(fields.get('pass')) ? fields.get('pass') : kSheetDefaults.pass,
  };
}

// The link of a worksheet ({seed, n, length, pass}), which parseWorksheet()
// reads back as the same.
export function formatWorksheet({seed, n, length, pass}) {
  return `#worksheet=${encodeURIComponent(seed)}&n=${n}&len=${length}&pass=${pass}`;
}

// The sheet of `settings` (parseWorksheet()'s) by `binding` (model/binding.js's
// ProgramBinding): [{index (1-based), start: the codes given, steps: the
// binding's cascade() of the pass, result: the codes it ends with}]. An
// exercise to decode gives the encoding of the program's word, so that its
// decoding ends with the word. Throws as the binding does.
export function sheetOf(binding, {seed, n, length, pass}) {
  const sheet = [];
  for (let i = 0; i < n; ++i) {
    const word = binding.exercise(seed, i, length);
    const start = pass === 'encode' ? word : binding.cascade(word, 1).at(-1).codes;
    const steps = binding.cascade(start, pass === 'encode' ? 1 : 2);
    sheet.push({index: i + 1, start, steps, result: steps.length > 0 ? steps.at(-1).codes : start});
  }
  return sheet;
}
