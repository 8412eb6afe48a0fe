// The page's settings that one part of the page chooses and others follow,
// page-long, across runs: the print chosen in the teaching section, which
// the picture makes its tables' printed form by. A value by name and an
// event at each change; no DOM. Handed to every addon as `page.settings`.
//
//   settings.set('print', 'compact');
//   const stop = settings.on('print', (value) => ...);

import { Events } from '../base/events.js';

export class Settings {
  // `report(error)`: where a listener's throw is told.
  constructor(report = (error) => console.error(error)) {
    this.values = new Map();
    this.events = new Events(report);
  }

  // The value of `name`, or `fallback` where none was set.
  get(name, fallback = null) {
    return this.values.has(name) ? this.values.get(name) : fallback;
  }

  // `name` is `value` now; its listeners are told where it changed. Never throws.
  set(name, value) {
    if (this.values.get(name) === value && this.values.has(name)) return;
    this.values.set(name, value);
    this.events.emit(name, value);
  }

  // `listener(value)` at each change of `name`; gives a function that ends that.
  on(name, listener) {
    return this.events.on(name, listener);
  }
}
