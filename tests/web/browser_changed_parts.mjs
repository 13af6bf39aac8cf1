// Drawing only what changed gives the picture a whole redraw gives: while
// the tutorial is played by touch at a phone's pixel ratio (pieces lifted,
// dragged and dropped, rows cleared, praise and scores flying), every few
// frames the canvas as drawn is set beside the same list drawn whole.
import { serve, openPage, check, runTest, options } from './harness.mjs';
import { Fingers, playTutorial } from './touch_play.mjs';

const o = options();
// Frames between two comparisons: stale pixels of any of them stay till the next.
const EVERY = 3;
// Rasterisers round the same drawing a step apart now and then; a stale pixel is off by far more.
const NEAR = 2;

// Wraps the page's renderer: after every EVERY-th frame drawn in part, the
// pixels are kept, the list is drawn whole, and the two are compared.
function watchFrames(every, near) {
  const r = window.blockpuzzle.renderer;
  const draw = r.draw.bind(r);
  const c = document.getElementById('game');
  const ctx = c.getContext('2d');
  const seen = (window.changedParts = { partial: 0, checked: 0, bad: [] });
  r.draw = (list) => {
    const before = r.stats.part;
    draw(list);
    if (r.stats.part === before || ++seen.partial % every) return;
    const drawn = ctx.getImageData(0, 0, c.width, c.height).data;
    r.redrawWhole();
    const whole = ctx.getImageData(0, 0, c.width, c.height).data;
    seen.checked += 1;
    let off = 0;
    let worst = 0;
    let at = -1;
    for (let i = 0; i < drawn.length; i += 4) {
      const d = Math.max(Math.abs(drawn[i] - whole[i]), Math.abs(drawn[i + 1] - whole[i + 1]), Math.abs(drawn[i + 2] - whole[i + 2]));
      if (d <= near) continue;
      off += 1;
      if (d > worst) {
        worst = d;
        at = i / 4;
      }
    }
    if (off > 0 && seen.bad.length < 5) seen.bad.push({ frame: seen.partial, off, worst, x: at % c.width, y: Math.floor(at / c.width) });
  };
}

await runTest('web_browser_changed_parts', async (browser) => {
  const server = await serve({ '/': o.web });
  const page = await openPage(browser, { width: 390, height: 844, scale: 3, touch: true });
  await page.goto(server.base + 'index.html?seed=4');
  await page.waitForFunction(() => window.blockpuzzle && window.blockpuzzle.renderer, { timeout: 20000 });
  await page.evaluate(`(${watchFrames})(${EVERY}, ${NEAR})`);
  const fingers = await Fingers.on(page);
  await playTutorial(page, fingers);
  // A first drop of the normal game, its piece carried the long way round.
  await fingers.drag(0, 0, 0);
  await fingers.drag(2, 9, 7);
  await fingers.frames(30);
  const seen = await page.evaluate(() => window.changedParts);
  console.log(`${seen.partial} frames drawn in part, ${seen.checked} compared with a whole redraw`);
  check(seen.checked >= 20, `only ${seen.checked} frames drawn in part were compared: the page drew whole frames`);
  check(seen.bad.length === 0, `frames drawn in part differ from the whole redraw: ${JSON.stringify(seen.bad)}`);
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  await server.close();
});
