// Keeps the page's own files, so it starts with the network cut: served
// from the cache at once and refreshed behind, for the next visit.
const CACHE = 'blockpuzzle-v1';
const CORE = ['./', 'index.html', 'platform.js', 'platform/wasi.js', 'platform/renderer.js', 'platform/sprites.js',
  'platform/fonts.js', 'platform/input.js', 'platform/audio.js', 'platform/storage.js', 'platform/net.js',
  'platform/module.js', 'blockpuzzle.wasm', 'remote_config.json', 'assets/manifest.json',
  'assets/fonts/LeagueSpartan-Bold.otf', 'assets/fonts/DejaVuSans.ttf', 'assets/fonts/DejaVuSans-Bold.ttf'];

async function precache() {
  const cache = await caches.open(CACHE);
  // One missing file must not leave the rest uncached.
  await Promise.all(CORE.map((f) => cache.add(f).catch(() => {})));
  try {
    const doc = await (await fetch('assets/manifest.json')).json();
    const files = (Array.isArray(doc) ? doc : doc.assets || []).map((a) => 'assets/' + a.file).filter((f) => f !== 'assets/');
    await Promise.all(files.map((f) => cache.add(f).catch(() => {})));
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
