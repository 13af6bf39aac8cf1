// Keeps the page's own files, so it starts with the network cut: served
// from the cache at once and refreshed behind, for the next visit.
const CACHE = 'blockpuzzle-v1';
// The page tells the worker the files it used (see platform.js); the art
// comes from the manifest, so no list of files is kept here.
const CORE = ['./', 'index.html', 'app.webmanifest'];

async function keep(urls) {
  const cache = await caches.open(CACHE);
  // One missing file must not leave the rest uncached.
  await Promise.all(urls.map((u) => cache.add(u).catch(() => {})));
}

async function precache() {
  await keep(CORE.concat(['assets/manifest.json']));
  try {
    const doc = await (await fetch('assets/manifest.json')).json();
    // The art's own overview sheet is for people, not for the game.
    const used = (Array.isArray(doc) ? doc : doc.assets || []).filter((a) => a.file && a.kind !== 'contact_sheet');
    await keep(used.map((a) => 'assets/' + a.file));
  } catch (e) {
    // Without the manifest the art is cached as the page asks for it.
  }
}

self.addEventListener('install', (e) => {
  e.waitUntil(precache().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

// The files the page has loaded so far, sent once the worker is active.
self.addEventListener('message', (e) => {
  const urls = e.data && Array.isArray(e.data.keep) ? e.data.keep.map((u) => new URL(String(u), self.location.href)) : [];
  e.waitUntil(keep(urls.filter((u) => u.origin === self.location.origin).map((u) => u.pathname)));
});

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page's query (seed, script) does not change the files it needs.
  const key = url.pathname.endsWith('/') || url.pathname.endsWith('/index.html') ? new Request(url.origin + url.pathname) : e.request;
  e.respondWith(
    caches.open(CACHE).then(async (cache) => {
      const cached = await cache.match(key, { ignoreSearch: true });
      const fresh = fetch(e.request)
        .then((answer) => {
          if (answer.ok && answer.type === 'basic') cache.put(key, answer.clone());
          return answer;
        })
        .catch(() => null);
      if (cached) {
        e.waitUntil(fresh);
        return cached;
      }
      return (await fresh) || new Response('offline', { status: 503, statusText: 'offline' });
    }),
  );
});
