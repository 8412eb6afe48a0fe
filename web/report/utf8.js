// The report's UTF-8 copy, beside the report panel's own link: the same
// text (decoded from code page 1250 as the panel decodes it), its lines
// still ending in CR LF, offered under the report's name with "-utf8"
// before its extension.

import { reportText } from './panel.js';

const encoder = new TextEncoder();

// The copy's name: "-utf8" before the extension; a name whose only dot
// starts it (".r") has no extension, and keeps the dot.
export function utf8Name(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? `${name.slice(0, dot)}-utf8${name.slice(dot)}` : `${name}-utf8`;
}

export class ReportUtf8 {
  // `link`: the copy's anchor (index.html's #report-utf8).
  constructor(link) {
    this.link = link;
    this.texts = null;
    this.copy = null;  // {name, size}
  }

  // Offers the copy of the report `name` with `bytes`, its object URL
  // released with `lifetime` (the run's).
  offer(name, bytes, lifetime) {
    const copy = encoder.encode(reportText(bytes));
    this.copy = {name: utf8Name(name), size: copy.length};
    this.link.href = lifetime.objectUrl(new Blob([copy], {type: 'text/plain;charset=utf-8'}));
    this.link.download = this.copy.name;
    lifetime.add(() => this.reset());
    this.render();
  }

  reset() {
    this.copy = null;
    this.link.removeAttribute('href');
    this.render();
  }

  render(texts = this.texts) {
    this.texts = texts;
    this.link.hidden = !this.copy || !texts;
    if (this.copy && texts) this.link.textContent = texts.reportUtf8(this.copy.name, this.copy.size);
  }
}
