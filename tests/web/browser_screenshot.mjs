// A fresh deal drawn by the page matches the desktop's software-rendered
// screenshot of the same state (same script, seed and size) within a
// tolerance that antialiasing and font rasterisers need; the deal of
// another seed does not match, so the comparison can tell a wrong picture.
import path from 'node:path';
import { serve, openPage, check, runTest, options } from './harness.mjs';
import { runNative, workDir } from './native.mjs';

const o = options();
const SEED = 5;
const OTHER_SEED = 6;
const SCRIPT = 'tutorial_first_launch';  // ends on the first normal deal
// Per pixel, a channel off by more than NEAR counts the pixel as different.
const NEAR = 48;
const MAX_DIFFERENT = 0.01;    // share of pixels that may differ
const MAX_MEAN = 4;            // mean absolute difference per channel, of 255

// Compares the game canvas with a PNG served at `url`, in the page.
async function compare(page, url) {
  return page.evaluate(async (u, near) => {
    const c = document.getElementById('game');
    const game = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const bitmap = await createImageBitmap(await (await fetch(u)).blob());
    if (bitmap.width !== c.width || bitmap.height !== c.height) return { size: [bitmap.width, bitmap.height, c.width, c.height] };
    const off = new OffscreenCanvas(c.width, c.height).getContext('2d');
    off.drawImage(bitmap, 0, 0);
    const ref = off.getImageData(0, 0, c.width, c.height).data;
    let different = 0;
    let sum = 0;
    for (let i = 0; i < game.length; i += 4) {
      const d = Math.max(Math.abs(game[i] - ref[i]), Math.abs(game[i + 1] - ref[i + 1]), Math.abs(game[i + 2] - ref[i + 2]));
      sum += Math.abs(game[i] - ref[i]) + Math.abs(game[i + 1] - ref[i + 1]) + Math.abs(game[i + 2] - ref[i + 2]);
      if (d > near) different += 1;
    }
    const pixels = game.length / 4;
    return { different: different / pixels, mean: sum / (pixels * 3) };
  }, url, NEAR);
}

await runTest('web_browser_screenshot', async (browser) => {
  const dir = workDir(o, 'screenshot');
  const script = path.join(o.scenarios, `${SCRIPT}.scn`);
  for (const seed of [SEED, OTHER_SEED]) {
    // Each a first start, in a data directory of its own.
    const run = path.join(dir, `run_${seed}`);
    await runNative(o, run, ['--seed', String(seed), '--size', '540x960', '--script', script, '--screenshot', path.join(dir, `native_${seed}.png`)]);
  }
  const server = await serve({ '/': o.web, '/scenarios/': o.scenarios, '/shots/': dir });
  const page = await openPage(browser, { width: 540, height: 960 });
  await page.goto(`${server.base}index.html?seed=${SEED}&script=scenarios/${SCRIPT}.scn`);
  await page.waitForFunction(() => document.title === 'done' || document.title === 'failed', { timeout: 120000, polling: 100 });
  check(await page.evaluate(() => window.blockpuzzle.frames > 0), 'the page drew no frame of the script');
  await page.screenshot({ path: path.join(dir, `web_${SEED}.png`) });
  const same = await compare(page, `${server.base}shots/native_${SEED}.png`);
  const other = await compare(page, `${server.base}shots/native_${OTHER_SEED}.png`);
  check(!same.size, `the screenshots differ in size: ${same.size}`);
  const show = (r) => `${(r.different * 100).toFixed(2)} % of pixels differ, mean difference ${r.mean.toFixed(2)}`;
  console.log(`same state: ${show(same)}; another seed's deal: ${show(other)}`);
  check(same.different <= MAX_DIFFERENT && same.mean <= MAX_MEAN, `the page's deal does not match the desktop screenshot: ${show(same)} (see ${dir})`);
  check(other.different > same.different * 1.5, `another deal matches as well as the same one (${show(other)}): the comparison cannot tell them apart`);
  await server.close();
});
