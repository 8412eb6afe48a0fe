// The page kept for offline use: registers its service worker (sw.js, which
// the build writes beside the page) and tells the page when a newer build of
// it is ready to take over.

// Registers the service worker and watches for newer builds. Resolves to the
// registration, or to null where the page has no service worker: a browser
// without them, a page opened from disk (file:), a document that declares
// no web app manifest (the single-file build), or a registration that
// failed. Never rejects: the page works on as it is.
//
// onUpdateReady(reload) is called at most once, when a newer build has been
// fetched in full while an older one runs this page: found as the page
// loads, or when the page comes back into view. reload() lets the newer
// build take over and then reloads the page, all of it from the newer build;
// until then this page keeps every file of its own build, and a run in it is
// never disturbed. (A plain reload takes the newer build too: sw.js.in.)
//
// `environment` holds navigator, location and document (the page's by
// default), so that tests can hand in fakes.
export async function startOffline({onUpdateReady = () => {}, script = 'sw.js', environment = globalThis} = {}) {
  const {navigator, location, document} = environment;
  const container = navigator && navigator.serviceWorker;
  if (!container || !/^https?:$/.test(location.protocol)) return null;
  if (!document.querySelector('link[rel~="manifest"]')) return null;
  let registration;
  try {
    registration = await container.register(script);
  } catch (error) {
    return null;
  }
  let told = false;
  const tell = () => {
    // A first visit installs the first build: nothing to update then.
    if (told || !container.controller) return;
    told = true;
    onUpdateReady(() => takeOver(container, registration, location));
  };
  const watch = (worker) => {
    if (!worker) return;
    if (worker.state === 'installed') {
      tell();
    } else {
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') tell();
      });
    }
  };
  watch(registration.waiting || registration.installing);
  registration.addEventListener('updatefound', () => watch(registration.installing));
  // A tab left open learns of a newer build when the visitor comes back to
  // it (the browser itself looks only when the page is loaded). Offline, the
  // look fails, and the page goes on as it is.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') registration.update().catch(() => {});
  });
  return registration;
}

// The waiting build takes over; the page reloads once it controls the page
// (at once where another tab has let it take over already).
function takeOver(container, registration, location) {
  const waiting = registration.waiting;
  if (!waiting) {
    location.reload();
    return;
  }
  container.addEventListener('controllerchange', () => location.reload(), {once: true});
  waiting.postMessage({type: 'take-over'});
}
