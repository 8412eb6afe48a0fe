// The section about the cipher for one run: which matrices it shows, from
// the run's model. Before the binding has come, a note; before the run's
// text, the encoding pass over a fixed example; then each pass of the
// run's mode over the codes it starts from (the decoding pass of menu
// choice 3 over the encoded text), its first few positions. Every number
// is the program's (binding.passMatrix, binding.box, binding.glyph); what
// belongs to the run lives here and goes with its lifetime.

// The positions a table shows at most: the table of the first k positions
// is the top left of the whole pass's, so they read alike on a phone.
export const kShownPositions = 6;
// The example shown before the run's text: a word ("secret") to be read by
// the program's own rule for a typed text.
export const kExampleText = 'titok';

export class AboutRun {
  // `model`: model/run_model.js's RunModel; `view`: view.js's AboutView,
  // which draws the current run's state.
  constructor(model, view) {
    this.model = model;
    this.view = view;
    this.lifetime = model.lifetime.child();  // the run's, or sooner where the addon is disposed
    this.state = {status: 'waiting', tables: []};
    for (const type of ['text', 'bound']) this.lifetime.add(model.on(type, () => this.update()));
    this.update();
  }

  dispose() {
    this.lifetime.end();
  }

  // What the model has now, drawn where this is the current run's.
  update() {
    if (this.lifetime.ended) return;
    this.state = this.compute();
    this.view.draw(this);
  }

  // {status: 'waiting' | 'empty' | 'tables', tables: [table()'s]}.
  compute() {
    const {model} = this;
    const binding = model.binding;
    if (!binding) return {status: 'waiting', tables: []};
    if (!model.text) {
      const codes = binding.box(kExampleText).codes;
      return {status: 'tables', tables: [this.table('encoding', codes, kExampleText)]};
    }
    if (model.text.codes.length === 0) return {status: 'empty', tables: []};
    const passes = [...model.passes(), ...model.coming()];
    if (passes.length === 0) return {status: 'waiting', tables: []};
    return {status: 'tables', tables: passes.map((pass) => this.table(pass.kind, pass.start, null))};
  }

  // A pass's matrix over the first positions of `codes`, the codes it
  // starts from: {kind, total, shown, example, columns: [{position, code,
  // letter}], rows: [{position, coefficients, sum, code, letter}]}.
  table(kind, codes, example) {
    const {binding} = this.model;
    const first = codes.slice(0, kShownPositions);
    const matrix = binding.passMatrix(kind, first);
    return {
      kind, total: codes.length, shown: first.length, example,
      columns: first.map((code, i) => ({position: i + 1, code, letter: binding.glyph(code)})),
      rows: matrix.rows.map((row, i) => ({position: i + 1, ...row, letter: binding.glyph(row.code)})),
    };
  }
}
