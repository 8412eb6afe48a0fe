import { Counter } from './counter.js';

const label = 'words';
// Not exported: stays inside this module.
function helper(name) {
  return `${label}: hello, ${name}`;
}

export function greet(name) {
  return helper(name) + (Counter ? '' : '?');
}

export const kCount = 3;
