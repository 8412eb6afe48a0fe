// What a learner types into a cell, as the number the program judges: a
// letter as the console shows it (the program's own glyphs), a blank or
// "_" for the space as on the terminal, or a code or a sum written out
// ("46", "-3"). Pure.

// The letters of the program's codes, each to its code: `glyph(code)` asked
// from 0 up until it knows no more (it throws past the last code).
export function letterCodes(glyph) {
  const codes = new Map();
  for (let code = 0; code < 256; ++code) {
    let letter;
    try {
      letter = glyph(code);
    } catch {
      break;
    }
    codes.set(letter, code);
  }
  // A blank is typed for the space, as on the terminal, where "_" shows it.
  if (codes.has('_')) codes.set(' ', codes.get('_'));
  return codes;
}

// The number `typed` stands for, by `codes` (letterCodes()): a letter's
// code, a number written out, null for nothing typed, undefined for what is
// neither a letter nor a number.
export function answerOf(typed, codes) {
  const text = String(typed ?? '');
  if (text === '') return null;
  if (codes.has(text)) return codes.get(text);
  const trimmed = text.trim();
  if (trimmed === '') return codes.get(' ');
  if (/^[-−+]?\d{1,3}$/.test(trimmed)) return Number(trimmed.replace('−', '-'));
  return codes.has(trimmed) ? codes.get(trimmed) : undefined;
}
