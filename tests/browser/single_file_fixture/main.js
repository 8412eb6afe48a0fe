// The entry: imports from two modules, one of which also imports the other.
import { greet, kCount as count } from './words.js';
import { Counter, later } from './counter.js';

// The same top-level name as in words.js: each module has its own scope.
const label = 'main';
const counter = new Counter();
counter.add(count);
const waited = await later();
document.getElementById('out').textContent = [
  greet('world'), label, counter.total, waited, window.classicText, globalThis.counterEvaluations,
  typeof helper,
].join('|');
