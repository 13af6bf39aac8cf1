// The page asks for nothing outside its own origin, and once visited it
// starts with the network cut: the server is gone, the reload still
// reaches the game's first frames from the service worker's cache. When the
// server comes back with a rebuilt site, the very next load shows it.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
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
    const used = performance.getEntriesByType('resource').map((r) => r.name).filter((u) => u.startsWith(location.origin));
    const missing = [];
    for (const u of [location.href, ...used]) if (!(await caches.match(u, { ignoreSearch: true }))) missing.push(u);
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
  // Each family's subset is there; the whole faces load only for other letters.
  const unloaded = await page.evaluate(() => {
    // (The family may come back quoted or not.)
    const faces = [...document.fonts].map((f) => ({ family: f.family.replace(/"/g, ''), status: f.status }));
    return [...new Set(faces.map((f) => f.family))].filter((fam) => !faces.some((f) => f.family === fam && f.status === 'loaded'));
  });
  check(unloaded.length === 0, `offline, fonts are missing: ${unloaded}`);
  check(outside.length === 0, `the page asked outside its origin: ${outside.join(', ')}`);
  // A rebuild: the same site with a page that says so, on the same address.
  const rebuilt = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-rebuilt-'));
  fs.cpSync(o.web, rebuilt, { recursive: true });
  const pageFile = path.join(rebuilt, 'index.html');
  fs.writeFileSync(pageFile, fs.readFileSync(pageFile, 'utf8').replace('<head>', '<head>\n<meta name="build" content="rebuilt">'));
  for (const twin of ['.br', '.gz']) fs.rmSync(pageFile + twin, { force: true });
  const again = await serve({ '/': rebuilt }, { port: Number(new URL(server.base).port) });
  await page.reload();
  await waitForFrames(page, 1);
  const build = await page.evaluate(() => (document.querySelector('meta[name="build"]') || {}).content || null);
  check(build === 'rebuilt', 'the first load after the rebuild shows the old page from the cache');
  await page.goto('about:blank');
  await again.close();
  fs.rmSync(rebuilt, { recursive: true, force: true });
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
});
