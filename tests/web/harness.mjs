// Shared by the browser tests and the figures bench: a small static server
// for the web build (and the scenario scripts), and the browser: headless
// chromium or firefox driven through puppeteer-core, or WebKit through
// WebDriver (webkit.mjs, which offers the same page calls).
import puppeteer from 'puppeteer-core';
import { serveSite } from '../../tools/web_serve.mjs';
import { startNullSound } from './null_sound.mjs';

// roots: {'/': dir, '/scenarios/': dir, ...}; the longest matching prefix
// wins. Served as scripts/web --serve serves the site; `requests` lists the
// paths asked for, `answers` each with {at (ms since 1970), status,
// encoding, bytes as sent, raw}; `slow` and `drop` as serveSite takes them,
// `cut()` and `restore()` take the network away and give it back.
export async function serve(roots, { port = 0, host = '127.0.0.1', slow = null, drop } = {}) {
  const requests = [];
  const answers = [];
  const site = await serveSite(roots, {
    port,
    host,
    slow,
    drop,
    onRequest: (p, a) => {
      requests.push(p);
      answers.push({ path: p, at: Date.now(), ...a });
    },
  });
  return { ...site, requests, answers };
}

export function chromiumPath() {
  return process.env.BP_CHROMIUM || '/usr/bin/chromium';
}

// The engine of the run: chromium (DevTools protocol) unless BP_BROWSER is
// firefox (Debian's firefox-esr, BP_FIREFOX, over WebDriver BiDi) or webkit
// (WebKitGTK, BP_WEBKIT_DRIVER, over classic WebDriver).
export const engine = ['firefox', 'webkit'].includes(process.env.BP_BROWSER) ? process.env.BP_BROWSER : 'chromium';

// ctest's SKIP_RETURN_CODE for a test whose engine is not installed.
export const SKIPPED = 77;

export async function launch({ userDataDir } = {}) {
  if (engine === 'webkit') {
    // selenium-webdriver is loaded only for WebKit's runs.
    const { WebKitBrowser } = await import('./webkit.mjs');
    return new WebKitBrowser();
  }
  if (engine === 'firefox') {
    const sound = await startNullSound();
    const browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.BP_FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      userDataDir,
      extraPrefsFirefox: { 'media.autoplay.default': 1, 'media.volume_scale': '0.0' },
      env: { ...process.env, ...(sound ? sound.env : {}) },
    });
    if (sound) browser.on('disconnected', sound.stop);
    return browser;
  }
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--autoplay-policy=user-gesture-required', '--mute-audio'],
  });
}

// A page of the given CSS size; touch turns pointer events into touches.
export async function openPage(browser, { width = 540, height = 960, scale = 1, touch = false } = {}) {
  // WebKit's pixel ratio is chosen when its browser starts, with the first page.
  const page = await (engine === 'webkit' ? browser.newPage({ scale }) : browser.newPage());
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch });
  // WebKit's page gathers its errors itself.
  if (engine === 'webkit') return page;
  const errors = [];
  page.on('pageerror', (e) => errors.push(process.env.BP_WEB_VERBOSE ? String(e.stack || e) : String(e)));
  page.on('console', (m) => {
    if (process.env.BP_WEB_VERBOSE) console.log(`[page ${m.type()}] ${m.text()}`);
  });
  page.errors = errors;
  return page;
}

// The page's frames drawn so far (counted by the platform after each draw).
export async function waitForFrames(page, n, timeout = 20000) {
  await page.waitForFunction((k) => window.blockpuzzle && window.blockpuzzle.frames >= k, { timeout, polling: 16 }, n);
}

export function check(condition, message) {
  if (!condition) throw new Error(message);
}

// The step a test is at, for the message of one that runs out of time.
let currentStep = 'starting the browser';
export function step(text) {
  currentStep = text;
}

// A promise that gives up after `ms` with the reason; `what` names the
// awaited thing (a function: asked when it gives up).
export function within(promise, ms, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => {
      reject(new Error(`${typeof what === 'function' ? what() : what}: no answer within ${(ms / 1000).toFixed(0)} s`));
    }, ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Runs one test body with a browser; exits 1 with the reason on failure, so
// ctest shows it. The whole run is bounded (BP_TEST_SECONDS, 240 s, under
// ctest's TIMEOUT): a browser that stops answering fails the test with the
// step it was at instead of hanging it. The process exits when the body is
// done, so a server or a socket left open by a failed body cannot keep it.
export async function runTest(name, body) {
  const shown = engine === 'chromium' ? name : name.replace(/^web_browser_/, `web_${engine}_`);
  const limit = 1000 * Math.max(10, Number(process.env.BP_TEST_SECONDS) || 240);
  let browser;
  const started = Date.now();
  try {
    await within((async () => {
      browser = await launch();
      step('the test body');
      await body(browser);
    })(), limit, () => `${shown} at "${currentStep}"`);
    console.log(`${shown}: passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  } catch (e) {
    if (e && e.name === 'EngineMissing') {
      console.log(`${shown}: skipped, ${e.message}`);
      process.exitCode = SKIPPED;
    } else {
      console.error(`${shown}: FAILED: ${e && e.stack ? e.stack : e}`);
      process.exitCode = 1;
    }
  } finally {
    if (browser) {
      await within(browser.close(), 20000, 'closing the browser').catch((e) => {
        console.error(`${shown}: ${e.message}; its process is killed`);
        const proc = browser.process ? browser.process() : null;
        if (proc) proc.kill('SIGKILL');
      });
    }
  }
  // A failed body leaves its server listening: end here rather than at ctest's timeout.
  process.exit(process.exitCode || 0);
}

// The directories a test needs, from the command line or the environment:
// --web DIR (the web build), --native FILE (the desktop program), --scenarios DIR.
export function options(argv = process.argv.slice(2)) {
  const o = {
    web: process.env.BP_WEB_DIR,
    native: process.env.BP_NATIVE,
    scenarios: process.env.BP_SCENARIOS,
    work: process.env.BP_WORK,
    rest: [],
  };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a.startsWith('--') && ['web', 'native', 'scenarios', 'work'].includes(a.slice(2)) && i + 1 < argv.length) o[a.slice(2)] = argv[++i];
    else o.rest.push(a);
  }
  return o;
}

// Lighthouse, from this folder's packages (npm ci here), for the figures bench.
export async function loadLighthouse() {
  return (await import('lighthouse')).default;
}
