// The page asks for nothing outside its own origin, and once visited it
// starts with the network cut: the server is gone, the reload still
// reaches the game's first frames from the service worker's cache.
import { serve, openPage, waitForFrames, check, runTest, options } from './harness.mjs';

const o = options();

await runTest('web_browser_offline', async (browser) => {
  const server = await serve({ '/': o.web });
  const page = await openPage(browser, { width: 540, height: 960 });
  const outside = [];
  page.on('request', (r) => {
    if (!r.url().startsWith(server.base) && !r.url().startsWith('data:') && !r.url().startsWith('blob:')) outside.push(r.url());
  });
  await page.goto(server.base + 'index.html');
  await waitForFrames(page, 1);
  // The worker has taken the page and holds every file the visit loaded.
  const uncached = async () => page.evaluate(async () => {
    const reg = await navigator.serviceWorker.getRegistration();
    if (!reg || !reg.active) return ['(no active service worker)'];
    const cache = await caches.open('blockpuzzle-v1');
    const used = performance.getEntriesByType('resource').map((r) => r.name).filter((u) => u.startsWith(location.origin));
    const missing = [];
    for (const u of [location.href, ...used]) if (!(await cache.match(u, { ignoreSearch: true }))) missing.push(u);
    return missing;
  });
  let missing = await uncached();
  for (let i = 0; i < 100 && missing.length; ++i) {
    await new Promise((r) => setTimeout(r, 200));
    missing = await uncached();
  }
  check(missing.length === 0, `after the first visit the service worker lacks ${missing.join(', ')}`);
  await server.close();
  await page.reload();
  await waitForFrames(page, 30);
  const texts = await page.evaluate(() => window.blockpuzzle.firstFrameTexts);
  check(texts.includes('Loading...'), `offline, the first frame is not the loading scene: ${JSON.stringify(texts)}`);
  const unloaded = await page.evaluate(() => [...document.fonts].filter((f) => f.status !== "loaded").map((f) => f.family));
  check(unloaded.length === 0, `offline, fonts are missing: ${unloaded}`);
  check(outside.length === 0, `the page asked outside its origin: ${outside.join(', ')}`);
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
});
