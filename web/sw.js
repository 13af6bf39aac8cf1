// Keeps the site's files, so the game starts with the network cut. Files
// with a content-hashed name never change: they are served from the cache,
// and each build's list of them is fetched at install. The page itself and
// the few plain names are asked of the network first, so a rebuild is
// picked up at the next load, and come from the cache only offline.
// The site builder fills in FILES and VERSION.
const FILES = [];
const VERSION = 'dev';
const CACHE = `blockpuzzle-${VERSION}`;
const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;

async function keep(urls) {
  const cache = await caches.open(CACHE);
  // One missing file must not leave the rest uncached.
  await Promise.all(urls.map((u) => cache.add(u).catch(() => {})));
}

self.addEventListener('install', (e) => {
  e.waitUntil(keep(['./', 'index.html'].concat(FILES)).then(() => self.skipWaiting()));
});

// Earlier builds' caches go once this one runs.
self.addEventListener('activate', (e) => {
  e.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('blockpuzzle-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

// The build's files this worker could not keep (the network went during
// its install); none once the offline start has everything.
async function unkept() {
  const cache = await caches.open(CACHE);
  const missing = [];
  for (const f of FILES) if (!(await cache.match(f, { ignoreSearch: true }))) missing.push(f);
  return missing;
}

self.addEventListener('message', (e) => {
  // {ask: 'kept'} with a port: answered {files, missing} on that port.
  if (e.data && e.data.ask === 'kept' && e.ports && e.ports[0]) {
    const port = e.ports[0];
    e.waitUntil(unkept().then((missing) => port.postMessage({ version: VERSION, files: FILES.length, missing })));
    return;
  }
  // The files the page loaded before the worker was there, sent once it is active.
  const urls = e.data && Array.isArray(e.data.keep) ? e.data.keep.map((u) => new URL(String(u), self.location.href)) : [];
  e.waitUntil(keep(urls.filter((u) => u.origin === self.location.origin).map((u) => u.pathname)));
});

// Without the network and the cache, an answer all the same: a failed
// respondWith is an error on the page (Firefox reports it as one), and the
// page already treats a bad status as a file it cannot have.
const OFFLINE = () => new Response('offline', { status: 503, statusText: 'offline' });

async function fromCache(cache, request, key) {
  const cached = await cache.match(key, { ignoreSearch: true });
  if (cached) return cached;
  let answer;
  try {
    answer = await fetch(request);
  } catch (e) {
    return OFFLINE();
  }
  if (answer.ok && answer.type === 'basic') await cache.put(key, answer.clone()).catch(() => {});
  return answer;
}

async function fromNetwork(cache, request, key) {
  try {
    const answer = await fetch(request);
    if (answer.ok && answer.type === 'basic') await cache.put(key, answer.clone()).catch(() => {});
    return answer;
  } catch (e) {
    const cached = await cache.match(key, { ignoreSearch: true });
    return cached || OFFLINE();
  }
}

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page's query (seed, script) does not change the files it needs.
  const key = new Request(url.origin + url.pathname);
  e.respondWith(
    caches.open(CACHE).then((cache) => (HASHED.test(url.pathname) ? fromCache(cache, e.request, key) : fromNetwork(cache, e.request, key))),
  );
});
