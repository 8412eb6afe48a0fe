// The teaching picture wired to the cascade's picture (cascade_panel.js's
// panel) and to index.html's <section id="teaching">: the chosen cell's
// worked arithmetic, the row's sentence and the halving, from the program's
// own cipher layer; the code chart; step by step, with the explanation, the
// marked terminal line and the fragment following the step shown; decoding
// rows by the position they undo and the text a later pass starts from; the
// projector view; the pass, every pass and the encoded text to take away.
// The picture's own modules are left as they are: rows are marked as the
// panel makes them (a MutationObserver), a cell chosen through its hook.
// The terminal's step lines are found from the run's notices
// (pass_listing.js), and whatever it starts for a run (timers, idle work,
// the CSV's object URL, the terminal's marks) goes with the run's lifetime.

import { BindingLoader } from '../model/binding.js';
import { copyText } from '../base/clipboard.js';
import { CodeChart } from './code_chart.js';
import { encodedText, passTsv, runCsv } from './export.js';
import { PassListings, lineStart } from './pass_listing.js';
import { passRows, stepAt, stepCount } from '../model/rows.js';
import { cellArithmetic, cellWords, halvingWords, rowWords } from './explain.js';
import { StepThrough, kPaces, stepAction } from './step_through.js';
import { stepOfFragment, withStep } from '../run/share_link.js';
import { kTeachingTexts } from './words.js';

const loader = new BindingLoader();
const loadCascadeBinding = () => loader.load();
const kLineColour = '#6b5800';  // the marked step line, behind the terminal's light text
const kFragmentDelay = 250;  // ms

// `listener` for xterm.js to call: what it throws is reported on the
// console and never reaches the terminal's own work.
const apart = (listener) => (...args) => {
  try {
    listener(...args);
  } catch (error) {
    console.error(error);
  }
};

// `page`: {panel (CascadePanel), runs, screen (the runs' Screen), terminal
// (xterm.js's, or null), probe}; gives {render(language)}. What it shows is
// released at each run's start and what it starts for a run with the run's
// lifetime; the observer and the listeners live as long as the page.
export function installTeaching(document, {panel, runs, screen, terminal, probe}) {
  const $ = (id) => document.getElementById(id);
  const window = document.defaultView;
  let texts = kTeachingTexts.en;
  let program = null;  // {glyph, steps}, once the program's instance is there
  let chart = null;
  let chosen = null;  // {table, index, position}: a CascadeTable, its row, the cell (1..n)
  let moved = false;  // the visitor (or a link's step) moves the picture: rows are chosen as it goes
  let wanted = stepOfFragment(document.location.hash);  // a link's step, until the visitor moves
  let line = null;  // the marked terminal line: {marker, decoration}
  let lineOf = null;  // the step whose line is to be marked: {kind, index}
  let held = null;  // the step shown when the rows were last marked, or null: mark them all
  let cell = null;  // the chosen cell's element
  let run = null;  // the current run
  let listings = new PassListings();  // its passes' listings in its output
  const points = new Map();  // its pass -> a marker on the terminal's line its output stood on at 'pass-begins'
  let csv = null;  // the lifetime of the CSV's object URL, within the run's
  let clearFragment = () => {};
  const startRows = new Map();  // a later pass's table -> the head row of the text it starts from

  // Play's timers are the current run's: they stop with it.
  const timers = {
    setTimeout: (callback, ms) => run?.lifetime.timeout(callback, ms) ?? null,
    clearTimeout: (clear) => clear?.(),
  };
  const stepper = new StepThrough({
    onChange: show, timers,
    reducedMotion: window?.matchMedia?.('(prefers-reduced-motion: reduce)').matches ?? false,
  });

  // The passes on the page, in the run's order, with their tables.
  const tables = () => panel.tables.filter((table) => table.table.isConnected);
  const passes = () => tables().map((table) => table.pass);
  // The run's steps before a table's.
  const offsetOf = (table) => stepCount(tables().slice(0, tables().indexOf(table)).map((t) => t.pass));
  const hasTextRow = (table) => table.rows[0]?.step === null;

  // The program's second instance, the picture's, once for the page: the
  // run's comes first, so it is asked for in the idle time of a run's wait.
  let loading = false;
  function loadProgram() {
    if (loading) return;
    loading = true;
    loadCascadeBinding().then((binding) => {
      program = {glyph: (code) => binding.glyph(code), steps: binding};
      chart = new CodeChart(document, {chart: $('teaching-chart'), marked: $('teaching-marked')}, program.glyph);
      chart.render(texts);
      renderStartRows();
      explain();
      showButtons();
    }, () => {
      loading = false;  // no chart, no arithmetic; the run goes on, and a later wait tries again
    });
  }
  runs.on('waiting', ({run: waiting}) => {
    if (!loading) waiting.lifetime.idle(loadProgram);
  });

  // A row as the panel makes it: a decoding row names the position it
  // undoes beside the console's label (teaching.css's ::after, so the label's
  // text stays the console's), a row not yet shown is held back.
  function markRow(table, tr) {
    const row = table.row(tr.sectionRowIndex);
    if (!row) return;
    if (row.step && table.pass.kind === 'decoding') tr.cells[0].dataset.undoes = texts.undoes(row.step.position);
    tr.classList.toggle('teach-later', laterThan(table, tr.sectionRowIndex, stepper.shown));
    if (chosen?.table === table && chosen.index === tr.sectionRowIndex) markCell();
  }

  // Whether row `index` of `table` comes after the `shown`-th step.
  function laterThan(table, index, shown, offset = offsetOf(table)) {
    const step = index - (hasTextRow(table) ? 1 : 0);
    return step >= 0 && offset + step + 1 > shown;
  }

  // A later pass's table: a head row with the text the pass starts from.
  function markTable(table) {
    if (tables().indexOf(table) <= 0 || hasTextRow(table) || startRows.has(table)) return;
    const tr = document.createElement('tr');
    tr.className = 'teach-start';
    const th = document.createElement('th');
    th.scope = 'row';
    tr.append(th);
    for (const code of table.pass.start) {
      const td = document.createElement('td');
      td.textContent = program ? `${program.glyph(code)} ${code}` : String(code);
      tr.append(td);
    }
    table.table.tHead.append(tr);
    startRows.set(table, tr);
    renderStartRows();
  }

  function renderStartRows() {
    for (const [table, tr] of startRows) {
      tr.cells[0].textContent = texts.startRow;
      if (program) table.pass.start.forEach((code, i) => (tr.cells[i + 1].textContent = `${program.glyph(code)} ${code}`));
    }
  }

  const observer = new window.MutationObserver((records) => {
    for (const record of records) {
      for (const node of record.addedNodes) {
        if (node.nodeName === 'TABLE') {
          const table = panel.tables.find((candidate) => candidate.table === node);
          if (table) {
            markTable(table);
            for (const tr of table.body.rows) markRow(table, tr);
          }
        } else if (node.nodeName === 'TR') {
          const table = panel.tables.find((candidate) => candidate.body === node.parentElement);
          if (table) markRow(table, node);
        }
      }
    }
    grown();
  });
  observer.observe($('cascade-tables'), {childList: true, subtree: true});

  // The run has more steps on the page: the picture stays at the step shown,
  // or follows to the end where it showed the end; a link's step is taken
  // once the run has reached it.
  function grown() {
    const total = stepCount(passes());
    if (total === stepper.total) return;
    const atEnd = stepper.shown === stepper.total;
    if (wanted !== null) {
      moved = moved || total >= wanted;
      stepper.setTotal(total, Math.min(wanted, total));
    } else {
      stepper.setTotal(total, atEnd && !moved ? total : stepper.shown);
    }
    showButtons();
  }

  runs.on('started', ({run: started}) => {
    run = started;
    // A run after a link's own starts at its end, as the picture did.
    if (run.number > 1) wanted = null;
    moved = false;
    chosen = null;
    startRows.clear();
    lineOf = null;
    listings = new PassListings();
    points.clear();
    held = null;
    cell = null;
    csv = null;
    unmarkLine();
    stepper.pause();
    stepper.setTotal(0);
    // Play stops with the run (its timer is the run's).
    run.lifetime.add(() => stepper.pause());
    say('');
    explain();
    showButtons();
  });
  // Each pass's listing, from the point of the output its notice came at
  // (terminal_protocol.js's rule): a marker on the terminal's line there.
  runs.on('notice', ({run: told, notice}) => {
    listings.notice(notice);
    if (notice.type !== 'pass-begins' || !terminal) return;
    screen.atPoint(told.lifetime.bind((after) => {
      const buffer = terminal.buffer.active;
      const cursor = buffer.baseY + buffer.cursorY;
      const row = lineStart(buffer, cursor, -after, cursor);
      const marker = row < 0 ? null : terminal.registerMarker(row - cursor);
      if (!marker) return;
      told.lifetime.add(() => marker.dispose());
      points.set(notice.pass, marker);
    }));
  });
  runs.on('output', ({text}) => listings.write(text));
  window?.addEventListener('hashchange', () => {
    wanted = stepOfFragment(document.location.hash);
  });

  // What the stepper shows: the rows up to the step, its row chosen (the
  // explanation follows), its terminal line marked, the step in the fragment.
  function show({shown, total, playing}) {
    // Only the rows between the step shown last and this one change.
    const [low, high] = held === null ? [0, Infinity] : [Math.min(held, shown), Math.max(held, shown)];
    held = shown;
    for (const table of tables()) {
      const offset = offsetOf(table);
      const skipped = hasTextRow(table) ? 1 : 0;
      table.table.classList.toggle('teach-later', offset > shown);
      const rows = table.body.rows;
      const last = Math.min(rows.length, high - offset + skipped);
      for (let index = Math.max(skipped, low - offset + skipped); index < last; ++index) {
        rows[index].classList.toggle('teach-later', laterThan(table, index, shown, offset));
      }
    }
    const at = stepAt(passes(), shown);
    const pass = at && passes()[at.pass];
    $('teaching-shown').textContent = texts.stepShown({shown, total, kind: pass?.kind, label: pass?.steps[at.index].label});
    $('teaching-play').textContent = playing ? texts.pause : texts.play;
    $('teaching-play').setAttribute('aria-pressed', String(playing));
    $('teaching-previous').disabled = $('teaching-start').disabled = shown === 0;
    $('teaching-next').disabled = $('teaching-end').disabled = shown >= total;
    $('teaching-play').disabled = total === 0;
    if (!moved) return;
    if (at) {
      const table = tables()[at.pass];
      const step = pass.steps[at.index];
      const index = table.rows.findIndex((row) => row.step === step);
      panel.choose(table, index);
      choose(table, index, step.position);  // its cell scrolled into view
    } else if (tables().length > 0) {
      panel.choose(tables()[0], 0);
      choose(tables()[0], 0, 1);
    }
    lineOf = at && {kind: pass.kind, index: at.index};
    markLine(lineOf, true);
    writeFragment(shown);
  }

  // The step in the fragment, once the steps come to rest: a browser
  // ignores a page that replaces its address too often (a play, a key held).
  // Not once the run has gone.
  function writeFragment(shown) {
    clearFragment();
    clearFragment = run?.lifetime.timeout(() => {
      window?.history.replaceState(window.history.state, '', withStep(document.location.hash, shown));
    }, kFragmentDelay) ?? (() => {});
  }

  // The row `index` of `table` and its cell at `position` are chosen.
  function choose(table, index, position) {
    const row = table.row(index);
    const n = row.codes.length;
    chosen = {table, index, position: Math.min(Math.max(position ?? row.step?.position ?? 1, 1), Math.max(n, 1))};
    explain();
    showButtons();
  }
  panel.onCell = ({table, index, position}) => choose(table, index, position);

  // Left and right in a table choose the cell beside.
  $('cascade-tables').addEventListener('keydown', (event) => {
    if (!chosen || event.target !== chosen.table.table || event.ctrlKey || event.metaKey || event.altKey) return;
    const move = {ArrowLeft: -1, ArrowRight: 1}[event.key];
    if (!move) return;
    event.preventDefault();
    choose(chosen.table, chosen.index, chosen.position + move);
  });

  function markCell() {
    const td = chosen?.table.body.rows[chosen.index]?.cells[chosen.position] ?? null;
    if (td === cell) return;
    cell?.classList.remove('teach-cell');
    cell = td;
    if (!td) return;
    td.classList.add('teach-cell');
    td.scrollIntoView({block: 'nearest', inline: 'nearest', behavior: stepper.scrollBehavior});
  }

  // The chosen cell's arithmetic, its row's sentence, the halving of a
  // decoding step, and the chart's marks.
  function explain() {
    const words = {row: '', cell: '', halving: null};
    let marks = [];
    if (chosen && program) {
      const {table, index, position} = chosen;
      const row = table.row(index);
      const kind = table.pass.kind;
      if (!row.step) {
        words.row = texts.startSentence(row.codes.length);
        const code = row.codes[position - 1];
        if (code !== undefined) {
          words.cell = texts.cellRead({position, letter: program.glyph(code), code});
          marks = [code];
        }
      } else {
        const worked = cellArithmetic(program.steps, kind, row.step, position);
        words.row = rowWords(texts, program.glyph, kind, row.step, row.codes.length);
        words.cell = cellWords(texts, program.glyph, worked);
        words.halving = halvingWords(texts, program.steps, kind, row.step);
        marks = [worked.before, worked.result];
      }
    }
    $('teaching-row').textContent = words.row;
    $('teaching-cell').textContent = words.cell;
    $('teaching-halving').hidden = words.halving === null;
    $('teaching-halving').textContent = words.halving ?? '';
    chart?.mark(marks);
    markCell();
  }

  // The terminal's line of the step `at` ({kind, index}) marked, and
  // scrolled to where `scroll`; none for null, nor before the terminal has
  // taken in that line whole.
  function markLine(at, scroll = false) {
    unmarkLine();
    probe.teachingLine = null;
    const point = at && points.get(at.kind);
    const below = at && listings.line(at.kind, at.index + 1);
    if (!point || point.line < 0 || below === null) return;
    const buffer = terminal.buffer.active;
    const cursor = buffer.baseY + buffer.cursorY;
    const first = lineStart(buffer, point.line, below, cursor);
    const next = first < 0 ? -1 : lineStart(buffer, first, 1, cursor);
    if (next < 0) return;
    const rows = next - first;
    let text = '';
    for (let y = first; y < next; ++y) text += buffer.getLine(y).translateToString(y === next - 1);
    probe.teachingLine = text;
    const marker = terminal.registerMarker(first - cursor);
    const decoration = marker && terminal.registerDecoration({marker, width: terminal.cols, height: rows,
                                                              backgroundColor: kLineColour, layer: 'bottom'});
    line = {marker, decoration};
    if (scroll && (first < buffer.viewportY || next > buffer.viewportY + terminal.rows)) {
      terminal.scrollToLine(Math.max(0, first - 2));
    }
  }

  // A step shown before the run wrote its line (a link's) is marked once it has.
  // xterm.js counts decorations among its proposed calls, which it refuses
  // unless asked for.
  if (terminal) terminal.options.allowProposedApi = true;
  terminal?.onWriteParsed(apart(() => {
    if (lineOf && !line) markLine(lineOf);
  }));

  function unmarkLine() {
    line?.decoration?.dispose();
    line?.marker?.dispose();
    line = null;
  }

  // The stepper's buttons, pace and keys.
  const act = (action) => {
    if (action === 'toggle') {
      moved = true;
      wanted = null;
      stepper.toggle();
      return;
    }
    moved = true;
    wanted = null;
    stepper[action]();
  };
  for (const [id, action] of [['start', 'start'], ['previous', 'previous'], ['next', 'next'], ['end', 'end'],
                              ['play', 'toggle']]) {
    $(`teaching-${id}`).addEventListener('click', () => act(action));
  }
  $('teaching-stepper').addEventListener('keydown', (event) => {
    if (event.target.tagName === 'SELECT') return;
    const action = stepAction(event);
    if (!action) return;
    event.preventDefault();
    act(action);
  });
  const pace = $('teaching-pace');
  for (const seconds of kPaces) {
    const option = document.createElement('option');
    option.value = String(seconds);
    pace.append(option);
  }
  pace.value = String(stepper.pace);
  pace.addEventListener('change', () => {
    stepper.pace = Number(pace.value);
    if (stepper.playing) stepper.play(stepper.pace);
  });

  $('teaching-projector').addEventListener('change', (event) => {
    document.documentElement.classList.toggle('projector', event.target.checked);
  });

  // What a visitor takes away.
  function say(text) {
    $('teaching-message').textContent = text;
  }
  async function copy(text) {
    say((await copyText(text)) ? texts.copied(text) : texts.copyRefused(text));
  }
  const labelOf = (row) => (row.kind === 'read' ? texts.readRow : row.kind === 'start' ? texts.startRow
    : row.undoes === null ? row.label : `${row.label} (${texts.undoes(row.undoes)})`);
  $('teaching-copy-pass').addEventListener('click', () => {
    const table = chosen?.table ?? tables().at(-1);
    copy(passTsv(program.glyph, passRows(table.pass, tables().indexOf(table) === 0), labelOf));
  });
  // The CSV's object URL lasts until the next CSV or the run's end.
  $('teaching-csv').addEventListener('click', () => {
    if (!run) return;
    csv?.end();
    csv = run.lifetime.child();
    const link = document.createElement('a');
    link.href = csv.objectUrl(new Blob([runCsv(texts, program.glyph, passes())], {type: 'text/csv;charset=utf-8'}));
    link.download = texts.csvName;
    link.click();
    say(texts.downloaded(texts.csvName));
  });
  $('teaching-copy-encoded').addEventListener('click', () => copy(encodedText(program.glyph, passes())));
  $('teaching-print').addEventListener('click', () => window?.print());

  function showButtons() {
    const kinds = passes().map((pass) => pass.kind);
    $('teaching-copy-pass').disabled = !program || kinds.length === 0;
    $('teaching-csv').disabled = !program || stepper.total === 0;
    $('teaching-copy-encoded').disabled = !program || !(kinds.includes('encoding') && kinds.includes('decoding'));
  }

  // In `language` ('hu' or 'en').
  function render(language) {
    texts = kTeachingTexts[language] ?? kTeachingTexts.en;
    for (const element of $('teaching').querySelectorAll('[data-teach]')) {
      element.textContent = texts[element.dataset.teach];
    }
    for (const option of pace.options) option.textContent = texts.paceSeconds(Number(option.value));
    for (const table of tables()) {
      if (table.pass.kind !== 'decoding') continue;
      for (const tr of table.body.rows) markRow(table, tr);
    }
    renderStartRows();
    chart?.render(texts);
    show(stepper.state);
    explain();
  }

  // For the tests and the benchmark (probe.js's object): the stepper's
  // state, a move as the buttons make it, and the marked terminal line.
  probe.teaching = {state: () => stepper.state, act};
  probe.teachingLine = null;
  return {render};
}
