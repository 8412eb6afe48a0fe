// What a visitor takes away from the picture: a pass as tab-separated text
// (a spreadsheet takes it pasted), every pass as CSV, and the encoded text.
// Pure: the letters come from `glyph(code)` (the program's, "_" for the
// space), the words from one language of words.js.

// The pass's rows (model/rows.js's passRows()) as text: a head row numbering
// the positions, then each row's label and, per position, its letter and
// code. `labelOf(row)` names a row.
export function passTsv(glyph, rows, labelOf) {
  const n = rows[0]?.codes.length ?? 0;
  const head = ['', ...Array.from({length: n}, (_, i) => String(i + 1))];
  return [head, ...rows.map((row) => [labelOf(row), ...row.codes.map((code) => `${glyph(code)} ${code}`)])]
    .map((cells) => cells.join('\t')).join('\n');
}

const csvField = (value) => (/[",\r\n]/.test(String(value)) ? `"${String(value).replace(/"/g, '""')}"` : String(value));

// Every pass as CSV: a line per step and position, what the step left
// there: the pass, the step's label as the console writes it, the
// position, the letter, its code, and the amount the step added there
// (taken away: negative), empty where the step left the position alone.
// CR LF line ends, with a byte order mark that spreadsheets take as UTF-8.
export function runCsv(texts, glyph, passes) {
  const lines = [texts.teachCsvHead];
  for (const pass of passes) {
    for (const step of pass.steps) {
      step.codes.forEach((code, i) => {
        const changed = i + 1 >= step.position;
        const amount = !changed ? '' : pass.kind === 'encoding' || step.amount === 0 ? step.amount : -step.amount;
        lines.push([texts.teachPassNames[pass.kind], step.label, i + 1, glyph(code), code, amount]);
      });
    }
  }
  return '\uFEFF' + lines.map((fields) => fields.map(csvField).join(',')).join('\r\n') + '\r\n';
}

// The text the encoding pass gave, the space as a space; null where no
// encoding pass ran (or it has not yet ended).
export function encodedText(glyph, passes) {
  const encoding = passes.find((pass) => pass.kind === 'encoding');
  if (!encoding) return null;
  const codes = encoding.steps.length > 0 ? encoding.steps.at(-1).codes : encoding.start;
  return codes.map((code) => glyph(code)).map((letter) => (letter === '_' ? ' ' : letter)).join('');
}
