// The switch between the page's views, a tablist of tabs (the console's,
// the box's): the chosen tab selected and the only one in the Tab order,
// the arrow keys, Home and End moving among the tabs and choosing, as the
// ARIA tabs pattern has it. It shows the box's own panel; the console's
// section is hidden by the style sheet while the box's tab is selected, so
// that no module but the page's touches it.

const kMoves = {ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1};

export class ViewTabs {
  // `list`: the tablist element (shown once the switch works); `tabs`: its
  // tab buttons, in order; `panels`: the panel each tab shows, null for one
  // the style sheet shows; `onShow(index)` after each choice. Listeners go
  // with `lifetime`.
  constructor({list, tabs, panels}, lifetime, onShow = () => {}) {
    this.tabs = tabs;
    this.panels = panels;
    this.onShow = onShow;
    this.chosen = 0;
    tabs.forEach((tab, index) => {
      lifetime.listen(tab, 'click', () => this.show(index));
      lifetime.listen(tab, 'keydown', (event) => this.key(event, index));
    });
    this.mark();
    list.hidden = false;
  }

  key(event, index) {
    const last = this.tabs.length - 1;
    let to = null;
    if (event.key in kMoves) to = (index + kMoves[event.key] + this.tabs.length) % this.tabs.length;
    else if (event.key === 'Home') to = 0;
    else if (event.key === 'End') to = last;
    if (to === null) return;
    event.preventDefault();
    this.show(to);
    this.tabs[to].focus?.();
  }

  // Chooses the tab at `index` and shows its panel.
  show(index) {
    const changed = index !== this.chosen;
    this.chosen = index;
    this.mark();
    if (changed) this.onShow(index);
  }

  mark() {
    this.tabs.forEach((tab, index) => {
      const chosen = index === this.chosen;
      tab.setAttribute('aria-selected', String(chosen));
      tab.setAttribute('tabindex', chosen ? '0' : '-1');
      if (this.panels[index]) this.panels[index].hidden = !chosen;
    });
  }
}
