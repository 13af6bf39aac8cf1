// A first visit as a new player meets it:
// - before any script runs, the page paints the title and a bar itself;
// - the bar counts the first frame's bytes up to all of them, and the first
//   frame waits for nothing else (no other picture, no whole font face);
// - a normal start says nothing at error level (the missing attribution key
//   is one info line); zoom is allowed, the canvas is labelled and a polite
//   live region is there for the score;
// - a text with a letter the font subsets lack fetches the whole face;
// - the worker makes every clip, and after a tap a clip plays (in Firefox
//   headless, which has no sound device here, the tap makes the context).
import { checkSound } from './touch_play.mjs';
import { serve, openPage, waitForFrames, check, runTest, options, engine } from './harness.mjs';

const o = options();

async function paintsWithoutScripts(browser, server) {
  const bare = await openPage(browser, { width: 390, height: 844 });
  await bare.setJavaScriptEnabled(false);
  await bare.goto(server.base + 'index.html');
  const painted = await bare.evaluate(() => {
    const box = (sel) => {
      const r = document.querySelector(sel).getBoundingClientRect();
      return { w: r.width, h: r.height, top: document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) };
    };
    const title = box('#boot h1');
    const bar = box('#progress');
    return {
      title: [title.w, title.h, document.querySelector('#boot h1').textContent, title.top && title.top.closest('#boot') !== null],
      bar: [bar.w, bar.h, bar.top && bar.top.closest('#boot') !== null],
      background: getComputedStyle(document.getElementById('boot')).backgroundColor,
    };
  });
  check(painted.title[0] > 100 && painted.title[1] > 20 && painted.title[2] === 'Block Puzzle' && painted.title[3],
    `without scripts the title is not painted on top: ${JSON.stringify(painted.title)}`);
  check(painted.bar[0] > 100 && painted.bar[1] > 4 && painted.bar[2], `without scripts the bar is not painted on top: ${JSON.stringify(painted.bar)}`);
  check(painted.background === 'rgb(27, 33, 64)', `the first paint's background is ${painted.background}, not the game's`);
  await bare.close();
}

await runTest('web_browser_loading', async (browser) => {
  const server = await serve({ '/': o.web });

  // 1. No script at all: the page's own HTML and CSS (chromium: Firefox's
  // WebDriver BiDi cannot turn scripts off for one page).
  if (engine === 'chromium') await paintsWithoutScripts(browser, server);

  // 2. The first visit, in a fresh profile.
  const context = await browser.createBrowserContext();
  const page = await openPage(context, { width: 390, height: 844, scale: 3, touch: true });
  const consoleLines = [];
  page.on('console', (m) => consoleLines.push([m.type(), m.text()]));
  // The bar's values, as the page sets them.
  await page.evaluateOnNewDocument(() => {
    window.barValues = [];
    new MutationObserver(() => {
      const p = document.getElementById('progress');
      if (p) window.barValues.push(Number(p.getAttribute('aria-valuenow')));
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['aria-valuenow'] });
  });
  // Everything but the first frame's files is held back until that frame is drawn.
  const allowed = /^\/(index\.html|platform[./].*\.js|blockpuzzle\.[0-9a-f]+\.wasm|assets\/manifest\.[0-9a-f]+\.json|assets\/(app_icon|spinner)\.[0-9a-f]+\.png|assets\/fonts\/[\w-]+\.subset\.[0-9a-f]+\.woff2|assets\/app_icon\.png|remote_config\.json)$/;
  const held = [];
  let holding = true;
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    const p = new URL(r.url()).pathname;
    if (holding && r.url().startsWith(server.base) && !allowed.test(p)) held.push(r);
    else r.continue();
  });
  await page.goto(server.base + 'index.html');
  // (The remote configuration is the game's own start, asked for by the module.)
  await waitForFrames(page, 1).catch(() =>
    check(false, `no first frame while these were held back: ${held.map((r) => new URL(r.url()).pathname).join(', ')}`));
  holding = false;
  check(held.length > 0, 'nothing was held back: the test saw no file the first frame does without');
  for (const r of held) r.continue();
  const first = await page.evaluate(() => {
    const b = window.blockpuzzle;
    return { bar: window.barValues, loaded: b.loader.loaded(), total: b.loader.total, boot: getComputedStyle(document.getElementById('boot')).display };
  });
  check(first.total > 0 && first.loaded === first.total, `at the first frame ${first.loaded} of ${first.total} bytes are counted`);
  check(first.bar.length >= 2 && first.bar.at(-1) === 100 && first.bar.every((v, i) => i === 0 || v >= first.bar[i - 1]),
    `the bar does not count up to 100: ${first.bar}`);
  check(first.boot === 'none', `the loading markup still covers the first frame (display ${first.boot})`);
  await waitForFrames(page, 30);

  // 3. What a normal start says, and what it offers screen readers.
  const errors = consoleLines.filter(([type]) => type === 'error').map(([, t]) => t);
  check(errors.length === 0, `a normal start logs errors: ${errors.join(' | ')}`);
  const keyLines = consoleLines.filter(([, t]) => t === 'AppsFlyer: no developer key configured');
  check(keyLines.length === 1 && keyLines[0][0] === 'info', `the missing attribution key is told ${JSON.stringify(keyLines)}, not once as info`);
  const a11y = await page.evaluate(() => ({
    viewport: document.querySelector('meta[name="viewport"]').content,
    label: document.getElementById('game').getAttribute('aria-label'),
    live: document.getElementById('announce').getAttribute('aria-live'),
  }));
  check(!/user-scalable\s*=\s*no|maximum-scale\s*=\s*1(\D|$)/.test(a11y.viewport), `the viewport disables zoom: ${a11y.viewport}`);
  check(a11y.label && a11y.label.length > 5, 'the canvas has no label');
  check(a11y.live === 'polite', `the live region is ${a11y.live}, not polite`);

  // 4. The whole faces come only for a letter the subsets lack.
  const whole = (p) => /\/fonts\/[\w-]+\.[0-9a-f]+\.woff2$/.test(p) && !p.includes('.subset.');
  check(!server.requests.some(whole), `a whole font face was fetched on a normal start: ${server.requests.filter(whole)}`);
  await page.evaluate(() => {
    const ctx = new OffscreenCanvas(64, 64).getContext('2d');
    ctx.font = '20px "BP Sans", sans-serif';
    ctx.fillText('Ωmega', 0, 30);
    return document.fonts.load('20px "BP Sans"', 'Ω');
  });
  check(server.requests.some((p) => whole(p) && p.includes('DejaVuSans.')),
    `a text with Ω did not fetch the whole DejaVu Sans: ${server.requests.filter((p) => p.includes('fonts'))}`);

  // 5. The clips, from the sound worker; a tap unlocks the sound.
  await page.touchscreen.tap(195, 800);
  await checkSound(page, 'a tap');
  const fellBack = consoleLines.filter(([, t]) => /sound worker/.test(t));
  check(fellBack.length === 0, `the clips were not made by the worker: ${fellBack.map(([, t]) => t)}`);
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  await context.close();
  await server.close();
});
