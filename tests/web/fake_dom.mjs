// A document just large enough for the teaching picture's modules in node:
// elements (SVG ones too) with children, text, classes, attributes, dataset
// and listeners. Nothing is laid out or parsed as markup.

class FakeClassList {
  constructor(element) {
    this.element = element;
  }
  get names() {
    return this.element.className.split(/\s+/).filter(Boolean);
  }
  contains(name) {
    return this.names.includes(name);
  }
  add(name) {
    if (!this.contains(name)) this.element.className = [...this.names, name].join(' ');
  }
  remove(name) {
    this.element.className = this.names.filter((n) => n !== name).join(' ');
  }
  toggle(name, on = !this.contains(name)) {
    if (on) this.add(name);
    else this.remove(name);
    return on;
  }
}

export class FakeElement {
  constructor(tagName) {
    this.tagName = tagName.toUpperCase();
    this.children = [];
    this.parentElement = null;
    this.className = '';
    this.classList = new FakeClassList(this);
    this.attributes = new Map();
    this.dataset = {};
    this.listeners = new Map();
    this.text = '';
    this.hidden = false;
  }
  append(...nodes) {
    for (const node of nodes) {
      const child = typeof node === 'string' ? Object.assign(new FakeElement('#text'), {text: node}) : node;
      child.parentElement = this;
      this.children.push(child);
    }
  }
  replaceChildren(...nodes) {
    this.children = [];
    this.text = '';
    this.append(...nodes);
  }
  get textContent() {
    return this.text + this.children.map((child) => child.textContent).join('');
  }
  set textContent(value) {
    this.children = [];
    this.text = String(value);
  }
  insertBefore(node, before) {
    this.append(node);
    this.children.pop();
    const at = this.children.indexOf(before);
    this.children.splice(at < 0 ? this.children.length : at, 0, node);
    return node;
  }
  remove() {
    const siblings = this.parentElement?.children;
    if (siblings?.includes(this)) siblings.splice(siblings.indexOf(this), 1);
    this.parentElement = null;
  }
  setAttribute(name, value) {
    if (name === 'class') this.className = String(value);  // as an SVG element's class list is
    else this.attributes.set(name, String(value));
  }
  getAttribute(name) {
    return name === 'class' ? this.className : this.attributes.get(name) ?? null;
  }
  removeAttribute(name) {
    this.attributes.delete(name);
  }
  addEventListener(type, listener) {
    if (!this.listeners.has(type)) this.listeners.set(type, []);
    this.listeners.get(type).push(listener);
  }
  dispatch(type, event = {}) {
    for (const listener of this.listeners.get(type) ?? []) listener({target: this, preventDefault() {}, ...event});
  }
  // Every element below this one, in document order, that `test(element)` holds.
  findAll(test) {
    const found = [];
    for (const child of this.children) {
      if (test(child)) found.push(child);
      found.push(...child.findAll(test));
    }
    return found;
  }
}

export const fakeDocument = {
  createElement: (tagName) => new FakeElement(tagName),
  createElementNS: (namespace, tagName) => Object.assign(new FakeElement(tagName), {namespaceURI: namespace}),
};
