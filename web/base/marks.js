// Performance marks of the page's start, each named 'trivelandoram:NAME',
// which the benchmark reads (bench/web_bench.js) to tell where the time to
// the first prompt goes. Where the browser has no marks, nothing happens.

export function mark(name) {
  globalThis.performance?.mark?.(`trivelandoram:${name}`);
}
