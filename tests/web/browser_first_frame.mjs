// The page loads, its first frame is the loading scene, drawn sharp at the
// device's pixel ratio, and the canvas re-fits when the window changes.
import { serve, openPage, waitForFrames, check, runTest, options, engine } from './harness.mjs';

const o = options();

await runTest('web_browser_first_frame', async (browser) => {
  const server = await serve({ '/': o.web });
  const page = await openPage(browser, { width: 360, height: 640, scale: 3, touch: true });
  await page.goto(server.base + 'index.html');
  await waitForFrames(page, 1);
  const first = await page.evaluate(() => ({
    texts: window.blockpuzzle.firstFrameTexts,
    ms: window.blockpuzzle.firstFrameMs,
    canvas: [document.getElementById('game').width, document.getElementById('game').height],
  }));
  check(first.texts.includes('Loading...'), `the first frame is not the loading scene: its texts are ${JSON.stringify(first.texts)}`);
  check(first.canvas[0] === 1080 && first.canvas[1] === 1920, `a 360x640 window at ratio 3 gives a ${first.canvas} canvas, not 1080x1920`);
  // Something is drawn: the loading scene's title and text stand out from the backdrop.
  const colours = await page.evaluate(() => {
    const c = document.getElementById('game');
    const px = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  });
  check(colours > 20, `the first frame has only ${colours} colours: nothing is drawn on the backdrop`);
  // A turn to landscape re-fits the canvas and the game draws at the new
  // size (WebKit's pixel ratio is its browser's: it stays).
  const turn = { width: 800, height: 450, scale: engine === 'webkit' ? 3 : 2 };
  const want = [turn.width * turn.scale, turn.height * turn.scale];
  await page.setViewport({ width: turn.width, height: turn.height, deviceScaleFactor: turn.scale, hasTouch: true, isMobile: true });
  await page.waitForFunction((w) => document.getElementById('game').width === w, { timeout: 5000 }, want[0]);
  const frames = await page.evaluate(() => window.blockpuzzle.frames);
  await waitForFrames(page, frames + 2);
  const size = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
  check(size[0] === want[0] && size[1] === want[1], `after the resize the canvas is ${size}, not ${want.join('x')}`);
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  console.log(`first frame ${(first.ms).toFixed(0)} ms after navigation start`);
  await server.close();
});
