// Your turn for one run: the step after the one the run's model shows is
// the learner's to work, in the practice section's own grid (grid.js).
// Once every cell is right, the model shows that step and the next one is
// the learner's.
// Everything of the run lives here and goes with its lifetime; the page-long
// controls (controls.js) hand it the switch and the texts.

import { drawCell, gridOf, keyMove, verdictWords } from './grid.js';
import { letterCodes } from './letters.js';
import { StepTurn } from './turn.js';

export class PracticeRun {
  // `model`: model/run_model.js's RunModel on view; `view`: controls.js's
  // PracticeControls (elements, texts, the tally, whether Your turn is on);
  // `lifetime`: the model's on view (by default its own).
  constructor(model, view, lifetime = model.lifetime) {
    this.model = model;
    this.view = view;
    this.lifetime = lifetime.child();
    this.turn = null;  // the step being worked: turn.js's StepTurn
    this.fields = new Map();  // position -> the row's elements, for the turn drawn
    this.codes = null;  // the program's letters to their codes, once bound
    const on = (type, listener) => this.lifetime.add(model.on(type, listener));
    on('step-shown', () => this.update());
    on('rows-added', () => this.update());
    on('bound', () => this.update());
    // A phone's on-screen keyboard coming up leaves the page the room above
    // it (index.html's interactive-widget=resizes-content): the field
    // focused stays in that room.
    const viewport = view.page?.window?.visualViewport;
    if (viewport) this.lifetime.listen(viewport, 'resize', view.apart(() => this.showFocused()));
    // A run begun with Your turn on is worked from its first step (a link's step stays the link's, and
    // one back on view that someone moved stays where it was).
    if (view.on && model.following) model.showStep(0);
    this.update();
  }

  dispose() {
    this.lifetime.end();
  }

  // Your turn switched on or off. Switched on where no step is left to
  // work, the run is worked from its first step.
  switched(on) {
    if (on && this.model.binding && this.model.total > 0 && this.model.shown >= this.model.total) this.model.showStep(0);
    this.update();
  }

  fromStart() {
    this.model.showStep(0);
  }

  // The step to work now: the one after the step shown, its grid drawn
  // anew where it is another step than before.
  update() {
    if (this.lifetime.ended) return;
    const {model, view} = this;
    const next = view.on && model.binding ? model.at(model.shown + 1) : null;
    if (next && this.turn?.at.pass === next.pass && this.turn.at.index === next.index) return;
    this.turn = null;
    if (next) {
      this.codes ??= letterCodes((code) => model.glyph(code));
      this.turn = new StepTurn(model, next, this.codes, view.tally);
    }
    this.render();
  }

  // In the texts of the page's language now.
  render() {
    const {texts, $} = this.view;
    const {model} = this;
    const turn = this.turn;
    const noStep = this.view.on && model.binding !== null && model.total > 0 && !turn;
    $('practice-from-start').hidden = !noStep;
    if (!turn) {
      $('practice-step').textContent = !this.view.on ? texts.practiceOff
        : noStep ? texts.practiceNoStep : texts.practiceWaiting;
      this.drawGrid(null);
      return;
    }
    const {step, kind} = turn;
    $('practice-step').textContent = texts.practiceStep({kind, label: step.label, position: step.position,
                                                         amount: step.amount, n: step.before.length});
    this.drawGrid(turn);
  }

  // The grid of `turn` (none for null), the focus kept on the same cell
  // where it was in the grid.
  drawGrid(turn) {
    const {document, $} = this.view;
    const grid = $('practice-grid');
    // The focus stays on the same cell where the same step is drawn again
    // (another language), and goes to the first cell of another step.
    const same = turn !== null && turn === this.drawnTurn;
    this.drawnTurn = turn;
    const focused = [...this.fields].find(([, row]) => row.input === document.activeElement)?.[0] ?? null;
    const hadFocus = focused !== null || Boolean(grid.contains?.(document.activeElement));
    this.fields = new Map();
    this.drawn?.end();  // the listeners of the grid drawn before
    this.drawn = this.lifetime.child();
    if (!turn) {
      grid.replaceChildren();
      return;
    }
    const {table, fields} = gridOf(document, this.view.texts, turn, (code) => this.model.glyph(code));
    this.fields = fields;
    this.listenTo(fields);
    grid.replaceChildren(table);
    for (const cell of turn.cells) this.drawCell(cell);
    const taken = this.view.takeFocus();
    if (!hadFocus && !taken) return;
    this.focus(same && focused !== null ? focused : this.firstOpen());
    // The rest of the page follows the step shown as well, in this frame:
    // what it adds above the grid would push the field focused down.
    this.drawn.frame(() => this.showFocused());
    if (taken) this.inViewAtEnd();
  }

  // An exercise's grid takes the focus while its run is still typed on the
  // terminal, and the page follows the terminal's cursor at each answer
  // (on a phone, out of the grid's sight): once the run's program has
  // ended, the field focused is shown again.
  inViewAtEnd() {
    this.model.run?.program?.add(() => this.lifetime.ended || this.lifetime.frame(() => this.showFocused()));
  }

  // The grid's field that has the focus scrolled into the window, if one has.
  showFocused() {
    const row = [...this.fields.values()].find(({input}) => input === this.view.document.activeElement);
    row?.input.scrollIntoView?.({block: 'nearest'});
  }

  // Listens to the fields and buttons of the grid drawn.
  listenTo(fields) {
    const listen = (element, type, listener) => this.drawn.listen(element, type, this.view.apart(listener));
    for (const [position, {input, hint, show}] of fields) {
      listen(input, 'input', () => this.entered(position, input.value));
      listen(input, 'change', () => this.committed(position));
      listen(input, 'keydown', (event) => this.key(position, event));
      listen(hint, 'click', () => this.hint(position));
      listen(show, 'click', () => this.show(position));
    }
  }

  // The row of `cell` as its state is.
  drawCell(cell) {
    const row = this.fields.get(cell.position);
    if (row) drawCell(row, cell, this.turn.hintOf(cell), this.view.texts);
  }

  entered(position, typed) {
    const turn = this.turn;
    if (!turn) return;
    const verdict = turn.enter(position, typed);
    this.drawCell(turn.cellAt(position));
    if (verdict === 'right') this.resolved(position);
    else if (verdict !== null) this.say(position, verdict);
  }

  committed(position) {
    this.turn?.commit(position);
    this.view.showTally();
  }

  hint(position) {
    if (!this.turn?.hint(position)) return;
    const cell = this.turn.cellAt(position);
    this.drawCell(cell);
    this.view.$('practice-said').textContent = this.fields.get(position).said.textContent;
  }

  show(position) {
    const turn = this.turn;
    if (!turn) return;
    turn.show(position);
    this.drawCell(turn.cellAt(position));
    this.view.$('practice-said').textContent = this.view.texts.practiceShownCell({label: turn.label, position});
    this.resolved(position);
  }

  // A cell is right now: on to the next open one, or, the step done, on to
  // the next step.
  resolved(position) {
    const turn = this.turn;
    this.view.showTally();
    if (!turn.done) {
      if (!turn.cellAt(position).shown) this.say(position, 'right');
      this.focus(this.firstOpen(position));
      return;
    }
    this.view.$('practice-said').textContent = this.view.texts.practiceStepDone(turn.label);
    this.model.showStep(this.model.shown + 1);
  }

  say(position, verdict) {
    const {texts} = this.view;
    this.view.$('practice-said').textContent = texts.practiceCellSaid({label: this.turn.label, position,
                                                                       verdict: verdictWords(texts, verdict)});
  }

  // The first cell not yet right after `position` (from the start, where
  // none after it is open).
  firstOpen(position = 0) {
    const open = this.turn?.cells.filter((cell) => cell.verdict !== 'right') ?? [];
    return (open.find((cell) => cell.position > position) ?? open[0])?.position ?? null;
  }

  focus(position) {
    this.fields.get(position)?.input.focus?.();
  }

  // Arrow keys go from cell to cell; Enter makes the answer the learner's.
  key(position, event) {
    const move = keyMove(event, [...this.fields.keys()], position);
    if (move === null) return;
    event.preventDefault();
    if (move === 'commit') this.committed(position);
    else this.focus(move);
  }
}
