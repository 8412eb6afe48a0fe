// The box as an addon of the page: a view beside the console's (a tab
// switch), one text field, and under it the text as the program reads it
// (the character that ends it marked, with why) and both whole passes over
// it, from the program's own exports (model/binding.js's box() and
// report()), at every input. The results are announced politely once the
// typing pauses; they can be copied, linked (#box=TEXT), downloaded as the
// report a console run of the text writes, and replayed in the console.
//
// Once the typing pauses, in idle time, the text read has a run model of
// its own (model/run_models.js's ofText(): mode 3, both passes from the
// program's cipher), on view while the Quick view is chosen: the picture,
// the teaching section and Your turn picture it under the box as they
// picture a console run's; the Console view puts the console run's model
// back on view, and a console run begun shows the Console view.
//
// Each text read is a BoxReading with a lifetime of its own, ended by the
// next input: its announcement, its message, its report's URL, the wait
// for its model and its model go with it. Everything else goes with the
// addon's lifetime.

import { copyText } from '../base/clipboard.js';
import { Lifetime } from '../base/lifetime.js';
import { boxLink, boxTextOf } from './link.js';
import { BoxReading } from './reading.js';
import { ViewTabs } from './tabs.js';
import { BoxView } from './view.js';

export const kAnnounceDelay = 700;  // ms after the last input: a screen reader is not told at every key
export const kPictureDelay = 300;  // ms after the last input: the picture is made once the typing pauses
export const kDefaultName = 'kaszkad.txt';

const kElements = {
  list: 'views', consoleTab: 'tab-console', boxTab: 'tab-box', panel: 'box', field: 'box-text', count: 'box-count',
  stop: 'box-stop', marked: 'box-marked', why: 'box-why', lower: 'box-lower', encoded: 'box-encoded',
  decoded: 'box-decoded', copyEncoded: 'box-copy-encoded', copyDecoded: 'box-copy-decoded', share: 'box-share',
  name: 'box-name', report: 'box-report', console: 'box-console', message: 'box-message', announce: 'box-announce',
};
const kConsole = 0;
const kBox = 1;

class Box {
  constructor(page, lifetime) {
    this.page = page;
    this.lifetime = lifetime;
    const elements = Object.fromEntries(Object.entries(kElements).map(([key, id]) => [key, page.elements(id)]));
    this.elements = elements;
    this.binding = null;
    this.failed = false;
    this.reading = new BoxReading('', null);
    this.current = lifetime.child();  // the reading's
    this.message = null;  // [key, value] said of the reading
    this.model = null;  // the run model of a text read, once made: it goes with its reading
    this.modelled = null;  // the reading it is of
    this.view = new BoxView(page.document, elements);
    this.loading = false;
    this.tabs = new ViewTabs({list: elements.list, tabs: [elements.consoleTab, elements.boxTab],
                              panels: [null, elements.panel]}, lifetime, (index) => this.viewShown(index));
    this.listen();
    lifetime.add(page.texts.on('language', () => this.render()));
    this.read(false);
  }

  listen() {
    const {lifetime, elements} = this;
    const on = (element, listener) => lifetime.listen(element, 'click', () => listener());
    lifetime.listen(elements.field, 'input', () => this.read(true));
    on(elements.lower, () => this.lower());
    on(elements.copyEncoded, () => this.copy(this.reading.encoded));
    on(elements.copyDecoded, () => this.copy(this.reading.decoded));
    on(elements.share, () => this.share());
    on(elements.report, () => this.download());
    on(elements.console, () => this.toConsole());
    lifetime.listen(this.page.window, 'hashchange', () => this.opened());
    // A console run begun (a replay: an exercise, a link) is the console's to show.
    lifetime.add(this.page.runs.on('started', () => this.tabs.show(kConsole)));
  }

  // The view chosen: the box's text's model on view under the box (made
  // now where none is yet), or the console run's.
  viewShown(index) {
    if (index !== kBox) {
      this.page.models.show();
      return;
    }
    this.load();
    this.picture(this.reading);
  }

  // The run model of `reading` (the current one), made once, on view where
  // the Quick view is chosen; a reading the program has not answered yet has
  // a model of no text. It goes with the reading: a key stops the picture's
  // work on it at once (what it has drawn stays until the next one's), so
  // that the keys of a text typed anew wait for no row of the one before.
  picture(reading) {
    if (reading !== this.modelled || !this.model) {
      this.modelled = reading;
      const lifetime = this.current.child();
      try {
        this.model = this.page.models.ofText(reading.read, {lifetime, binding: this.binding});
      } catch (error) {
        this.page.probe.boxError = String(error);
        this.model = this.page.models.ofText(null, {lifetime, binding: null});
      }
      this.page.probe.boxPictured = {text: reading.text, at: performance.now()};
    }
    if (this.tabs.chosen === kBox) this.page.models.show(this.model);
  }

  // The program's second instance, as the run's model has it: asked for
  // once the box is shown (the run's picture asks for it in its own time,
  // and is told itself where it cannot be made).
  load() {
    if (this.binding || this.loading) return;
    this.loading = true;
    this.lifetime.then(this.page.models.loader.load()).then((binding) => {
      this.binding = binding;
      this.failed = false;
      this.read(false);
    }, (error) => {
      this.failed = true;
      this.page.probe.boxError = String(error);
      this.render();
    }).finally(() => {
      this.loading = false;
    });
  }

  // The field's text read anew; `typed`: by the visitor, whom the results
  // are announced to once the typing pauses.
  read(typed) {
    this.current.end();
    this.current = this.lifetime.child();
    this.message = null;
    const text = this.elements.field.value;
    try {
      this.reading = new BoxReading(text, this.binding);
    } catch (error) {
      this.page.probe.boxError = String(error);
      this.reading = new BoxReading(text, null);
    }
    this.render();
    if (this.failed && typed) this.load();
    const reading = this.reading;
    if (typed) this.current.timeout(() => this.announce(reading), kAnnounceDelay);
    if (reading.answer) {
      this.current.timeout(() => this.current.idle(() => this.picture(reading)), typed ? kPictureDelay : 0);
    }
    this.page.probe.boxShown = performance.now();
  }

  announce(reading) {
    this.elements.announce.textContent = reading.announcement(this.page.texts.current);
  }

  render() {
    const texts = this.page.texts.current;
    this.view.render(texts, this.reading, this.failed);
    const [key, value] = this.message ?? [null, null];
    const text = key ? texts[key] : '';
    this.elements.message.textContent = typeof text === 'function' ? text(value(texts)) : text;
  }

  say(key, value = () => null) {
    this.message = [key, value];
    this.render();
  }

  // The text in lowercase (no letter of the alphabet is a capital): the
  // field's, read again.
  lower() {
    const {field} = this.elements;
    field.value = field.value.toLowerCase();
    this.read(true);
    field.focus?.();
  }

  copy(text) {
    const current = this.current;
    current.then(copyText(text)).then((copied) => this.say(copied ? 'boxCopied' : 'boxCopyRefused'));
  }

  // A link to the box with this text, refused where the program would not
  // take all of it (the box's own stop says why).
  share() {
    const {stop, text} = this.reading;
    if (stop) {
      this.say('boxShareRefused', (texts) => texts.boxWhy[stop.why]);
      return;
    }
    const {location} = this.page.document;
    const address = `${location.href.replace(/#.*$/s, '')}${boxLink(text)}`;
    this.copy(address);
  }

  reportName() {
    return this.elements.name.value.trim() === '' ? kDefaultName : this.elements.name.value;
  }

  // The report a console run of mode 3 over the text would write, under
  // the name the visitor gives.
  download() {
    let bytes;
    try {
      bytes = this.binding.report(this.reading.text);
    } catch (error) {
      this.say('boxReportFailed');
      return;
    }
    const link = this.page.document.createElement('a');
    link.href = this.current.objectUrl(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = this.reportName();
    link.click();
  }

  // The console shown, and the text played there as a dialogue of mode 3.
  toConsole() {
    const {view, texts, window} = this.page;
    if (view.losesWork() && !window.confirm(texts.current.boxAsk)) return;
    this.tabs.show(kConsole);
    this.page.replay.play({mode: 3, text: this.reading.text, name: this.reportName()});
  }

  // A #box= link opened (at load, or in this tab): the box shown with its text.
  opened() {
    const text = boxTextOf(this.page.window.location.hash);
    if (text === null) return;
    this.elements.field.value = text;
    this.read(false);
    this.tabs.show(kBox);
  }
}

// `page` as main.js hands it. Gives {dispose()}, after which the box does
// nothing more (its view stays as it was).
export function activate(page) {
  const lifetime = new Lifetime();
  const box = new Box(page, lifetime);
  box.opened();
  return {dispose: () => lifetime.end()};
}
