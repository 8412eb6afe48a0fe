// Imported by two modules, evaluated once.
globalThis.counterEvaluations = (globalThis.counterEvaluations || 0) + 1;

export class Counter {
  constructor() {
    this.total = 0;
  }

  add(n) {
    this.total += n;
  }
}

export async function later() {
  await new Promise((resolve) => setTimeout(resolve, 1));
  return 'later';
}
