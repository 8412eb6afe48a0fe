// The page kept for offline use, as an addon: the service worker registered
// (offline.js) once the first prompt is on the screen (or the first run is
// over), since it fetches every file of the page anew, which would hold the
// page's own back; and the notice, with its Reload button, once a newer
// build is ready (update_notice.js). Whether it is kept is the page's, once
// for its life; the wait for a run's prompt goes with the run's lifetime.

import { watchForUpdates } from './update_notice.js';

// `page` as main.js hands it; its own element: #update-notice. `watch`:
// update_notice.js's watchForUpdates (a test's stand-in).
export function activate(page, {watch = watchForUpdates} = {}) {
  const {runs} = page;
  let kept = false;
  let disposed = false;
  const keep = ({run}) => {
    if (kept) return;
    run.lifetime.then(page.screen.shown()).then(() => {
      if (kept || disposed) return;
      kept = true;
      watch(page.elements('update-notice'));
    });
  };
  const disposes = [
    runs.on('waiting', keep),
    runs.on('ended', ({run, stopped}) => !stopped && keep({run})),
  ];
  return {
    dispose() {
      for (const dispose of disposes) dispose();
      disposed = true;
    },
  };
}
