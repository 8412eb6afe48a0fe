// The slips a learner makes in one cell of a step, each by its definition:
// for a cell, the answers each slip gives, and so which verdict the program
// owes an answer. Worked here apart from the program, for the browser tests
// to pick wrong answers that make each slip; held to the judge's own table
// of worked slips (cipher/cell_judge_test.cc) by slipsOfTable().
'use strict';

const fs = require('fs');
const path = require('path');

const kModulus = 31;
const kLetters = '_aábcdeéfghijklmnoöpqrstuüvwxyz';
const reduced = (value) => ((value % kModulus) + kModulus) % kModulus;
const halfOf = (code) => (code % 2 === 0 ? code : code + kModulus) / 2;

// The verdicts in the order the program gives the first that matches.
const kVerdicts = ['right', 'ownCellLeftOut', 'earlierCellChanged', 'wrapForgotten', 'wrapNotDue', 'oppositeOperation',
                   'oddHalvedWithout31', 'codeBeforePass', 'notRight'];

// The answers each verdict stands for at `cell`: {kind: 'encoding' or
// 'decoding', before, passStart (codes), step (the step's position),
// position}, as {verdict: [answers]} (notRight: none of the others).
function answersOf({kind, before, passStart, step, position}) {
  const sign = kind === 'encoding' ? 1 : -1;
  const amountOf = (code) => (kind === 'encoding' ? code : halfOf(code));
  const own = before[step - 1];
  const code = before[position - 1];
  const amount = amountOf(own);
  const moved = code + sign * amount;
  if (position < step) return {right: [code], earlierCellChanged: [moved, reduced(moved)]};
  const result = reduced(moved);
  const opposite = code - sign * amount;
  const halved = code - Math.floor(own / 2);
  return {
    right: [result],
    // The step's own code left as it was.
    ownCellLeftOut: position === step ? [code] : [],
    // The sum past 30 (the difference below 0) not brought back.
    wrapForgotten: moved !== result ? [moved] : [],
    // 31 once too often: where no wrap was due, or on top of the one that was.
    wrapNotDue: [result - sign * kModulus],
    // Encoding taking the amount away, decoding adding it.
    oppositeOperation: [opposite, reduced(opposite)],
    // Decoding: an odd code halved as it is (rounded down), without 31 added first.
    oddHalvedWithout31: kind === 'decoding' && own % 2 !== 0 ? [halved, reduced(halved)] : [],
    // The amount taken from the step position's code before the pass, or the
    // amount worked on the cell's code before the pass.
    codeBeforePass: [reduced(code + sign * amountOf(passStart[step - 1])),
                     reduced(passStart[position - 1] + sign * amount)],
  };
}

// The verdict `answer` is owed at `cell` (answersOf()'s): the first whose
// answers hold it.
function verdictOf(cell, answer) {
  const answers = answersOf(cell);
  return kVerdicts.find((verdict) => (answers[verdict] ?? []).includes(answer)) ?? 'notRight';
}

// The rows of the judge's table of worked slips in cipher/cell_judge_test.cc:
// [{what, cell, answer, verdict}].
function slipsOfTable(repository) {
  const source = fs.readFileSync(path.join(repository, 'cipher', 'cell_judge_test.cc'), 'utf8');
  const table = source.slice(source.indexOf('const Slip slips[] = {'));
  const codes = (list) => list.split(',').map(Number);
  const row = /\{"([^"]*)",\s*(true|false),\s*\{([^}]*)\},\s*\{([^}]*)\},\s*(\d+),\s*(\d+),\s*(-?\d+),\s*V::k(\w+)\}/g;
  return Array.from(table.slice(0, table.indexOf('};')).matchAll(row), (m) => ({
    what: m[1],
    cell: {kind: m[2] === 'true' ? 'decoding' : 'encoding', before: codes(m[3]), passStart: codes(m[4]),
           step: Number(m[5]), position: Number(m[6])},
    answer: Number(m[7]),
    verdict: m[8].charAt(0).toLowerCase() + m[8].slice(1),
  }));
}

// The steps of a pass over `codes`, worked: [{kind, position, amount,
// before, after, passStart}] in the order a learner works them.
function passOf(codes, kind) {
  const steps = [];
  let now = [...codes];
  const n = codes.length;
  for (let i = 0; i < n; ++i) {
    const position = kind === 'encoding' ? i + 1 : n - i;
    const amount = kind === 'encoding' ? now[position - 1] : halfOf(now[position - 1]);
    const after = now.map((code, j) => (j + 1 < position ? code
      : reduced(kind === 'encoding' ? code + amount : code - amount)));
    steps.push({kind, position, amount, before: now, after, passStart: codes});
    now = after;
  }
  return steps;
}

// How `answer` is typed as on the terminal: a letter for a code (`space`
// for the space: '_' or ' '), else the number written out.
function typedOf(answer, space = '_') {
  if (answer < 0 || answer >= kModulus) return String(answer);
  return answer === 0 ? space : kLetters[answer];
}

// One slip of each kind in `verdicts` planned over `steps` (passOf()'s),
// each at a cell of its own: Map('step index/position' -> {verdict,
// answer, typed}), the wrong answer typed so that no part of it typed on
// the way (or left while it is taken back) is right. Throws where a kind
// finds no cell.
function planSlips(steps, verdicts) {
  const plan = new Map();
  for (const verdict of verdicts) {
    let found = null;
    for (const [s, step] of steps.entries()) {
      for (let position = step.position; position <= step.before.length && !found; ++position) {
        const key = `${s}/${position}`;
        if (plan.has(key)) continue;
        const cell = {kind: step.kind, before: step.before, passStart: step.passStart, step: step.position, position};
        const right = step.after[position - 1];
        for (const answer of kCandidates) {
          if (found) break;
          const typed = typedOf(answer, plan.size % 2 === 0 ? '_' : ' ');
          const parts = Array.from(typed, (_, i) => typed.slice(0, i + 1));
          const safe = parts.every((part) => !/^-?\d+$/.test(part) || Number(part) !== right);
          if (safe && verdictOf(cell, answer) === verdict) found = {key, verdict, answer, typed};
        }
      }
      if (found) break;
    }
    if (!found) throw new Error(`no cell of the pass can make the slip ${verdict}`);
    plan.set(found.key, found);
  }
  return plan;
}

// The answers tried for a slip: the codes first, typed as letters, then the
// numbers written out.
const kCandidates = [...Array(3 * kModulus + 1).keys()].map((i) => i - kModulus)
  .sort((a, b) => (a < 0 || a >= kModulus) - (b < 0 || b >= kModulus) || a - b);

const codesOf = (text) => Array.from(text, (letter) => kLetters.indexOf(letter === ' ' ? '_' : letter));

module.exports = {kLetters, kVerdicts, answersOf, verdictOf, slipsOfTable, passOf, planSlips, typedOf, codesOf};
