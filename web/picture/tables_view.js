// The picture's tables as the window shows them: each long table's rows
// near the view rendered (row_window.js), once a frame after a scroll, a
// resize or a change of what they hold; every row on paper; and the cue at
// their box's right edge while columns are out of sight there. Everything
// it starts goes with the run's lifetime.

import { followView, onPaper } from './row_window.js';

export class TablesView {
  // `box`: the tables' scrolling element; `more`: the cue (or null);
  // `tables()`: the panel's tables now (by pass, some missing). Never throws.
  constructor(document, {box, more}, lifetime, tables) {
    Object.assign(this, {document, box, more, lifetime, tables});
    this.following = false;  // a frame is asked for to move the tables' windows
    const moved = () => {
      this.showCue();
      this.follow();
    };
    lifetime.listen(box, 'scroll', moved, {passive: true});
    // The projector view's tables do not scroll in their box: the page does.
    if (document.defaultView) lifetime.listen(document.defaultView, 'scroll', () => this.follow(), {passive: true});
    onPaper(document.defaultView, lifetime, (whole) => this.tables().forEach((table) => table?.window.all(whole)));
    if (globalThis.ResizeObserver) {
      const observer = new ResizeObserver(moved);
      observer.observe(box);
      lifetime.add(() => observer.disconnect());
    }
    this.showCue();
  }

  // Each table's rows near the view rendered, once a frame; `unmeasured`:
  // only where a table's rows shown are not measured yet.
  follow(unmeasured = false) {
    if (unmeasured && !this.tables().some((table) => table?.window.unmeasured && table.room > 0)) return;
    if (this.following || this.lifetime.ended) return;
    this.following = true;
    this.lifetime.frame(() => {
      this.following = false;
      const box = this.box.getBoundingClientRect?.();
      if (box) followView(box, this.document.defaultView?.innerHeight ?? box.bottom, this.tables());
      this.showCue();
    });
  }

  // The cue shows while the tables reach past the right edge of their box.
  showCue() {
    if (!this.more) return;
    const {scrollLeft, scrollWidth, clientWidth} = this.box;
    const hidden = scrollLeft + clientWidth >= scrollWidth - 1;
    if (this.more.hidden !== hidden) this.more.hidden = hidden;
  }
}
