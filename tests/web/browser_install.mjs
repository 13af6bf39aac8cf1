// The page installs as an app: chromium's installability check finds
// nothing missing, the manifest's icons are there in their sizes, an
// iPhone finds its touch icon; the game keeps out of a notch's safe-area
// insets, and a phone held sideways shows the backdrop at its sides.
import { serve, openPage, check, runTest, options, waitForFrames } from './harness.mjs';

const o = options();

// The colour at canvas pixel (x, y), [r, g, b].
async function pixel(page, x, y) {
  return page.evaluate((px, py) => Array.from(document.getElementById('game').getContext('2d').getImageData(px, py, 1, 1).data.slice(0, 3)), x, y);
}

await runTest('web_browser_install', async (browser) => {
  const server = await serve({ '/': o.web });
  const page = await openPage(browser, { width: 390, height: 844, scale: 3, touch: true });
  await page.goto(server.base + 'index.html');
  await waitForFrames(page, 5);
  const cdp = await page.createCDPSession();

  // 1. Installable: the worker is in charge and the manifest complete.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null || navigator.serviceWorker.ready, { timeout: 20000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, `chromium finds the page not installable: ${JSON.stringify(installabilityErrors)}`);
  const manifest = await cdp.send('Page.getAppManifest');
  check(manifest.errors.length === 0, `the manifest has errors: ${JSON.stringify(manifest.errors)}`);
  const doc = JSON.parse(manifest.data);
  check(['standalone', 'fullscreen'].includes(doc.display) && doc.orientation === 'portrait' && doc.theme_color && doc.background_color,
    `the manifest lacks display, orientation or colours: ${manifest.data}`);
  const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
    const bitmap = await createImageBitmap(await (await fetch(icon.src)).blob());
    return { ...icon, got: `${bitmap.width}x${bitmap.height}` };
  })), doc.icons);
  for (const want of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
    check(icons.some((i) => i.sizes === want[0] && (i.purpose || 'any').split(' ').includes(want[1]) && i.got === want[0]),
      `no ${want[1]} icon of ${want[0]} that loads in that size: ${JSON.stringify(icons)}`);
  }
  const touchIcon = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="apple-touch-icon"]');
    if (!link) return null;
    const bitmap = await createImageBitmap(await (await fetch(link.href)).blob());
    return [bitmap.width, bitmap.height];
  });
  check(touchIcon && touchIcon[0] >= 180 && touchIcon[1] === touchIcon[0], `the apple-touch-icon is ${touchIcon}`);

  // 2. A notch: the canvas, and every button on it, sits inside the safe area.
  const insets = { top: 47, bottom: 34, left: 0, right: 0 };
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await page.waitForFunction((t) => document.getElementById('game').getBoundingClientRect().top === t, { timeout: 5000 }, insets.top)
    .catch(() => {});
  const box = await page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight];
  });
  check(box[1] === insets.top && box[3] === box[5] - insets.bottom && box[0] === 0 && box[2] === box[4],
    `with a notch's insets ${JSON.stringify(insets)} the canvas spans ${box.slice(0, 4)} of ${box.slice(4)}`);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, bottom: 0, left: 0, right: 0 } });

  // 3. Sideways: the sides show the backdrop, not bars of the clear colour.
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await page.waitForFunction(() => document.getElementById('game').width === 844, { timeout: 5000 });
  await waitForFrames(page, (await page.evaluate(() => window.blockpuzzle.frames)) + 3);
  const clear = await page.evaluate(() => window.blockpuzzle.renderer.last.clear.slice(0, 3).map((v) => Math.round(v * 255)));
  for (const y of [30, 120, 200]) {
    const side = await pixel(page, 2, y);
    const inner = await pixel(page, 200, y);
    const far = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));
    check(far(side, inner) <= 6 && far(side, clear) > 6,
      `sideways, the left edge at y ${y} is ${side}: not the backdrop beside it (${inner}) but the clear colour ${clear}`);
  }
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  await server.close();
});
