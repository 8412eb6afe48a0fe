// What the tests of the section about the cipher stand on: the program's
// tables of six positions, read from the C++ test that holds them to the
// program's passes (cipher/pass_matrix_test.cc), so that they cannot drift
// from it; a stand-in binding that answers passMatrix() from them, box()
// for the example and cascade() for abc (teaching_fakes.mjs's steps, the
// report's); and a run's model fed by a run's notices.

import { readFileSync } from 'node:fs';

import { Lifetime } from '../../web/base/lifetime.js';
import { RunModel } from '../../web/model/run_model.js';
import { glyph, kAbcSteps } from './teaching_fakes.mjs';

const source = readFileSync(new URL('../../cipher/pass_matrix_test.cc', import.meta.url), 'utf8');
function pinned(name) {
  const body = new RegExp(`const Table ${name} = \\{([^;]*)\\};`).exec(source)[1];
  return [...body.matchAll(/\{([\d, ]+)\}/g)].map(([, row]) => row.split(',').map(Number));
}
export const kTables = {encoding: pinned('kEncodingSix'), decoding: pinned('kDecodingSix')};

// The example's codes as the program reads "titok".
export const kTitok = [23, 11, 23, 17, 13];

export const aboutBinding = {
  glyph,
  passMatrix(kind, codes) {
    if (codes.length > 6) throw new Error(`asked for ${codes.length} positions`);
    const rows = codes.map((_, i) => {
      const coefficients = kTables[kind][i].slice(0, codes.length);
      const sum = coefficients.reduce((total, c, j) => total + c * codes[j], 0);
      return {coefficients, sum, code: sum % 31};
    });
    return {size: codes.length, rows};
  },
  box(text) {
    if (text !== 'titok') throw new Error(`not asked of the program: ${text}`);
    return {codes: kTitok, encoded: [], decoded: [], stop: null};
  },
  // abc's steps; for any other text one step a position, the pass's end at each.
  cascade(codes, mode) {
    if (codes.join() === '1,3,4') return kAbcSteps.filter((s) => mode === 3 || s.pass === (mode === 1 ? 'encoding' : 'decoding'));
    const end = this.passMatrix('encoding', codes.slice(0, 6)).rows.map((row) => row.code);
    return codes.map((_, i) => ({pass: 'encoding', label: i + 1, position: i + 1, amount: 0, codes: end}));
  },
};

// A run's model as RunModels makes it: `text(codes, letters)` the run's
// text notice, `pass(kind)` a pass begun, `bind()` the binding.
export function aboutModel(mode) {
  const run = {number: 1, lifetime: new Lifetime(), dialogue: {text: null}};
  const model = new RunModel(run, (error) => {
    throw error;
  });
  model.take({type: 'mode', mode});
  return {
    run, model,
    text(codes, letters) {
      run.dialogue.text = {codes, letters, end: 'lineEnd', line: letters, stop: null};
      model.take({type: 'text'});
    },
    pass: (kind) => model.take({type: 'pass-begins', pass: kind}),
    bind: () => model.bind(aboutBinding),
  };
}
