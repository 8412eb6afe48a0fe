// The practice's page-long part: the Your turn switch, the exercises (a
// word of the program's own list, or the learner's own text, replayed as a
// console run with Your turn on), the tab's tally and the texts of the
// page's language. The switch and the texts are handed to the current
// run's PracticeRun, which holds all that belongs to the run.

import { Lifetime } from '../base/lifetime.js';
import { kLengths, Tally } from './tally.js';
import { formatWorksheet, kSheetDefaults } from './worksheet.js';

export const kExerciseName = 'gyakorlas.txt';

// `listener` for an element or an event source to call: what it throws is
// reported on the console and never reaches the program.
const apart = (listener) => (...args) => {
  try {
    return listener(...args);
  } catch (error) {
    console.error(error);
    return undefined;
  }
};

export class PracticeControls {
  // `page`: what main.js hands every addon (its document, window, models,
  // replay, texts, probe and elements are used here).
  constructor(page) {
    this.page = page;
    this.document = page.document;
    this.$ = page.elements;
    this.texts = page.texts.current;
    this.apart = apart;
    this.run = null;  // the current run's PracticeRun
    this.lifetime = new Lifetime();
    let storage = null;
    try {
      storage = page.window.sessionStorage ?? null;
    } catch {
      // A browser that refuses the tab's storage: the tally lasts as long as the page.
    }
    this.tally = new Tally(storage);
    this.listen();
    this.lifetime.add(page.texts.on('language', (current) => this.render(current)));
    page.probe.practice = {tally: () => this.tally.summary(), turn: () => this.run?.turn ?? null};
    this.render(this.texts);
  }

  dispose() {
    this.lifetime.end();
  }

  get on() {
    return this.$('practice-on').checked;
  }

  // Whether the grid drawn next takes the focus (once, after an exercise
  // has begun from its button).
  takeFocus() {
    const take = this.focusNext === true;
    this.focusNext = false;
    return take;
  }

  attach(run) {
    this.run = run;
    run.lifetime.add(() => {
      if (this.run === run) this.run = null;
    });
  }

  listen() {
    const on = (id, type, listener) => this.lifetime.listen(this.$(id), type, apart(listener));
    on('practice-on', 'change', () => this.run?.switched(this.on));
    on('practice-from-start', 'click', () => this.run?.fromStart());
    on('practice-encode', 'click', () => this.exercise('encode'));
    on('practice-decode', 'click', () => this.exercise('decode'));
    on('practice-own-encode', 'click', () => this.own('encode'));
    on('practice-own-decode', 'click', () => this.own('decode'));
    on('practice-length', 'change', () => (this.lengthChosen = true));
    on('practice-worksheet-encode', 'click', () => this.worksheet('encode'));
    on('practice-worksheet-decode', 'click', () => this.worksheet('decode'));
  }

  render(texts) {
    this.texts = texts;
    this.showTally();
    this.run?.render();
  }

  showTally() {
    const {texts} = this;
    const summary = this.tally.summary();
    const slips = summary.slips.map((name) => texts.practiceSlipNames[name] ?? name);
    this.$('practice-tally').textContent = texts.practiceTally(summary) +
      (slips.length > 0 ? ` ${texts.practiceTallySlips(slips)}` : '');
    const length = this.$('practice-length');
    if (!this.lengthChosen && length.value !== String(summary.suggested)) length.value = String(summary.suggested);
  }

  // A word of the program's list, of the length chosen, to encode or (its
  // encoding) to decode.
  async exercise(pass) {
    const length = Number(this.$('practice-length').value) || kLengths[0];
    let binding;
    try {
      binding = await this.lifetime.then(this.page.models.loader.load());
    } catch {
      this.$('practice-said').textContent = this.texts.practiceLoadFailed;
      return;
    }
    apart(() => {
      const codes = binding.exercise(randomSeed(this.page.window), 0, length);
      const given = pass === 'encode' ? codes : binding.cascade(codes, 1).at(-1).codes;
      this.play(pass, given.map((code) => binding.glyph(code)).join(''), length);
    })();
  }

  // The learner's own text, as it is typed on the terminal.
  own(pass) {
    const text = this.$('practice-own').value;
    if (text === '') {
      this.$('practice-said').textContent = this.texts.practiceNoOwn;
      return;
    }
    this.play(pass, text, null);
  }

  // A console run of `text` replayed, worked with Your turn on from its
  // first step; an exercise of `length` letters (null: the learner's own
  // text) is the one the next length is suggested from.
  play(pass, text, length) {
    this.$('practice-on').checked = true;
    this.focusNext = true;  // the first field of the exercise's grid takes the focus
    if (length !== null) this.tally.exercise(length);
    this.page.replay.play({mode: pass === 'encode' ? 1 : 2, text, name: kExerciseName});
    this.$('practice-said').textContent = this.texts.practiceStarted({pass, letters: text});
    this.showTally();
  }

  // A worksheet of a new seed, of the length chosen, opened by its link
  // (worksheet_view.js follows the address): the address is then the link
  // a teacher hands on.
  worksheet(pass) {
    const length = Number(this.$('practice-length').value) || kLengths[0];
    const settings = {seed: randomSeed(this.page.window), n: kSheetDefaults.n, length, pass};
    this.page.window.location.hash = formatWorksheet(settings);
  }
}

// A seed of the tab's own: random bytes as text, for the program's seedOf().
export function randomSeed(window) {
  const bytes = window.crypto.getRandomValues(new Uint8Array(8));
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('');
}
