// The page asks for nothing outside its own origin, and once visited it
// starts with the network cut: the server is gone, the reload still
// reaches the game's first frames from the service worker's cache. When the
// server comes back with a rebuilt site, the very next load shows it.
// A visit that lost the network in the middle of the worker's install (the
// art never came) starts offline all the same: the pictures it lacks are
// told in one line and drawn as tiles, and the page throws nothing.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, openPage, waitForFrames, check, runTest, options, step } from './harness.mjs';

const o = options();

// The worker's own account of the build's files it holds: {files, missing}
// once it is active, else null.
const workerKept = (page) => page.evaluate(async () => {
  const reg = await navigator.serviceWorker.getRegistration();
  if (!reg || !reg.active) return null;
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = (e) => resolve(e.data);
    reg.active.postMessage({ ask: 'kept' }, [channel.port2]);
    setTimeout(() => resolve(null), 5000);
  });
});

async function waitForWorker(page, done, what) {
  const until = Date.now() + 60000;
  let kept = await workerKept(page);
  while (!(kept && done(kept)) && Date.now() < until) {
    await new Promise((r) => setTimeout(r, 200));
    kept = await workerKept(page);
  }
  check(kept && done(kept), `waited 60 s for ${what}; the worker says ${JSON.stringify(kept)}`);
  return kept;
}

// The page's art has all come (or been given up on): a page left with
// requests under way has them cut, which Firefox reports as its errors.
const artSettled = (page) => page.waitForFunction(() => window.blockpuzzle.stages.art, { timeout: 60000 });

// The page's own lines about pictures it could not load.
const pictureLines = (lines) => lines.filter((t) => /^picture .* cannot be loaded/.test(t));

await runTest('web_browser_offline', async (browser) => {
  const server = await serve({ '/': o.web });
  const page = await openPage(browser, { width: 540, height: 960 });
  const outside = [];
  page.on('request', (r) => {
    if (!r.url().startsWith(server.base) && !r.url().startsWith('data:') && !r.url().startsWith('blob:')) outside.push(r.url());
  });
  step('the first visit');
  await page.goto(server.base + 'index.html');
  await waitForFrames(page, 1);
  // The worker holds every file of the build, and every file the visit loaded
  // before it was there; the page's own art has come.
  step('the worker filling its cache');
  const kept = await waitForWorker(page, (k) => k.missing.length === 0, 'the worker to keep every file of the build');
  check(kept.files > 20, `the worker keeps only ${kept.files} files`);
  const uncached = async () => page.evaluate(async () => {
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
  await artSettled(page);
  step('the offline start');
  server.cut();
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
  await artSettled(page);
  // A rebuild: the same site with a page that says so, on the same address.
  step('the rebuilt site');
  const rebuilt = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-rebuilt-'));
  fs.cpSync(o.web, rebuilt, { recursive: true });
  const pageFile = path.join(rebuilt, 'index.html');
  fs.writeFileSync(pageFile, fs.readFileSync(pageFile, 'utf8').replace('<head>', '<head>\n<meta name="build" content="rebuilt">'));
  for (const twin of ['.br', '.gz']) fs.rmSync(pageFile + twin, { force: true });
  server.restore({ '/': rebuilt });
  await page.reload();
  await waitForFrames(page, 1);
  const build = await page.evaluate(() => (document.querySelector('meta[name="build"]') || {}).content || null);
  check(build === 'rebuilt', 'the first load after the rebuild shows the old page from the cache');
  await artSettled(page);
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  await page.goto('about:blank');
  fs.rmSync(rebuilt, { recursive: true, force: true });
  await server.close();

  // The network lost during the install: no art comes (its connections
  // break), the rest does. A fresh origin, so a fresh worker.
  step('a visit that loses the art during the install');
  const art = (p) => /^\/assets\/.*\.png$/.test(p);
  const lossy = await serve({ '/': o.web }, { drop: art });
  const torn = await openPage(browser, { width: 540, height: 960 });
  const lines = [];
  torn.on('console', (m) => lines.push(m.text()));
  await torn.goto(lossy.base + 'index.html');
  await waitForFrames(torn, 1);
  const partly = await waitForWorker(torn, () => true, 'the worker to be active');
  check(partly.missing.length > 0 && partly.missing.every((f) => /\.png$/.test(f)),
    `without the art the worker says it lacks ${JSON.stringify(partly.missing.slice(0, 5))} (${partly.missing.length} files)`);
  await artSettled(torn);
  step('the offline start without the art');
  lossy.cut();
  lines.length = 0;
  await torn.reload();
  await waitForFrames(torn, 30);
  await artSettled(torn);
  const told = pictureLines(lines);
  check(told.length === 1, `offline without the art, the page tells ${told.length} lines about pictures: ${told.slice(0, 3).join(' | ')}`);
  check(torn.errors.length === 0, `offline without the art, the page threw: ${torn.errors.slice(0, 3).join('; ')}`);
  await lossy.close();
});
