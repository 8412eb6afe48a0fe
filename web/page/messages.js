// The page's short messages beside the terminal and the picture (a copy
// made, a link refused, a link played), each where it belongs and said again
// in the other language when the visitor switches.

export class Messages {
  // `elements`: {where: element} (index.html's #cascade-message and
  // #link-message as 'cascade' and 'link'); `fromFile`, whether the page
  // was opened from a file, whose links open only where that file is.
  constructor(elements, {fromFile = false} = {}) {
    this.elements = elements;
    this.fromFile = fromFile;
    this.texts = null;
    this.said = {};  // by where: [key, value], or null
  }

  // Says texts[key] (of `value` where it takes one) at `where`; a null key
  // clears it. A text by reason (a link refused) is followed by
  // texts[then], what the page does instead.
  say(key, value = null, where = 'cascade', then = 'linkRefusedThen') {
    this.said[where] = key ? [key, value, then] : null;
    this.show(where);
  }

  show(where) {
    const element = this.elements[where];
    const message = this.said[where];
    if (!element || !this.texts) return;
    if (!message) {
      element.textContent = '';
      return;
    }
    const [key, value, then] = message;
    const text = this.texts[key];
    // A link shared from a page opened from a file is a file:// link.
    const local = this.fromFile && (key === 'shared' || key === 'copyRefused') &&
      String(value).startsWith('file:') ? this.texts.linkLocal : '';
    element.textContent = typeof text === 'function' ? text(value) + local
      : typeof text === 'object' ? text[value] + this.texts[then] : text;
  }

  render(texts) {
    this.texts = texts;
    for (const where of Object.keys(this.elements)) this.show(where);
  }
}
