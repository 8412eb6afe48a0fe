// Events for whoever follows something (a run, a run's model): listeners
// by type, each called apart, so that one that throws is reported and
// neither the others nor the emitter (the program, at the end of the chain)
// ever see it.
//
//   const events = new Events();
//   const dispose = events.on('rows-added', (detail) => ...);
//   events.emit('rows-added', {pass});
//   dispose();  // that listener no more

export class Events {
  // `report(error)`: where a listener's throw is told (the console).
  constructor(report = (error) => console.error(error)) {
    this.report = report;
    this.listeners = new Map();
  }

  // Calls `listener(detail)` at each event of `type`; gives a function that
  // ends that (once; later calls do nothing).
  on(type, listener) {
    if (!this.listeners.has(type)) this.listeners.set(type, new Set());
    const entry = (detail) => listener(detail);
    this.listeners.get(type).add(entry);
    return () => this.listeners.get(type)?.delete(entry);
  }

  // Calls every listener of `type` as it stands now. Never throws.
  emit(type, detail) {
    for (const listener of [...(this.listeners.get(type) ?? [])]) {
      try {
        listener(detail);
      } catch (error) {
        try {
          this.report(error);
        } catch {
          // a report that throws is dropped: nothing reaches the emitter
        }
      }
    }
  }

  // No listener any more.
  clear() {
    this.listeners.clear();
  }
}
