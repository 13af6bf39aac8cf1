// The web build's figures, measured in headless chromium, or with
// BP_BROWSER=firefox in Debian's firefox-esr (over WebDriver BiDi: no CPU
// or network throttling, no Lighthouse, no JS heap figures there), or with
// BP_BROWSER=webkit in WebKitGTK (over classic WebDriver, see below):
//   [BP_BROWSER=firefox|webkit] node bench/web_figures.mjs [--web build-web] [--runs 7] [--drag-seconds 5]
//        [--visits 3] [--only sizes,first-frame,visit,drag,lighthouse] [--drag-only]
//        [--drags 540x960@1x1,390x844@3x1,390x844@3x4] [--full-redraw]
//        [--first-frames 540x960@1x1]
// wasm size (raw, gzip); time to the first frame from a local server (fresh
// browser profile each run); a first visit with an empty cache as a phone
// meets it (390x844 at ratio 3), on Lighthouse's slow 4G (150 ms, 1.6 Mbit/s)
// with 4x CPU throttle and unthrottled: bytes sent by kind (raw and as
// served, all and before the first frame), first paint, the bar's first
// move, first frame, first input (the tutorial takes a touch); the same
// visit on slow 4G made by the server (tools/web_serve.mjs --slow-4g, at
// full CPU speed), which both engines meet alike; Lighthouse's
// scores (mobile, its own simulated throttling); frame times while a finger
// drags a piece at each --drags setting (requestAnimationFrame intervals and
// the time spent in the module's frame and drawing, the frames drawn whole
// or in part); memory (JS heap, wasm memory). --drag-only is --only drag.
// Needs `npm ci` in tests/web (puppeteer-core, lighthouse) and the system chromium.
// In WebKit (WebKitGTK under Xvfb over classic WebDriver) there is no
// network or CPU throttling, no paint timing or heap figure from the
// DevTools protocol and no Lighthouse: the first frame and the drags at CPU
// 1x are measured there, the rest is said to be chromium's.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { serve, launch, openPage, waitForFrames, loadLighthouse, engine } from '../tests/web/harness.mjs';
import { SLOW_4G } from '../tools/web_serve.mjs';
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
const visits = Math.max(1, Number(arg('visits', 3)) | 0);
const only = new Set(String(args.includes('--drag-only') ? 'drag' : arg('only', 'sizes,first-frame,visit,drag,lighthouse')).split(','));
// The DevTools protocol: throttling, paint timing, heap figures, Lighthouse.
const devtools = engine === 'chromium';
// Each setting: CSS width x height @ pixel ratio x CPU slow-down (the DevTools protocol's throttling).
const settings = (name, fallback) => arg(name, fallback).split(',').map((d) => {
  const m = /^(\d+)x(\d+)@([\d.]+)x([\d.]+)$/.exec(d);
  if (!m) throw new Error(`--${name}: ${d} is not WIDTHxHEIGHT@RATIOxCPU`);
  return { width: +m[1], height: +m[2], scale: +m[3], cpu: +m[4] };
});
const drags = settings('drags', devtools ? '540x960@1x1,390x844@1x1,390x844@1x4,390x844@3x1,390x844@3x4' : '540x960@1x1,390x844@1x1,390x844@3x1');
const firstFrames = settings('first-frames', devtools ? '540x960@1x1' : '540x960@1x1,390x844@3x1');
// The page's whole-canvas drawing each frame, to compare with drawing only what changed.
const fullRedraw = args.includes('--full-redraw');

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(q * xs.length))];
const mb = (n) => (n / (1024 * 1024)).toFixed(2) + ' MiB';

function sizes() {
  const wasm = fs.readFileSync(path.join(web, 'blockpuzzle.wasm'));
  const br = path.join(web, 'blockpuzzle.wasm.br');
  return { wasmRaw: wasm.length, wasmGzip: zlib.gzipSync(wasm, { level: 9 }).length, wasmBrotli: fs.existsSync(br) ? fs.statSync(br).size : NaN };
}

const KINDS = [
  ['module', /\.wasm$/], ['scripts', /\.m?js$/], ['page', /(\/|\.html)$/], ['fonts', /\.(woff2|otf|ttf)$/],
  ['pictures', /\.png$/], ['sounds', /\.(wav|ogg|opus|mp3)$/], ['data', /\.json$/],
];
const kindOf = (p) => (KINDS.find(([, re]) => re.test(p)) || ['other'])[0];
const kib = (n) => (n / 1024).toFixed(0) + ' KiB';

// One first visit in a fresh profile: what is sent, and when the page paints,
// moves its bar, draws its first frame and takes its first touch.
async function visit(server, { throttled }) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-visit-'));
  const browser = await launch({ userDataDir: dir });
  const page = await openPage(browser, { width: 390, height: 844, scale: 3, touch: true });
  if (throttled) {
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    // Lighthouse's slow 4G: 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up.
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: (1638.4 * 1024) / 8, uploadThroughput: (750 * 1024) / 8,
    });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  }
  await page.evaluateOnNewDocument(() => {
    new MutationObserver(() => {
      const p = document.getElementById('progress');
      if (p && Number(p.getAttribute('aria-valuenow')) > 0 && !window.barMovedMs) window.barMovedMs = performance.now();
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['aria-valuenow'] });
  });
  const from = server.answers.length;
  await page.goto(server.base + 'index.html?no-worker', { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => {
    const b = window.blockpuzzle;
    const d = b && b.probe && b.frames > 0 ? b.probe('dump') : null;
    if (d && d.typePlay === 'Tutorial' && d.tutorial === 'Step1') b.playableMs = b.playableMs || performance.now();
    return b && b.playableMs;
  }, { timeout: 120000, polling: 100 });
  const t = await page.evaluate(() => ({
    origin: performance.timeOrigin,
    paint: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime,
    bar: window.barMovedMs,
    frame: window.blockpuzzle.firstFrameMs,
    input: window.blockpuzzle.playableMs,
  }));
  // Everything the visit asks for has come once no answer is sent for 3 s.
  for (let n = -1; n !== server.answers.length;) {
    n = server.answers.length;
    await new Promise((r) => setTimeout(r, 3000));
  }
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
  const answers = server.answers.slice(from).filter((a) => a.status === 200);
  const firstFrameAt = t.origin + t.frame;
  const bytes = { all: { raw: 0, sent: 0 }, beforeFrame: { raw: 0, sent: 0 }, byKind: {} };
  for (const a of answers) {
    const k = (bytes.byKind[kindOf(a.path)] ||= { raw: 0, sent: 0 });
    for (const box of [bytes.all, k].concat(a.at <= firstFrameAt ? [bytes.beforeFrame] : [])) {
      box.raw += a.raw;
      box.sent += a.bytes;
    }
  }
  return { t, bytes };
}

async function visitFigures(server, slowServer) {
  // The DevTools protocol's throttling is chromium's; the server's slow 4G serves both engines.
  const ways = [
    ...(engine === 'chromium' ? [{ name: 'slow 4G, 4x CPU (DevTools)', site: server, throttled: true }] : []),
    { name: 'slow 4G by the server, full CPU', site: slowServer, throttled: false },
    { name: 'unthrottled', site: server, throttled: false },
  ];
  for (const { name, site, throttled } of ways) {
    const runs = [];
    for (let i = 0; i < visits; ++i) runs.push(await visit(site, { throttled }));
    const med = (f) => median(runs.map(f));
    console.log(`${engine} first visit (${name}, ${visits} runs, medians): first paint ${med((r) => r.t.paint).toFixed(0)} ms, bar moves ${med((r) => r.t.bar).toFixed(0)} ms, ` +
      `first frame ${med((r) => r.t.frame).toFixed(0)} ms, first input ${med((r) => r.t.input).toFixed(0)} ms`);
    const b = runs[0].bytes;
    console.log(`  sent: all ${kib(b.all.sent)} (${kib(b.all.raw)} raw), asked before the first frame ${kib(b.beforeFrame.sent)} (${kib(b.beforeFrame.raw)} raw); by kind: ` +
      Object.entries(b.byKind).map(([k, v]) => `${k} ${kib(v.sent)} (${kib(v.raw)})`).join(', '));
  }
}

// Lighthouse's mobile run (its own simulated slow 4G and 4x CPU) on the served site.
async function lighthouseScores(server) {
  const lighthouse = await loadLighthouse();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-lighthouse-'));
  const browser = await launch({ userDataDir: dir });
  const page = await browser.newPage();
  const result = await lighthouse(server.base + 'index.html', {
    output: 'json', logLevel: 'error', onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
  }, undefined, page);
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
  const lhr = result.lhr;
  const score = (c) => Math.round((lhr.categories[c].score || 0) * 100);
  console.log(`lighthouse ${lhr.lighthouseVersion}: performance ${score('performance')}, accessibility ${score('accessibility')}, ` +
    `best practices ${score('best-practices')}, SEO ${score('seo')}`);
  const failed = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === 'binary');
  if (failed.length) console.log(`  failed audits: ${failed.map((a) => a.id).join(', ')}`);
  if (lhr.runtimeError) console.log(`  runtime error: ${lhr.runtimeError.message}`);
}

async function firstFrame(server, { width, height, scale }) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    // A fresh profile: nothing cached, no service worker yet (WebKit's browser has a folder of its own each launch).
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-figures-'));
    const browser = await launch({ userDataDir: dir });
    const page = await openPage(browser, { width, height, scale });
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
  const cdp = devtools ? await page.createCDPSession() : null;
  if (cdp) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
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
  let moves = 0;
  for (let t = 0; Date.now() < until; t += 1, moves += 1) {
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
      canvas: [document.getElementById('game').width, document.getElementById('game').height],
      drawn: window.blockpuzzle.renderer.stats,
    };
  });
  await fingers.send('touchEnd', []);
  let metrics = null;
  if (cdp) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await cdp.send('Performance.enable');
    metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  }
  await browser.close();
  return { ...got, metrics, moves };
}

const server = await serve({ '/': web });
const slowServer = await serve({ '/': web }, { slow: SLOW_4G });
{
  const b = await launch();
  console.log(`${engine}: ${b.version ? await b.version() : '(no version over WebDriver)'}`);
  await b.close();
}
if (only.has('sizes')) {
  const s = sizes();
  console.log(`wasm: ${mb(s.wasmRaw)} raw, ${mb(s.wasmGzip)} gzip -9, ${mb(s.wasmBrotli)} brotli as served`);
}
if (only.has('first-frame')) {
  for (const setting of firstFrames) {
    const ff = await firstFrame(server, setting);
    console.log(`first frame at ${setting.width}x${setting.height} ratio ${setting.scale}: median ${median(ff).toFixed(0)} ms ` +
      `(${Math.min(...ff).toFixed(0)} - ${Math.max(...ff).toFixed(0)}) over ${runs} cold loads`);
  }
}
const without = (what, why) => console.log(`${what}: not measured in ${engine} (${why})`);
if (only.has('visit')) {
  // WebDriver classic shows no network events: no bytes or paint times there.
  if (engine !== 'webkit') await visitFigures(server, slowServer);
  else without('first visit and its bytes and paint times', 'WebDriver shows no network or paint events');
}
if (only.has('lighthouse')) {
  if (devtools) await lighthouseScores(server);
  else without('Lighthouse', 'it needs the DevTools protocol');
}
if (only.has('drag')) {
  for (const setting of drags) {
    if (setting.cpu !== 1 && !devtools) {
      without(`dragging at ${setting.width}x${setting.height} ratio ${setting.scale} with the CPU ${setting.cpu}x slower`, 'no CPU throttling there');
      continue;
    }
    const d = await dragging(server, setting);
    const fps = 1000 / median(d.intervals);
    // Frames per second as the frames counted over the time they took, besides the median interval's.
    const total = d.intervals.reduce((a, b) => a + b, 0);
    const { width, height, scale, cpu } = setting;
    console.log(`${engine} dragging ${dragSeconds} s (${d.moves} moves) at ${width}x${height} ratio ${scale} (canvas ${d.canvas.join('x')}), CPU ${cpu}x slower` +
      `${fullRedraw ? ', whole canvas each frame' : ''}: ${d.intervals.length} frames (${(1000 * d.intervals.length / total).toFixed(1)} fps), ` +
      `interval median ${median(d.intervals).toFixed(2)} ms (${fps.toFixed(1)} fps), ` +
      `p95 ${quantile(d.intervals, 0.95).toFixed(2)} ms, p99 ${quantile(d.intervals, 0.99).toFixed(2)} ms, longest ${Math.max(...d.intervals).toFixed(2)} ms, ` +
      `over 20 ms: ${d.intervals.filter((x) => x > 20).length}`);
    console.log(`  module frame + drawing: median ${median(d.work).toFixed(2)} ms, p95 ${quantile(d.work, 0.95).toFixed(2)} ms, longest ${Math.max(...d.work).toFixed(2)} ms; ` +
      `frames drawn whole ${d.drawn.whole}, in part ${d.drawn.part} (${(100 * d.drawn.partPixels / Math.max(1, d.drawn.part * width * height * scale * scale)).toFixed(1)} % of the canvas each), unchanged ${d.drawn.unchanged}` +
      (d.drawn.whole ? `; whole for ${JSON.stringify(d.drawn.why)}` : ''));
    console.log(`  memory: wasm ${mb(d.wasm)}` + (d.metrics ? `, JS heap used ${mb(d.metrics.JSHeapUsedSize)} (of ${mb(d.metrics.JSHeapTotalSize)}), ` +
      `${d.metrics.Nodes} DOM nodes` : ''));
  }
}
await server.close();
await slowServer.close();
