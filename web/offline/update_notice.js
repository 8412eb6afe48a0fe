// Tells the visitor when a newer build of the page is ready, with a button
// that reloads the page into it (offline.js does the work).

import { startOffline } from './offline.js';

// Shows the text and the button inside `notice` (a live region, there from
// the start so that screen readers announce what appears in it) once a newer
// build has been fetched whole. Resolves as startOffline() does; never
// rejects.
export function watchForUpdates(notice) {
  return startOffline({
    onUpdateReady(reload) {
      const button = notice.querySelector('button');
      button.addEventListener('click', () => reload());
      for (const child of notice.children) child.hidden = false;
    },
  });
}
