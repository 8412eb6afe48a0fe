// Tells the visitor when a newer version of the page is ready, with a button
// that reloads the page into it.
import { startOffline } from './offline.js';

// The live region is there from the start, so that screen readers announce
// what appears in it.
const notice = document.createElement('p');
notice.id = 'update-notice';
notice.lang = 'en';
notice.setAttribute('role', 'status');
document.querySelector('header').append(notice);

startOffline({
  onUpdateReady(reload) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Reload';
    button.addEventListener('click', () => reload());
    notice.replaceChildren('A newer version of this page is ready. ', button);
  },
});
