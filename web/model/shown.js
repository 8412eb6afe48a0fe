// What the page shows of a run, the part of its model (run_model.js) that
// the page moves rather than the run: the step shown (following the run's
// end until someone moves it, or a link's step awaited until the run
// reaches it), the cell chosen, and whether the results of the step shown
// are hidden, for a class to predict them, until revealed. Pure: no DOM.
//
// The base of RunModel, which has the passes: what it reads of it is
// `all` (null before the passes are computed), `settled`, `total`, at(),
// rows() and emit(). RunModel's header lists the events.

export class ShownState {
  constructor() {
    this.shown = 0;
    this.lastTotal = undefined;
    this.following = true;  // the step shown follows the run's end until someone moves it
    this.wanted = null;  // a step asked for before the run has reached it
    this.chosen = null;
    this.concealing = false;  // the step shown's results hidden until revealed
    this.revealed = 0;  // while concealing, the steps up to this one are shown whole
    this.toldHidden = null;  // the hidden step last told: 'pass:index', or null for none
    this.restating = false;  // while run_models.js tells a new view what the model holds
  }

  // The step asked for is shown once the run has reached it, or the last
  // step once the run begins no more; gives whether it was.
  takeWanted() {
    if (this.wanted === null || !this.all) return false;
    if (this.total < this.wanted && !this.settled) return false;
    const wanted = this.wanted;
    this.wanted = null;
    this.moveTo(wanted);
    return true;
  }

  // Shows the `shown`-th step (0..total; past the end, the last); the step
  // shown no longer follows the run's end.
  showStep(shown) {
    this.following = false;
    this.wanted = null;
    this.moveTo(shown);
  }

  // Shows the `shown`-th step once the run has reached it (a link's step),
  // or its last step where it ends before.
  wantStep(shown) {
    this.following = false;
    this.wanted = shown;
    this.takeWanted();
  }

  moveTo(shown) {
    const total = this.total;
    const clamped = Math.max(0, Math.min(Math.trunc(Number(shown) || 0), total));
    const changed = clamped !== this.shown || total !== this.lastTotal;
    this.shown = clamped;
    this.lastTotal = total;
    if (changed) this.emit('step-shown', {shown: clamped, total, at: this.at(clamped), restated: this.restating});
    this.tellHidden(false);
  }

  // Chooses the cell at `position` of row `row` (0 the pass's start) of pass
  // `pass`, kept within the row; null for a pass or row out of range.
  choose(pass, row, position) {
    const rows = this.rows(pass);
    if (row < 0 || row >= rows.length) return null;
    const n = rows[row].codes.length;
    const wanted = position ?? rows[row].step?.position ?? 1;
    this.chosen = {pass, row, position: Math.min(Math.max(wanted, 1), Math.max(n, 1))};
    this.emit('cell-chosen', {chosen: this.chosen, restated: this.restating});
    return this.chosen;
  }

  // While `on`, the cells the step shown changes are hidden until reveal():
  // the step shown now, and every later one the page moves to. A step
  // revealed, and every one before it, stays whole. Tells 'concealment'.
  conceal(on) {
    this.concealing = Boolean(on);
    this.revealed = this.shown - 1;
    this.tellHidden(true);
  }

  // The step shown whole again, its results for the class to check; nothing
  // where none is hidden.
  reveal() {
    if (!this.hidden) return;
    this.revealed = this.shown;
    this.tellHidden(false);
  }

  // The step whose changed cells are hidden now, {pass, index}, or null.
  get hidden() {
    return this.concealing && this.shown > this.revealed ? this.at(this.shown) : null;
  }

  // 'concealment' where the hidden step changed (or `always`, the switch moved).
  tellHidden(always) {
    const hidden = this.hidden;
    const key = hidden && `${hidden.pass}:${hidden.index}`;
    if (key === this.toldHidden && !always) return;
    this.toldHidden = key;
    this.emit('concealment', {concealing: this.concealing, hidden});
  }
}
