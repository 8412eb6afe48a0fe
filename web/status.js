// What the status line says of the run: what the program waits for (told
// by the prompt the cursor stands after), that it runs, or how it ended.

import { kSignalInterrupt } from './line_discipline.js';

// The prompts of the program's dialogue, as the line the cursor stands on
// when it reads. The text is asked for below an empty line.
const kPrompts = new Map([
  [' 1=csak kódolás,  2=csak dekódolás,  3=kódolás és dekódolás: ', 'menu'],
  ['', 'text'],
  [' Kérem a kifile nevét ', 'name'],
  [' ... szünet ... nyomjon meg egy gombot ', 'pause'],
  [' Minden rendben, nyomjon Enter-t. ', 'closing'],
]);

// 'menu', 'text', 'name', 'pause', 'closing', or 'other' for a line that is
// none of the prompts.
export function promptOf(line) {
  return kPrompts.get(line) || 'other';
}

// The status of `run` (run.js's Run; null before the first) as {text,
// failed}, in `texts` (one language of texts.js). `prompt` is what it waits
// at, if it waits; `errors` what it wrote to standard error.
export function statusOf(texts, run, prompt, errors) {
  if (!run || run.state === 'loading') return {text: texts.loading, failed: false};
  if (run.state === 'waiting') return {text: texts.waiting[prompt] || texts.waiting.other, failed: false};
  if (run.state === 'running') return {text: texts.running, failed: false};
  if (run.failure !== null) return {text: texts.loadFailed(run.failure), failed: true};
  if (run.signal) {
    return {text: texts.interrupted(run.signal === kSignalInterrupt ? 'Ctrl-C' : 'Ctrl-\\', run.status), failed: true};
  }
  if (run.status === 0) return {text: texts.succeeded, failed: false};
  return {text: texts.failed(run.status, errors.trim()), failed: true};
}
