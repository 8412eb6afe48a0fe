// The teaching section for one run: the stepper over the run model's step
// shown, the chosen cell explained, the step's terminal line marked, and
// what a visitor takes away of the run. Everything of the run lives here
// and goes with its lifetime (play's timer, the marked line, the CSV's
// object URL, the listeners); the page-long controls (controls.js) hand
// their clicks to the current run's.

import { copyText } from '../base/clipboard.js';
import { encodedText, passTsv, runCsv } from './export.js';
import { cellWords, halvingWords, rowWords } from './explain.js';
import { cellPicture } from './pictures.js';
import { StepLine } from './step_line.js';
import { StepThrough } from './step_through.js';

export class TeachingRun {
  // `model`: model/run_model.js's RunModel on view; `view`: controls.js's
  // TeachingControls (the elements, the texts, the chart, the terminal and
  // the probe); `lifetime`: the model's on view (by default its own), which
  // its own ends with, or sooner where the addon is disposed.
  constructor(model, view, lifetime = model.lifetime) {
    Object.assign(this, {model, view, lifetime: lifetime.child()});
    this.chosen = null;  // the cell chosen: {pass, row, position}
    this.wanted = null;  // the step whose terminal line is to be marked: {pass, index}, or null
    this.csv = null;  // the lifetime of the CSV's object URL, within the run's
    // Play's timers are the run's: they stop with it.
    const timers = {setTimeout: (callback, ms) => this.lifetime.timeout(callback, ms), clearTimeout: (clear) => clear?.()};
    this.stepper = new StepThrough({onChange: (state) => this.moved(state), timers});
    this.stepper.pace = view.pace;
    this.stepper.sync(model.shown, model.total);
    this.line = view.terminal ? new StepLine(view.terminal, this.lifetime, view.probe) : null;
    this.lifetime.add(() => this.stepper.stop());
    const on = (type, listener) => this.lifetime.add(model.on(type, listener));
    on('step-shown', (shown) => this.shown(shown));
    on('cell-chosen', ({chosen}) => this.choose(chosen));
    on('concealment', () => this.explain());  // a hidden cell's result is not told
    on('rows-added', () => this.showButtons());
    on('bound', () => this.bound());
    // Marked where the run has told its line, unscrolled: the run goes on below.
    on('pass-complete', () => this.markLine(false));
    if (view.terminal) {
      // A step shown before its line was on the terminal (a link's) is marked once it is.
      const parsed = view.terminal.onWriteParsed(view.apart(() => this.markLine(false)));
      this.lifetime.add(() => parsed.dispose());
    }
    if (model.binding) this.bound();
    if (view.concealing) model.conceal(true);
    this.say('');
    this.render();
  }

  // Ends all of the run's teaching now (the addon disposed).
  dispose() {
    this.lifetime.end();
  }

  get state() {
    return this.stepper.state;
  }

  // A move of the stepper ('next', 'previous', 'start', 'end', 'toggle'),
  // 'reveal': the results hidden shown, or 'advance', a remote's next: the
  // results hidden shown first where there are any, as a slide's builds
  // come before the next slide, else the next step.
  act(action) {
    if (this.lifetime.ended) return;
    if (action === 'toggle') this.stepper.toggle();
    else if (action === 'reveal' || (action === 'advance' && this.model.hidden)) this.model.reveal();
    else this.stepper[action === 'advance' ? 'next' : action]();
  }

  // The results of the step shown hidden (`on`) or not, for a class to predict them.
  conceal(on) {
    if (!this.lifetime.ended) this.model.conceal(on);
  }

  setPace(pace) {
    this.stepper.pace = pace;
    if (this.stepper.playing) this.stepper.play(pace);
  }

  // The stepper moved (or its play changed): the model shows that step,
  // and its 'step-shown' redraws; a change of play alone is drawn here.
  moved({shown}) {
    if (shown !== this.model.shown) this.model.showStep(shown);
    else this.renderStepper();
  }

  // The model shows another step: the stepper follows; where someone moved
  // it (not the run's end followed, no link's step still to come), its
  // row's cell is chosen, unless it is already (the picture chooses it
  // too), and its line marked; a restated model's (a view made anew) cell
  // is kept, and nothing on the page moves.
  shown({shown, total, at, restated}) {
    const {model} = this;
    this.stepper.sync(shown, total);
    this.renderStepper();
    this.showButtons();
    if (model.following || model.wanted !== null) return;
    this.wanted = at;
    if (restated) {
      this.markLine(false);
      return;
    }
    const row = at ? at.index + 1 : 0;
    if (model.chosen?.pass !== (at?.pass ?? 0) || model.chosen.row !== row) {
      model.choose(at?.pass ?? 0, row, at ? model.pass(at.pass).steps[at.index].position : 1);
    }
    // The cell's sentence in view beside the cell, where the step was moved from the stepper below the picture;
    // then the line, in the part of the terminal the window shows once the page is where it goes.
    this.view.$('teaching-cell').scrollIntoView?.({block: 'nearest'});
    this.markLine(true);
  }

  choose(chosen) {
    this.chosen = chosen;
    this.explain();
    this.showButtons();
  }

  // The binding has come: letters, arithmetic and the exports work now.
  bound() {
    this.view.makeChart((code) => this.model.glyph(code));
    this.explain();
    this.showButtons();
  }

  // The wanted step's console line marked, once the run has told where it
  // is (pass.lines) and the terminal holds it whole.
  markLine(scroll) {
    if (!this.line || (this.line.marked && !scroll)) return;
    const line = this.wanted && this.model.pass(this.wanted.pass)?.lines?.steps[this.wanted.index];
    if (line === undefined || line === null) {
      this.line.clear();
      return;
    }
    if (this.line.line !== line || scroll) this.line.mark(line, scroll);
  }

  // In the texts of the page's language now.
  render() {
    this.renderStepper();
    this.explain();
    this.showButtons();
  }

  renderStepper() {
    const {texts} = this.view;
    const {shown, total, playing} = this.stepper.state;
    const at = this.model.at(shown);
    const pass = at && this.model.pass(at.pass);
    const $ = this.view.$;
    $('teaching-shown').textContent = texts.teachStepShown({shown, total, kind: pass?.kind,
                                                             label: pass?.steps[at.index].label});
    $('teaching-play').textContent = playing ? texts.teachPause : texts.teachPlay;
    $('teaching-play').setAttribute('aria-pressed', String(playing));
    $('teaching-previous').disabled = $('teaching-start').disabled = shown === 0;
    $('teaching-next').disabled = $('teaching-end').disabled = shown >= total;
    $('teaching-play').disabled = total === 0;
  }

  // The chosen cell's arithmetic, its row's sentence, the halving of a
  // decoding step, the chart's marks and the pictures, from the model's answers.
  explain() {
    const words = this.model.binding && this.chosen ? this.words(this.chosen) : {row: '', cell: '', halving: null, marks: []};
    const $ = this.view.$;
    $('teaching-row').textContent = words.row;
    $('teaching-cell').textContent = words.cell;
    $('teaching-halving').hidden = words.halving === null;
    $('teaching-halving').textContent = words.halving ?? '';
    $('teaching-reveal').disabled = this.model.hidden === null;  // redrawn here at each 'concealment'
    this.view.chart?.mark(words.marks);
    this.view.pictures?.show(this.model.binding && this.chosen ? cellPicture(this.model, this.chosen) : null);
  }

  words({pass, row, position}) {
    const {texts} = this.view;
    const glyph = (code) => this.model.glyph(code);
    const chosen = this.model.rows(pass)[row];
    if (!chosen.step) {
      // A pass's start: a decoding pass's is the encoded text, as encoding left it or as read.
      const code = chosen.codes[position - 1];
      const kind = this.model.pass(pass).kind;
      const cell = kind === 'decoding' ? texts.teachCellStart : texts.teachCellRead;
      return {row: texts.teachStartSentence({kind, from: chosen.kind, count: chosen.codes.length}), halving: null,
              cell: code === undefined ? '' : cell({position, letter: glyph(code), code}),
              marks: code === undefined ? [] : [code]};
    }
    const worked = this.model.cell(pass, row - 1, position);
    const sentence = rowWords(texts, glyph, this.model.pass(pass).kind, chosen.step, chosen.codes.length);
    const hidden = this.model.hidden;
    if (hidden?.pass === pass && hidden.index === row - 1 && !worked.untouched) {
      // The class is to work it out: the result (a decoding step's halving too) is not told until revealed.
      return {row: sentence, cell: texts.teachCellHidden({position}), halving: null, marks: [worked.before]};
    }
    return {row: sentence,
            cell: cellWords(texts, glyph, worked),
            halving: halvingWords(texts, chosen.step.position, this.model.halving(pass, row - 1)),
            marks: [worked.before, worked.result]};
  }

  // The exports, as soon as the model has the rows and the letters.
  showButtons() {
    const bound = this.model.binding !== null;
    const kinds = this.model.passes().map((pass) => pass.kind);
    const $ = this.view.$;
    $('teaching-copy-pass').disabled = !bound || kinds.length === 0;
    $('teaching-csv').disabled = !bound || this.model.total === 0;
    $('teaching-copy-encoded').disabled = !bound || !(kinds.includes('encoding') && kinds.includes('decoding'));
  }

  say(text) {
    if (!this.lifetime.ended) this.view.$('teaching-message').textContent = text;
  }

  async copy(text) {
    const {texts} = this.view;
    const copied = await this.lifetime.then(copyText(text));
    this.say(copied ? texts.teachCopied(text) : texts.teachCopyRefused(text));
  }

  // The chosen pass (the last one where no cell is chosen) as TSV.
  copyPass() {
    const passes = this.model.passes();
    const index = this.chosen?.pass ?? passes.length - 1;
    if (!this.model.binding || index < 0) return;
    const {texts} = this.view;
    const labelOf = (row) => (row.kind === 'read' ? texts.teachReadRow : row.kind === 'start' ? texts.teachStartRow
      : row.undoes === null ? row.label : `${row.label} (${texts.teachUndoes(row.undoes)})`);
    this.copy(passTsv((code) => this.model.glyph(code), this.model.rows(index), labelOf));
  }

  copyEncoded() {
    const text = this.model.binding && encodedText((code) => this.model.glyph(code), this.model.passes());
    if (typeof text === 'string') this.copy(text);
  }

  // Every pass as CSV; its object URL lasts until the next CSV or the run's end.
  downloadCsv() {
    if (!this.model.binding || this.lifetime.ended) return;
    const {texts, document} = this.view;
    this.csv?.end();
    this.csv = this.lifetime.child();
    const csv = runCsv(texts, (code) => this.model.glyph(code), this.model.passes());
    const link = document.createElement('a');
    link.href = this.csv.objectUrl(new Blob([csv], {type: 'text/csv;charset=utf-8'}));
    link.download = texts.teachCsvName;
    link.click();
    this.say(texts.teachDownloaded(texts.teachCsvName));
  }
}
