// What the teaching section's tests stand on: the program's letters, a
// stand-in binding that answers abc's mode-3 run (1 3 4 -> 2 8 18 and back)
// and m + 23 from canned records, as app/web_steps_test.cc holds the
// program to (anything else it is asked throws), and a run's model fed
// from it by the run's notices.

import { Lifetime } from '../../web/base/lifetime.js';
import { RunModel } from '../../web/model/run_model.js';

export const kGlyphs = ['_', 'a', 'á', 'b', 'c', 'd', 'e', 'é', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'ö',
                        'p', 'q', 'r', 's', 't', 'u', 'ü', 'v', 'w', 'x', 'y', 'z'];
export const glyph = (code) => kGlyphs[code];

// [kind, before, amount] -> [unreduced, wraps, result], as the program answers.
const kCells = new Map([
  ['encoding 1 1', [2, false, 2]], ['encoding 3 1', [4, false, 4]], ['encoding 4 1', [5, false, 5]],
  ['encoding 4 4', [8, false, 8]], ['encoding 5 4', [9, false, 9]], ['encoding 9 9', [18, false, 18]],
  ['encoding 23 23', [46, true, 15]], ['encoding 15 23', [38, true, 7]],
  ['decoding 18 9', [9, false, 9]], ['decoding 8 4', [4, false, 4]], ['decoding 9 4', [5, false, 5]],
  ['decoding 2 1', [1, false, 1]],
  ['decoding 4 1', [3, false, 3]], ['decoding 5 1', [4, false, 4]], ['decoding 4 5', [-1, true, 30]],
  ['decoding 0 30', [-30, true, 1]],
]);
// value -> [odd, even, half, lifted]
const kHalvings = new Map([[18, [false, 18, 9, 49]], [8, [false, 8, 4, 39]], [2, [false, 2, 1, 33]], [1, [true, 32, 16, 32]]]);

// abc's steps in mode 3, as the binding's cascade() gives them.
export const kAbcSteps = [
  {pass: 'encoding', label: 1, position: 1, amount: 1, codes: [2, 4, 5]},
  {pass: 'encoding', label: 2, position: 2, amount: 4, codes: [2, 8, 9]},
  {pass: 'encoding', label: 3, position: 3, amount: 9, codes: [2, 8, 18]},
  {pass: 'decoding', label: 2, position: 3, amount: 9, codes: [2, 8, 9]},
  {pass: 'decoding', label: 1, position: 2, amount: 4, codes: [2, 4, 5]},
  {pass: 'decoding', label: 0, position: 1, amount: 1, codes: [1, 3, 4]},
];

// A binding that stands in for the program's: `cascade(codes, mode)` its
// steps, and a cell's arithmetic and a halving from tables of what the
// program answers (`cells`: "kind before amount" -> [unreduced, wraps,
// result]; `halvings`: value -> [odd, even, half, lifted]); a question it
// was not given the answer of throws, so that a test asks only those.
export function standIn({cascade, cells, halvings}) {
  return {
    cascade,
    glyph,
    cell(kind, before, amount) {
      const answer = cells.get(`${kind} ${before} ${amount}`);
      if (!answer) throw new Error(`not asked of the program: ${kind} ${before} ${amount}`);
      const [unreduced, wraps, result] = answer;
      return {before, amount, unreduced, wraps, result};
    },
    halving(value) {
      if (!halvings.has(value)) throw new Error(`not asked of the program: the half of ${value}`);
      const [odd, even, half, lifted] = halvings.get(value);
      return {value, odd, even, half, lifted};
    },
  };
}

export const standInBinding = standIn({
  cascade: (codes, mode) => kAbcSteps.filter((step) => mode === 3 || step.pass === (mode === 1 ? 'encoding' : 'decoding')),
  cells: kCells, halvings: kHalvings,
});

// A run's model as RunModels makes it, for abc in `mode`: `feed(...)` its
// notices ('text' and 'pass-begins' by name), `bind()` the binding.
export function abcModel(mode = 3) {
  const run = {number: 1, lifetime: new Lifetime(), dialogue: {text: null}};
  const model = new RunModel(run, (error) => {
    throw error;
  });
  const feed = (...notices) => {
    for (const notice of notices) {
      if (notice === 'text') {
        run.dialogue.text = {codes: [1, 3, 4], letters: 'abc', end: 'lineEnd', line: 'abc', stop: null};
        model.take({type: 'text'});
      } else if (typeof notice === 'string') {
        model.take({type: 'pass-begins', pass: notice});
      } else {
        model.take(notice);
      }
    }
  };
  model.take({type: 'mode', mode});
  return {run, model, feed, bind: () => model.bind(standInBinding)};
}
