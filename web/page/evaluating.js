// The first module of the page's bundle (page.js imports it before
// xterm.js): its mark tells when the bundle, fetched and parsed, begins to
// be evaluated.

import { mark } from '../base/marks.js';

mark('bundle-evaluating');
