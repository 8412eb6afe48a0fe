// The grid of the step being worked, as elements: a row per cell the step
// changes (its position, its code before, the learner's field, the
// program's verdict, a hint and "show"), each row drawn as its cell is, in
// the texts handed in. No listeners and no state of its own: practice_run.js
// listens to the fields and buttons it gives and keeps the turn.

// The table of `turn` (turn.js's StepTurn) in `texts`, made in `document`,
// the codes before shown by `glyph(code)`: {table, fields: Map(position ->
// {input, verdict, hint, show, said, row})}.
export function gridOf(document, texts, turn, glyph) {
  const make = (tag, text) => {
    const element = document.createElement(tag);
    if (text !== undefined) element.textContent = text;
    return element;
  };
  const table = make('table');
  table.className = 'practice-table';
  table.append(make('caption', texts.practiceGridCaption(turn.label)));
  const head = make('tr');
  for (const key of ['practicePosition', 'practiceBefore', 'practiceAnswer', 'practiceVerdict', 'practiceHelp']) {
    const th = make('th', texts[key]);
    th.setAttribute('scope', 'col');
    head.append(th);
  }
  const thead = make('thead');
  thead.append(head);
  const body = make('tbody');
  const fields = new Map();
  for (const cell of turn.cells) {
    const row = rowOf(make, texts, turn.label, cell, glyph);
    fields.set(cell.position, row);
    body.append(row.row);
  }
  table.append(thead, body);
  return {table, fields};
}

function rowOf(make, texts, label, cell, glyph) {
  const {position} = cell;
  const names = {label, position};
  const tr = make('tr');
  const th = make('th', String(position));
  th.setAttribute('scope', 'row');
  const before = make('td', `${glyph(cell.before)} ${cell.before}`);
  before.lang = 'hu';
  const input = make('input');
  Object.assign(input, {type: 'text', value: cell.typed, maxLength: 4, size: 3, autocomplete: 'off',
                        spellcheck: false, lang: 'hu', dir: 'auto'});
  input.id = `practice-cell-${position}`;
  input.setAttribute('autocapitalize', 'none');
  input.setAttribute('autocorrect', 'off');
  input.setAttribute('aria-label', texts.practiceField(names));
  input.setAttribute('aria-describedby', `practice-verdict-${position}`);
  input.dataset.position = String(position);
  const answer = make('td');
  answer.append(input);
  const verdict = make('td');
  verdict.id = `practice-verdict-${position}`;
  const hint = make('button', texts.practiceHint);
  hint.type = 'button';
  hint.setAttribute('aria-label', texts.practiceHintFor(names));
  const show = make('button', texts.practiceShow);
  show.type = 'button';
  show.setAttribute('aria-label', texts.practiceShowFor(names));
  const said = make('span');
  said.className = 'practice-hint';
  const help = make('td');
  help.append(hint, ' ', show, ' ', said);
  tr.append(th, before, answer, verdict, help);
  return {input, verdict, hint, show, said, row: tr};
}

// `row` (gridOf()'s) as `cell` (turn.js's) is: the field, the verdict's
// words, the hint (`hint`: the turn's hintOf(cell)).
export function drawCell(row, cell, hint, texts) {
  if (row.input.value !== cell.typed) row.input.value = cell.typed;
  row.input.readOnly = cell.verdict === 'right';
  row.input.setAttribute('aria-invalid', String(cell.verdict !== null && cell.verdict !== 'right'));
  row.verdict.textContent = verdictWords(texts, cell.verdict);
  row.verdict.dataset.verdict = cell.verdict ?? '';
  row.row.className = cell.verdict === null ? '' : cell.verdict === 'right' ? 'right' : 'wrong';
  row.said.textContent = hint === null ? '' : hint.level === 1 ? texts.practiceHintAmount(hint) : texts.practiceHintSum(hint);
  row.hint.disabled = cell.verdict === 'right' || cell.hints >= 2;
  row.show.disabled = cell.verdict === 'right';
}

// The words of the program's `verdict` (a name, 'unknown' or null) in `texts`.
export function verdictWords(texts, verdict) {
  if (verdict === null) return '';
  return verdict === 'unknown' ? texts.practiceUnknown : texts.practiceVerdicts[verdict] ?? texts.practiceVerdicts.notRight;
}

const kMoves = {ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1};

// What key `event` in the field at `position` does among `positions` (the
// grid's, in order): 'commit' (Enter), the position an arrow key moves to,
// or null (the key is the field's own).
export function keyMove(event, positions, position) {
  if (event.ctrlKey || event.metaKey || event.altKey) return null;
  if (event.key === 'Enter') return 'commit';
  if (!Object.hasOwn(kMoves, event.key)) return null;
  return positions[positions.indexOf(position) + kMoves[event.key]] ?? null;
}
