// The report the run has made: a notice beside the terminal with a link, and
// a panel with the same link and the report's text (code page 1250, as the
// program writes it). The text is put in only when asked (fill()), so that
// the page can draw the closing prompt first: 170 KB of text takes a while.

const cp1250 = new TextDecoder('windows-1250');

// The report's text: its bytes are code page 1250, as the program writes it.
export function reportText(bytes) {
  return cp1250.decode(bytes);
}

// Whether a browser saves a download named `name` under another name: it
// trims dots and blanks from a name's ends (a name of blanks has none
// left), and changes controls, invisible format marks (a right-to-left
// mark) and the characters no file system takes in a name.
export function savedUnderAnotherName(name) {
  return /^[\s.]|[\s.]$|^$/u.test(name) || /[\p{Cc}\p{Cf}\p{Zl}\p{Zp}\/\\:*?"<>|]/u.test(name);
}

export class ReportPanel {
  // `elements`: {state, link, text, notice, noticeText, noticeLink}, the
  // page's elements (index.html); `onChange()` is called when whether a
  // report is offered or downloaded changes.
  constructor(elements, onChange = () => {}) {
    this.elements = elements;
    this.onChange = onChange;
    this.texts = null;
    this.url = null;
    this.report = null;  // {name, bytes, complete}: the run's, until its lifetime ends
    this.filled = false;
    this.downloaded = false;
    elements.link.addEventListener('click', () => this.markDownloaded());
    elements.noticeLink.addEventListener('click', () => this.markDownloaded());
  }

  // A closed report whose bytes have not been downloaded yet.
  get unsaved() {
    return this.report !== null && this.report.complete && this.report.bytes !== null && !this.downloaded;
  }

  markDownloaded() {
    this.downloaded = true;
    this.onChange();
  }

  reset() {
    this.url = null;
    this.report = null;
    this.filled = false;
    this.downloaded = false;
    this.elements.text.textContent = '';
    this.render();
    this.onChange();
  }

  // Offers `report` ({name, bytes, complete}, bytes null when it cannot be
  // read back): the link at once, the text at fill(). Its object URL is
  // released with `lifetime` (the run's), and the panel emptied.
  offer(report, lifetime) {
    this.reset();
    this.report = report;
    if (report.bytes !== null) {
      this.url = lifetime.objectUrl(new Blob([report.bytes], {type: 'application/octet-stream'}));
    }
    lifetime.add(() => this.reset());
    this.render();
    this.onChange();
  }

  fill() {
    if (!this.report || this.report.bytes === null || this.filled) return;
    this.filled = true;
    this.elements.text.textContent = reportText(this.report.bytes);
    this.elements.text.hidden = false;
  }

  // In `texts` (one language of texts.js), or again in the last one.
  render(texts = this.texts) {
    this.texts = texts;
    if (!texts) return;
    const {state, link, text, notice, noticeText, noticeLink} = this.elements;
    const report = this.report;
    const offered = report !== null && report.bytes !== null;
    link.hidden = !offered;
    notice.hidden = !offered;
    text.hidden = !offered || !this.filled;
    if (!report) {
      state.textContent = texts.reportWaiting;
      link.removeAttribute('href');
      noticeLink.removeAttribute('href');
      return;
    }
    if (!offered) {
      state.textContent = texts.reportUnreadable(report.name);
      return;
    }
    // The name shown is the one typed, and where the browser saves the file
    // under another, the page says so beside it.
    const renamed = savedUnderAnotherName(report.name) ? ` ${texts.reportRenamed}` : '';
    state.textContent = (report.complete ? texts.reportComplete : texts.reportIncomplete) + renamed;
    for (const anchor of [link, noticeLink]) {
      anchor.href = this.url;
      anchor.download = report.name;
    }
    link.textContent = texts.reportLink(report.name, report.bytes.length);
    noticeText.textContent =
      (report.complete ? texts.reportNotice(report.name) : texts.reportNoticeIncomplete(report.name)) + renamed;
    noticeLink.textContent = texts.reportDownload;
  }
}
