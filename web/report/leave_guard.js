// The browser's leave-page prompt, asked only where leaving loses work: a
// run that has taken an answer and not ended, or a closed report that was
// never downloaded. Nowhere else, so that the page stays in the browser's
// back-forward cache.

// Whether leaving now, or starting another run, loses work. `run`: run.js's
// current Run (or null); `unsavedReport`: a closed report is offered and was
// not downloaded. A run at its closing prompt has written all it will: only
// its report can be lost.
export function leavingLosesWork(run, unsavedReport) {
  return unsavedReport || (run !== null && run.live && run.linesRead > 0 && !run.dialogue?.reachedClosing);
}

function ask(event) {
  event.preventDefault();
  event.returnValue = '';  // older browsers ask only with this set
}

// Installs the prompt on `target` (the window) while `losesWork()` says so;
// call the function it gives whenever that may have changed.
export function guardLeaving(target, losesWork) {
  let installed = false;
  return () => {
    const wanted = losesWork();
    if (wanted === installed) return;
    installed = wanted;
    if (wanted) {
      target.addEventListener('beforeunload', ask);
    } else {
      target.removeEventListener('beforeunload', ask);
    }
  };
}
