// The page kept for offline use, as an addon: the service worker registered
// (offline.js) once the first prompt is on the screen (or the first run is
// over), since it fetches every file of the page anew, which would hold the
// page's own back; and the notice, with its Reload button, once a newer
// build is ready (update_notice.js).

import { watchForUpdates } from './update_notice.js';

// `page` as main.js hands it; its own element: #update-notice.
export function activate(page) {
  const {runs} = page;
  let kept = false;
  const keep = ({run}) => {
    if (kept) return;
    run.lifetime.then(page.screen.shown()).then(() => {
      if (kept) return;
      kept = true;
      watchForUpdates(page.elements('update-notice'));
    });
  };
  const disposes = [
    runs.on('waiting', keep),
    runs.on('ended', ({run, stopped}) => !stopped && keep({run})),
  ];
  return {
    dispose() {
      for (const dispose of disposes) dispose();
    },
  };
}
