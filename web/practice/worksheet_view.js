// The worksheet on the page (index.html's <section id="worksheet">): shown
// while the address names one, in the page's language, each exercise a
// grid with its text and a blank row per step, then the answer key on
// pages of its own, every row filled from the program's passes. Printed
// alone on A4 (practice.css).

import { Lifetime } from '../base/lifetime.js';
import { formatWorksheet, parseWorksheet, sheetOf } from './worksheet.js';

// The fragment of `url` ('' for none), or null where there is no URL.
function hashOf(url) {
  if (typeof url !== 'string') return null;
  const at = url.indexOf('#');
  return at < 0 ? '' : url.slice(at);
}

export class WorksheetView {
  // `page`: what main.js hands every addon; `apart(listener)` as
  // controls.js's.
  constructor(page, apart) {
    this.page = page;
    this.$ = page.elements;
    this.document = page.document;
    this.apart = apart;
    this.lifetime = new Lifetime();
    this.settings = null;  // the worksheet shown: parseWorksheet()'s
    this.sheet = null;
    this.binding = null;
    const {window} = page;
    // The fragment opened, as the event has it: the address may have moved
    // on before the event is handled.
    this.lifetime.listen(window, 'hashchange', apart((event) => this.open(hashOf(event.newURL) ?? window.location.hash)));
    this.lifetime.listen(this.$('worksheet-print'), 'click', apart(() => window.print()));
    this.lifetime.listen(this.$('worksheet-close'), 'click', apart(() => this.close()));
    this.lifetime.add(page.texts.on('language', () => this.render()));
    page.probe.worksheet = () => this.sheet;
    this.open(window.location.hash);
  }

  dispose() {
    this.lifetime.end();
  }

  // The worksheet `hash` names, shown once the program has made it; none
  // named, none shown.
  async open(hash) {
    const settings = parseWorksheet(hash);
    this.settings = settings;
    if (!settings) {
      this.close(false);
      return;
    }
    try {
      this.binding ??= await this.lifetime.then(this.page.models.loader.load());
    } catch {
      this.$('worksheet-said').textContent = this.page.texts.current.practiceLoadFailed;
      this.$('worksheet').hidden = false;
      return;
    }
    if (this.settings !== settings) return;  // another link came meanwhile
    this.sheet = sheetOf(this.binding, settings);
    this.render();
    this.$('worksheet').hidden = false;
    this.$('worksheet-heading').focus?.();
  }

  // The worksheet put away; `address`: its link taken out of the address too.
  close(address = true) {
    this.settings = null;
    this.sheet = null;
    this.$('worksheet').hidden = true;
    this.$('worksheet-sheet').replaceChildren();
    this.$('worksheet-key').replaceChildren();
    const {location, history} = this.page.window;
    if (address && parseWorksheet(location.hash)) {
      history.replaceState(history.state, '', `${location.pathname}${location.search}`);
    }
  }

  render() {
    if (!this.sheet) return;
    const texts = this.page.texts.current;
    const {settings} = this;
    this.$('worksheet-heading').textContent = texts.practiceWorksheetHeading(settings);
    this.$('worksheet-seed').textContent = texts.practiceWorksheetSeed(settings.seed);
    this.$('worksheet-seed').title = formatWorksheet(settings);
    this.$('worksheet-said').textContent = '';
    const make = (tag, text) => {
      const element = this.document.createElement(tag);
      if (text !== undefined) element.textContent = text;
      return element;
    };
    const exercise = (item, filled) => {
      const part = make('section');
      part.className = 'worksheet-exercise';
      const heading = make('h3', texts.practiceWorksheetTask({pass: settings.pass, index: item.index}));
      part.append(heading, this.grid(item, filled, make, texts));
      if (filled) part.append(make('p', texts.practiceKeyResult(this.letters(item.result))));
      return part;
    };
    this.$('worksheet-sheet').replaceChildren(...this.sheet.map((item) => exercise(item, false)));
    this.$('worksheet-key-heading').textContent = texts.practiceKeyHeading;
    this.$('worksheet-key').replaceChildren(...this.sheet.map((item) => exercise(item, true)));
  }

  letters(codes) {
    return codes.map((code) => this.binding.glyph(code)).join('');
  }

  // The grid of an exercise: a column per position, the text given, then a
  // row per step, blank on the sheet, filled in the key.
  grid(item, filled, make, texts) {
    const table = make('table');
    table.className = 'worksheet-grid';
    table.lang = 'hu';
    const head = make('tr');
    const corner = make('th', texts.practicePosition);
    corner.setAttribute('scope', 'col');
    head.append(corner);
    item.start.forEach((_, i) => {
      const th = make('th', String(i + 1));
      th.setAttribute('scope', 'col');
      head.append(th);
    });
    const thead = make('thead');
    thead.append(head);
    const body = make('tbody');
    const row = (label, codes) => {
      const tr = make('tr');
      const th = make('th', label);
      th.setAttribute('scope', 'row');
      tr.append(th, ...item.start.map((_, i) => make('td', codes ? `${this.binding.glyph(codes[i])} ${codes[i]}` : '')));
      body.append(tr);
    };
    row(texts.practiceRowText, item.start);
    for (const step of item.steps) {
      row(texts.practiceRowStep({label: step.label, position: step.position}), filled ? step.codes : null);
    }
    table.append(thead, body);
    return table;
  }
}
