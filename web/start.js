// The page's start, the one module index.html names: the program's download
// and compilation begin at once, and so does the page itself's (page.js:
// xterm.js and the modules of the first prompt, one bundle), which runs as
// soon as it has come. Waiting for a painted frame first (to keep the
// bundle's evaluation from the first paint) put the fetch after the paint
// and cost more than it kept; a modulepreload of the bundle in index.html
// puts its fetch ahead of the document's own paint, which Lighthouse's
// mobile figures showed.

import { mark } from './base/marks.js';
import { compileProgram } from './run/program.js';

mark('start');

compileProgram().catch(() => {});  // a failure shows at the run

// Where the page itself cannot be loaded (a start.js kept from an older
// build names a bundle the server no longer has, or the network went), the
// status says so, in the document's language, with a button that reloads:
// else it would say "Loading the program…" for ever. The words are here, as
// start.js has no other module's.
const kNotLoaded = {
  en: ['The page could not be loaded.', 'Reload'],
  hu: ['Az oldalt nem sikerült betölteni.', 'Újratöltés'],
};

// The language remembered (page/language.js's key), else the document's.
function languageOf(document) {
  let stored = null;
  try {
    stored = globalThis.localStorage?.getItem('trivelandoram-language') ?? null;
  } catch (error) {
    // as if none were remembered
  }
  const language = Object.hasOwn(kNotLoaded, stored ?? '') ? stored : document.documentElement.lang;
  return Object.hasOwn(kNotLoaded, language) ? language : 'en';
}

// The status element's words and button for a page that could not load.
function showNotLoaded(document, location) {
  const status = document.getElementById('status');
  if (!status) return;
  const [text, reload] = kNotLoaded[languageOf(document)];
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = reload;
  button.addEventListener('click', () => location.reload());
  status.replaceChildren(`${text} `, button);
  status.classList.add('failed');
}

mark('waited');
import('./page.js').catch(() => showNotLoaded(document, location));
