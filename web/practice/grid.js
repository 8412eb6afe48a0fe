// The grid of a step for the learner to work, as elements: a caption, a
// head, and a row per cell the step changes (its position, its code before,
// the learner's field, the verdict, a hint and "show"), each named for a
// screen reader by its step and position. The letters are the program's
// (`glyph(code)`); what the learner types is kept as typed, as text.

// The table of `turn` (turn.js's StepTurn) in `texts`; `made(cell, row)`
// for each cell's row, `row` {input, verdict, hint, show, said, row: the
// tr}, for the caller's listeners.
export function gridTable(document, texts, turn, glyph, made) {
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
  for (const cell of turn.cells) {
    const row = cellRow(make, texts, turn, cell, glyph);
    made(cell, row);
    body.append(row.row);
  }
  table.append(thead, body);
  return table;
}

function cellRow(make, texts, turn, cell, glyph) {
  const {position} = cell;
  const names = {label: turn.label, position};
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
