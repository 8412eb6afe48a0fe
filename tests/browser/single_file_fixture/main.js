// The entry: imports from two modules, one of which also imports the other,
// in the forms a module may take (a default, a namespace, renamed names),
// and a module imported only once the page has painted.
import greet, { kCount as count } from './words.js';
import * as counting from './counter.js';

// The same top-level name as in words.js: each module has its own scope.
const label = 'main';
const counter = new counting.Counter();
counter.add(count);
const waited = await counting.later();
const {lateText} = await import('./late.js');
document.getElementById('out').textContent = [
  greet('world'), label, counter.total, waited, window.classicText, globalThis.counterEvaluations,
  typeof helper, lateText,
].join('|');
