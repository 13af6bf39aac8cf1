// The web build's figures, measured in headless chromium:
//   node bench/web_figures.mjs [--web build-web] [--runs 7] [--drag-seconds 5] [--drag-only]
//     [--drags 540x960@1x1,390x844@3x1,390x844@3x4] [--full-redraw]
// wasm size (raw, gzip) and the whole build's gzip size; time to the first
// frame from a local server (fresh browser profile each run); frame times
// while a finger drags a piece (requestAnimationFrame intervals and the time
// spent in the module's frame and drawing); memory (JS heap, wasm memory).
// Needs `npm ci` in tests/web (puppeteer-core) and the system chromium.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { serve, launch, openPage, waitForFrames } from '../tests/web/harness.mjs';
import { Fingers, probe, waitForDump } from '../tests/web/touch_play.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const arg = (name, fallback) => {
  const i = args.indexOf(`--${name}`);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const web = path.resolve(arg('web', path.join(here, '..', 'build-web')));
const runs = Math.max(1, Number(arg('runs', 7)) | 0);
const dragSeconds = Math.max(1, Number(arg('drag-seconds', 5)));
// Each drag: CSS width x height @ pixel ratio x CPU slow-down (the DevTools protocol's throttling).
const drags = arg('drags', '540x960@1x1,390x844@1x1,390x844@1x4,390x844@3x1,390x844@3x4').split(',').map((d) => {
  const m = /^(\d+)x(\d+)@([\d.]+)x([\d.]+)$/.exec(d);
  if (!m) throw new Error(`--drags: ${d} is not WIDTHxHEIGHT@RATIOxCPU`);
  return { width: +m[1], height: +m[2], scale: +m[3], cpu: +m[4] };
});
// The page's whole-canvas drawing each frame, to compare with drawing only what changed.
const fullRedraw = args.includes('--full-redraw');

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];
const mb = (n) => (n / (1024 * 1024)).toFixed(2) + ' MiB';

// The files the page serves (not the module's build folder build-web/cmake).
function allFiles(dir, top = true) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    if (top && e.name === 'cmake') return [];
    if (e.isDirectory()) return allFiles(path.join(dir, e.name), false);
    return e.isFile() ? [path.join(dir, e.name)] : [];
  });
}

function sizes() {
  const wasm = fs.readFileSync(path.join(web, 'blockpuzzle.wasm'));
  // The art's overview sheet is in the build but no page loads it.
  const doc = JSON.parse(fs.readFileSync(path.join(web, 'assets', 'manifest.json'), 'utf8'));
  const unused = new Set((doc.assets || []).filter((a) => a.kind === 'contact_sheet').map((a) => path.join(web, 'assets', a.file)));
  let raw = 0;
  let gz = 0;
  for (const f of allFiles(web).filter((x) => !unused.has(x))) {
    const bytes = fs.readFileSync(f);
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { wasmRaw: wasm.length, wasmGzip: zlib.gzipSync(wasm, { level: 9 }).length, allRaw: raw, allGzip: gz };
}

async function firstFrame(server) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    // A fresh profile: nothing cached, no service worker yet.
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-figures-'));
    const browser = await launch({ userDataDir: dir });
    const page = await openPage(browser, { width: 540, height: 960 });
    await page.goto(server.base + 'index.html?no-worker');
    await waitForFrames(page, 1);
    times.push(await page.evaluate(() => window.blockpuzzle.firstFrameMs));
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
  return times;
}

async function dragging(server, { width, height, scale, cpu }) {
  const browser = await launch();
  const page = await openPage(browser, { width, height, scale, touch: true });
  await page.goto(server.base + 'index.html?no-worker' + (fullRedraw ? '&full-redraw' : ''));
  await waitForDump(page, (d) => d.typePlay === 'Tutorial' && d.tutorial === 'Step1', 'the tutorial', 30000);
  const fingers = await Fingers.on(page);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  const from = await probe(page, 'slot 1');
  await fingers.send('touchStart', [[from.x, from.y, 0]]);
  await page.evaluate(() => {
    window.blockpuzzle.intervals = [];
    let last = performance.now();
    const tick = (now) => {
      window.blockpuzzle.intervals.push(now - last);
      last = now;
      if (!window.blockpuzzle.stopTicks) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    window.blockpuzzle.work.length = 0;
    window.blockpuzzle.renderer.stats = { whole: 0, part: 0, partPixels: 0, unchanged: 0, why: {} };
  });
  // The finger circles over the board, a move every 8 ms (the same path in CSS pixels at any ratio).
  const until = Date.now() + dragSeconds * 1000;
  for (let t = 0; Date.now() < until; t += 1) {
    const a = t / 20;
    await fingers.send('touchMove', [[from.x + 150 * scale * Math.cos(a), from.y - 400 * scale + 150 * scale * Math.sin(a), 0]]);
    await new Promise((r) => setTimeout(r, 8));
  }
  // The figures count only if a piece was in the finger all along.
  const held = await probe(page, 'held');
  if (!held) throw new Error('no piece was held while the finger moved: the frame times are not those of a drag');
  const got = await page.evaluate(() => {
    window.blockpuzzle.stopTicks = true;
    return {
      intervals: window.blockpuzzle.intervals.slice(1),
      work: window.blockpuzzle.work.slice(-window.blockpuzzle.intervals.length),
      wasm: window.blockpuzzle.module.exports.memory.buffer.byteLength,
      drawn: window.blockpuzzle.renderer.stats,
    };
  });
  await fingers.send('touchEnd', []);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await cdp.send('Performance.enable');
  const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  await browser.close();
  return { ...got, metrics };
}

const server = await serve({ '/': web });
if (!args.includes('--drag-only')) {
  const s = sizes();
  console.log(`wasm: ${mb(s.wasmRaw)} raw, ${mb(s.wasmGzip)} gzip; everything the page loads (${web}, art, sounds and fonts included): ${mb(s.allRaw)} raw, ${mb(s.allGzip)} gzip`);
  const ff = await firstFrame(server);
  console.log(`first frame: median ${median(ff).toFixed(0)} ms (${Math.min(...ff).toFixed(0)} - ${Math.max(...ff).toFixed(0)}) over ${runs} cold loads`);
}
for (const setting of drags) {
  const d = await dragging(server, setting);
  const fps = 1000 / median(d.intervals);
  // Frames per second as the frames counted over the time they took, besides the median interval's.
  const total = d.intervals.reduce((a, b) => a + b, 0);
  const { width, height, scale, cpu } = setting;
  console.log(`dragging ${dragSeconds} s at ${width}x${height} ratio ${scale} (canvas ${width * scale}x${height * scale}), CPU ${cpu}x slower` +
    `${fullRedraw ? ', whole canvas each frame' : ''}: ${d.intervals.length} frames (${(1000 * d.intervals.length / total).toFixed(1)} fps), ` +
    `interval median ${median(d.intervals).toFixed(2)} ms (${fps.toFixed(1)} fps), ` +
    `p95 ${quantile(d.intervals, 0.95).toFixed(2)} ms, p99 ${quantile(d.intervals, 0.99).toFixed(2)} ms, longest ${Math.max(...d.intervals).toFixed(2)} ms, ` +
    `over 20 ms: ${d.intervals.filter((x) => x > 20).length}`);
  console.log(`  module frame + drawing: median ${median(d.work).toFixed(2)} ms, p95 ${quantile(d.work, 0.95).toFixed(2)} ms, longest ${Math.max(...d.work).toFixed(2)} ms; ` +
    `frames drawn whole ${d.drawn.whole}, in part ${d.drawn.part} (${(100 * d.drawn.partPixels / Math.max(1, d.drawn.part * width * height * scale * scale)).toFixed(1)} % of the canvas each), unchanged ${d.drawn.unchanged}` +
    (d.drawn.whole ? `; whole for ${JSON.stringify(d.drawn.why)}` : ''));
  console.log(`  memory: wasm ${mb(d.wasm)}, JS heap used ${mb(d.metrics.JSHeapUsedSize)} (of ${mb(d.metrics.JSHeapTotalSize)}), ` +
    `${d.metrics.Nodes} DOM nodes`);
}
await server.close();
