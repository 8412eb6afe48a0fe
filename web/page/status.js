// What the status line says of the run: what the program waits for (as its
// notices tell it: run.dialogue.awaiting), that it runs, or how it ended.

import { kSignalInterrupt } from '../terminal/line_discipline.js';

// The status of `run` (run.js's Run; null before the first) as {text,
// failed}, in `texts` (one language of texts.js); `errors` is what it wrote
// to standard error.
export function statusOf(texts, run, errors) {
  if (!run || run.state === 'loading') return {text: texts.loading, failed: false};
  if (run.state === 'waiting') {
    return {text: texts.waiting[run.dialogue?.awaiting] || texts.waiting.other, failed: false};
  }
  if (run.state === 'running') return {text: texts.running, failed: false};
  if (run.failure !== null) return {text: texts.loadFailed(run.failure), failed: true};
  if (run.signal) {
    return {text: texts.interrupted(run.signal === kSignalInterrupt ? 'Ctrl-C' : 'Ctrl-\\', run.status), failed: true};
  }
  if (run.status === 0) return {text: texts.succeeded, failed: false};
  return {text: texts.failed(run.status, errors.trim()), failed: true};
}
