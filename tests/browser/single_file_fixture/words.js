import { Counter } from './counter.js';

const label = 'words';
// Not exported: stays inside this module.
function helper(name) {
  return `${label}: hello, ${name}`;
}

export default function greet(name) {
  return helper(name) + (Counter ? '' : '?');
}

const kCount = 3;
export { kCount };
