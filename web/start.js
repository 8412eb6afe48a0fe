// The page's start, the one module index.html names: the program's download
// and compilation begin at once, the document is painted, and only then is
// the page itself (page.js: xterm.js and every other module, one bundle) run.
// Evaluating the bundle before the first paint would hold the paint back on
// a slow phone; waiting for it before the download would hold the program.

import { compileProgram } from './run/program.js';

compileProgram().catch(() => {});  // a failure shows at the run

// Resolves once a frame has been painted: a callback before the next paint,
// then a task after it. A hidden document paints nothing: it goes on at once,
// or after kLongest where it is hidden before its frame.
const kLongest = 500;
function afterFirstPaint(environment = globalThis) {
  const {document, requestAnimationFrame, setTimeout} = environment;
  return new Promise((resolve) => {
    if (!requestAnimationFrame || document?.visibilityState === 'hidden') {
      resolve();
      return;
    }
    requestAnimationFrame(() => setTimeout(resolve, 0));
    setTimeout(resolve, kLongest);
  });
}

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

afterFirstPaint().then(() => import('./page.js')).catch(() => showNotLoaded(document, location));
