// fake_dom.mjs's document grown by what the picture's tables use: text
// nodes, cloneNode(), a table's rows and cells, closest() for the two
// selectors the panel asks, and isConnected below a root marked so.

import { FakeElement } from './fake_dom.mjs';

class FakeText {
  constructor(data) {
    this.data = data;
    this.parentElement = null;
  }
  get textContent() {
    return this.data;
  }
  cloneNode() {
    return new FakeText(this.data);
  }
  findAll() {
    return [];
  }
}

export class TableElement extends FakeElement {
  constructor(tagName) {
    super(tagName);
    this.connected = false;  // a root of the page
    this.scrolled = 0;
  }
  get isConnected() {
    let element = this;
    while (element.parentElement) element = element.parentElement;
    return element.connected === true;
  }
  get firstChild() {
    return this.children[0] ?? null;
  }
  // Custom properties alone, as the picture sets them.
  get style() {
    this.properties ??= {};
    const properties = this.properties;
    return {setProperty: (name, value) => (properties[name] = value), getPropertyValue: (name) => properties[name] ?? ''};
  }
  get lastChild() {
    return this.children.at(-1) ?? null;
  }
  get nextSibling() {
    const siblings = this.parentElement?.children ?? [];
    return siblings[siblings.indexOf(this) + 1] ?? null;
  }
  remove() {
    const siblings = this.parentElement?.children;
    if (siblings) siblings.splice(siblings.indexOf(this), 1);
    this.parentElement = null;
  }
  get rows() {
    return this.children.filter((child) => child.tagName === 'TR');
  }
  get cells() {
    return this.children.filter((child) => child.tagName === 'TD' || child.tagName === 'TH');
  }
  get tHead() {
    return this.children.find((child) => child.tagName === 'THEAD') ?? null;
  }
  get sectionRowIndex() {
    return this.parentElement.rows.indexOf(this);
  }
  get cellIndex() {
    return this.parentElement.cells.indexOf(this);
  }
  // 'tbody tr' or a tag name only.
  closest(selector) {
    const [parent, tag] = selector.includes(' ') ? selector.toUpperCase().split(' ') : [null, selector.toUpperCase()];
    for (let element = this; element; element = element.parentElement) {
      if (element.tagName === tag && (!parent || element.parentElement?.tagName === parent)) return element;
    }
    return null;
  }
  cloneNode(deep) {
    const copy = new TableElement(this.tagName);
    Object.assign(copy, {className: this.className, text: this.text, scope: this.scope, hidden: this.hidden});
    copy.attributes = new Map(this.attributes);
    copy.dataset = {...this.dataset};
    if (deep) copy.append(...this.children.map((child) => child.cloneNode(true)));
    return copy;
  }
  // A listener added with a signal goes once it aborts, as the browser's.
  addEventListener(type, listener, options = {}) {
    if (options.signal?.aborted) return;
    super.addEventListener(type, listener);
    options.signal?.addEventListener('abort', () => {
      this.listeners.set(type, this.listeners.get(type).filter((entry) => entry !== listener));
    });
  }
  scrollIntoView() {
    this.scrolled += 1;
  }
  // The element's text, as a row's cells show it: each cell's.
  get cellTexts() {
    return this.cells.map((cell) => cell.textContent);
  }
}

export const tableDocument = {
  createElement: (tagName) => new TableElement(tagName),
  createTextNode: (data) => new FakeText(data),
  location: {href: 'https://example.org/page/'},
};
