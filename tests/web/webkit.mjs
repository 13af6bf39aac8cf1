// WebKit for the browser tests: Debian's WebKitWebDriver (it starts
// WebKitGTK's MiniBrowser) on a private Xvfb display, driven over classic
// WebDriver by selenium-webdriver. WebKitBrowser and WebKitPage offer the
// few puppeteer calls the tests make, so one test file serves every engine.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { Builder } from 'selenium-webdriver';
import { Origin } from 'selenium-webdriver/lib/input.js';

// Thrown when the engine is not installed, so the test can say SKIP.
export class EngineMissing extends Error {
  constructor(message) {
    super(message);
    this.name = 'EngineMissing';
  }
}

const DRIVER = process.env.BP_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
// The screen is big enough for a 390x844 phone at pixel ratio 3, toolbar included.
const SCREEN = '3240x3240x24';
const START_MS = 20000;
// MiniBrowser's toolbar would keep its window wider than a phone: its
// widgets are shrunk (GTK's own CSS, the page is not touched by it).
const SMALL_TOOLBAR = '* { padding: 0; margin: 0; min-width: 0; min-height: 0; border-width: 0; font-size: 4px; -gtk-icon-transform: scale(0.25); }\n';

function executable(p) {
  try {
    fs.accessSync(p, fs.constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

function onPath(name) {
  const dirs = (process.env.PATH || '').split(':');
  return dirs.map((dir) => path.join(dir || '.', name)).find(executable) || null;
}

// A child's last lines of output, for the message when it fails to start.
function tail(child) {
  const lines = [];
  const keep = (d) => {
    lines.push(...String(d).split('\n').filter(Boolean));
    lines.splice(0, Math.max(0, lines.length - 20));
  };
  child.stdout?.on('data', keep);
  child.stderr?.on('data', keep);
  return lines;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A child that ends with this process, even a killed one (ctest's
// timeout): a shell runs it and kills it once its stdin, this process's
// pipe, closes; the shell ends with the child. stdio[0] is that pipe.
// (An asynchronous list's stdin is /dev/null: the pipe is kept on fd 9 first.)
const WATCH = 'exec 9<&0; "$@" </dev/null & c=$!; (read -r _ <&9; kill $c 2>/dev/null) & wait $c';

function spawnGuarded(file, args, { env = process.env, stdio = [] } = {}) {
  return spawn('/bin/sh', ['-c', WATCH, 'sh', file, ...args], { env, stdio: ['pipe', ...stdio] });
}

// Ends a guarded child and waits (a while) for it.
async function stop(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const ended = new Promise((r) => child.once('exit', r));
  child.stdin.end();
  await Promise.race([ended, sleep(5000)]);
}

// Xvfb picks a free display number itself and writes it on fd 3, so tests
// in parallel never share or fight over one.
async function startDisplay() {
  const xvfb = onPath('Xvfb');
  if (!xvfb) throw new EngineMissing('no Xvfb on PATH');
  const child = spawnGuarded(xvfb, ['-displayfd', '3', '-screen', '0', SCREEN, '-nolisten', 'tcp', '-noreset'],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const said = tail(child);
  const number = await new Promise((resolve, reject) => {
    let got = '';
    const timer = setTimeout(() => reject(new Error(`Xvfb gave no display in ${START_MS / 1000} s: ${said.join(' | ')}`)), START_MS);
    child.stdio[3].on('data', (d) => {
      got += String(d);
      if (got.includes('\n')) {
        clearTimeout(timer);
        resolve(got.trim());
      }
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`Xvfb ended (${code}) before it gave a display: ${said.join(' | ')}`));
    });
  });
  return { child, display: `:${number}` };
}

async function freePort() {
  const server = net.createServer();
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  const { port } = server.address();
  await new Promise((r) => server.close(r));
  return port;
}

// The driver on a free port; another process may take that port between the
// probe and the driver's bind, so a driver that ends at once is tried again.
async function startDriver(env) {
  for (let attempt = 1; ; ++attempt) {
    const port = await freePort();
    const child = spawnGuarded(DRIVER, [`--port=${port}`, '--host=local'], { env, stdio: ['pipe', 'pipe'] });
    const said = tail(child);
    let ended = false;
    child.on('exit', () => {
      ended = true;
    });
    const url = `http://127.0.0.1:${port}`;
    const until = Date.now() + START_MS;
    while (!ended && Date.now() < until) {
      try {
        if ((await fetch(`${url}/status`)).ok) return { child, url, said };
      } catch {
        // not listening yet
      }
      await sleep(50);
    }
    await stop(child);
    if (attempt >= 3) throw new Error(`WebKitWebDriver did not start on port ${port}: ${said.join(' | ')}`);
  }
}

// In the page, around every evaluation: uncaught errors are gathered from
// the moment the harness first touches a document (classic WebDriver has
// no event for them, so one thrown while the page loads goes unseen), and
// the document gets an id, so a reload is told from the page before it.
const WRAP = `
const done = arguments[arguments.length - 1];
const args = arguments[0];
const w = window;
if (!w.__bpHarness) {
  w.__bpHarness = { doc: String(Math.random()), errors: [] };
  w.addEventListener('error', (e) => w.__bpHarness.errors.push(String((e.error && e.error.stack) || e.message)));
  w.addEventListener('unhandledrejection', (e) => w.__bpHarness.errors.push('unhandled rejection: ' + String(e.reason && e.reason.stack || e.reason)));
}
const answer = (o) => done({ doc: w.__bpHarness.doc, errors: w.__bpHarness.errors.slice(0, 50), ...o });
let value;
try {
  value = (FN).apply(null, args);
} catch (e) {
  answer({ threw: String((e && e.stack) || e) });
  return;
}
Promise.resolve(value).then((v) => answer({ value: v === undefined ? null : v }), (e) => answer({ threw: String((e && e.stack) || e) }));
`;

class Mouse {
  constructor(page) {
    this.page = page;
  }

  // Viewport CSS pixels; WebDriver takes whole ones.
  async move(x, y) {
    await this.page.act((a) => a.move({ x: Math.round(x), y: Math.round(y), duration: 0, origin: Origin.VIEWPORT }));
  }

  async down() {
    await this.page.act((a) => a.press());
  }

  async up() {
    await this.page.act((a) => a.release());
  }
}

export class WebKitPage {
  constructor(browser, handle) {
    this.browser = browser;
    this.handle = handle;
    this.docs = new Map(); // document id -> its errors
    this.mouse = new Mouse(this);
  }

  get errors() {
    return [...this.docs.values()].flat();
  }

  // Every command runs in this page's window, one command at a time.
  async run(fn) {
    return this.browser.serial(async () => {
      const d = this.browser.driver;
      if (this.browser.current !== this.handle) {
        await d.switchTo().window(this.handle);
        this.browser.current = this.handle;
      }
      return fn(d);
    });
  }

  async act(build) {
    await this.run((d) => build(d.actions()).perform());
  }

  // fn: a function (its source is sent) or an expression; args as JSON.
  async evaluateInDocument(fn, ...args) {
    const src = typeof fn === 'function' ? `(${fn})` : `(() => (${fn}))`;
    const r = await this.run((d) => d.executeAsyncScript(WRAP.replace('FN', () => src), args));
    this.docs.set(r.doc, r.errors);
    return r;
  }

  async evaluate(fn, ...args) {
    const r = await this.evaluateInDocument(fn, ...args);
    if (r.threw !== undefined) throw new Error(`in the page: ${r.threw}`);
    return r.value;
  }

  async waitForFunction(fn, { timeout = 30000, polling = 100 } = {}, ...args) {
    const until = Date.now() + timeout;
    for (;;) {
      const v = await this.evaluate(fn, ...args);
      if (v) return v;
      if (Date.now() > until) throw new Error(`waited ${timeout / 1000} s in vain for ${String(fn).slice(0, 200)}`);
      await sleep(Math.max(10, Number(polling) || 100));
    }
  }

  async waitForSelector(selector, { timeout = 30000 } = {}) {
    await this.waitForFunction((s) => !!document.querySelector(s), { timeout }, selector);
  }

  async $eval(selector, fn) {
    return this.evaluate(`(${fn})(document.querySelector(${JSON.stringify(selector)}))`);
  }

  async goto(url) {
    await this.run((d) => d.get(url));
    await this.evaluate(() => true);
  }

  async reload() {
    await this.run((d) => d.navigate().refresh());
    await this.evaluate(() => true);
  }

  // Waits for another document than the one shown now.
  async waitForNavigation({ timeout = 30000 } = {}) {
    const before = (await this.evaluateInDocument(() => true)).doc;
    const until = Date.now() + timeout;
    while ((await this.evaluateInDocument(() => true)).doc === before) {
      if (Date.now() > until) throw new Error(`no navigation in ${timeout / 1000} s`);
      await sleep(50);
    }
  }

  async url() {
    return this.run((d) => d.getCurrentUrl());
  }

  async click(selector) {
    await this.run(async (d) => (await d.findElement({ css: selector })).click());
  }

  async bringToFront() {
    await this.run(() => {});
  }

  // (WebKitGTK's shared-memory renderer, WEBKIT_DISABLE_DMABUF_RENDERER=1, never answers it.)
  async screenshot({ path: file } = {}) {
    let timer;
    const late = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error('WebKit gave no screenshot in 30 s')), 30000);
    });
    const shot = await Promise.race([this.run((d) => d.takeScreenshot()), late]).finally(() => clearTimeout(timer));
    const png = Buffer.from(shot, 'base64');
    if (file) fs.writeFileSync(file, png);
    return png;
  }

  // WebKitGTK's pixel ratio is the display's (GDK_SCALE), fixed when the
  // browser starts; the window is sized so the page gets width x height.
  async setViewport({ width, height, deviceScaleFactor = 1 }) {
    if (deviceScaleFactor !== this.browser.scale) {
      throw new Error(`WebKit runs at pixel ratio ${this.browser.scale} for this browser; ${deviceScaleFactor} needs another`);
    }
    for (let i = 0; i < 5; ++i) {
      const [w, h, ow, oh] = await this.evaluate(() => [innerWidth, innerHeight, outerWidth, outerHeight]);
      if (w === width && h === height) return;
      await this.run((d) => d.manage().window().setRect({ width: width + (ow - w), height: height + (oh - h) }));
      await sleep(100);
    }
    const got = await this.evaluate(() => [innerWidth, innerHeight]);
    throw new Error(`the WebKit window gives a ${got.join('x')} page, not ${width}x${height}`);
  }

  async close() {
    await this.browser.closePage(this);
  }
}

export class WebKitBrowser {
  constructor() {
    if (!executable(DRIVER)) throw new EngineMissing(`no ${DRIVER} (Debian's webkit2gtk-driver)`);
    if (!onPath('Xvfb')) throw new EngineMissing('no Xvfb on PATH');
    this.queue = Promise.resolve();
    this.pages = [];
    this.spare = null;
  }

  serial(fn) {
    const next = this.queue.then(fn);
    this.queue = next.catch(() => {});
    return next;
  }

  // The display, driver and browser start with the first page: its pixel
  // ratio is the whole browser's.
  async start(scale) {
    this.scale = scale;
    this.x = await startDisplay();
    // The browser's settings, caches and data in a folder of this run's own.
    this.home = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-webkit-'));
    fs.mkdirSync(path.join(this.home, 'config', 'gtk-3.0'), { recursive: true });
    fs.writeFileSync(path.join(this.home, 'config', 'gtk-3.0', 'gtk.css'), SMALL_TOOLBAR);
    const env = {
      ...process.env,
      DISPLAY: this.x.display,
      GDK_BACKEND: 'x11',
      GDK_SCALE: String(scale),
      XDG_CONFIG_HOME: path.join(this.home, 'config'),
      XDG_CACHE_HOME: path.join(this.home, 'cache'),
      XDG_DATA_HOME: path.join(this.home, 'data'),
    };
    delete env.WAYLAND_DISPLAY;
    this.service = await startDriver(env);
    const args = ['--automation', '--autoplay-policy=allow-without-sound'];
    this.driver = await new Builder()
      .usingServer(this.service.url)
      .withCapabilities({ browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { args } })
      .build();
    await this.driver.manage().setTimeouts({ script: 150000, pageLoad: 60000 });
    this.current = await this.driver.getWindowHandle();
    this.spare = this.current;
  }

  async newPage({ scale = 1 } = {}) {
    if (!this.driver) await this.start(scale);
    let handle = this.spare;
    this.spare = null;
    if (!handle) {
      handle = await this.serial(async () => {
        await this.driver.switchTo().newWindow('window');
        this.current = await this.driver.getWindowHandle();
        return this.current;
      });
    }
    const page = new WebKitPage(this, handle);
    this.pages.push(page);
    return page;
  }

  // The last window stays open (closing it would end the session), blank.
  async closePage(page) {
    this.pages = this.pages.filter((p) => p !== page);
    if (this.pages.length === 0 && !this.spare) {
      await page.run((d) => d.get('about:blank'));
      this.spare = page.handle;
      return;
    }
    await page.run((d) => d.close());
    this.current = null;
  }

  async close() {
    if (this.driver) await this.driver.quit().catch(() => {});
    if (this.service) await stop(this.service.child);
    if (this.x) await stop(this.x.child);
    // The browser's last processes may still be writing their caches a moment.
    for (let i = 0; this.home && i < 20; ++i) {
      try {
        fs.rmSync(this.home, { recursive: true, force: true });
        this.home = null;
      } catch (e) {
        if (i === 19) console.log(`the WebKit browser's folder ${this.home} stays: ${e.message}`);
        else await sleep(250);
      }
    }
  }
}
