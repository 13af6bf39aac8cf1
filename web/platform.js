// The page's start: takes what the first frame draws (the module, the font
// subsets, the art's manifest and the loading scene's pictures) from the
// loader, which began fetching them as the page was read, fits the canvas
// to the window at devicePixelRatio, and then either plays
// (requestAnimationFrame, input, pause and focus) or, with ?script=URL, runs
// a scenario script and prints its dumps into <pre id="dumps">.

import { Sprites } from './platform/sprites.js';
import { Fonts } from './platform/fonts.js';
import { Renderer } from './platform/renderer.js';
import { Input } from './platform/input.js';
import { Audio } from './platform/audio.js';
import { SettingsStore, EventLog } from './platform/storage.js';
import { GameModule } from './platform/module.js';
import { Clips } from './platform/clips.js';
import { OneTab } from './platform/one_tab.js';
import { FullScreenButton, showElsewhere } from './platform/page_controls.js';

const KEY_CODES = { 1: 0, 2: 1, 3: 2, tab: 3, 'shift+tab': 4, left: 5, right: 6, up: 7, down: 8, enter: 9, space: 10, esc: 11 };
const LEVELS = ['info', 'warn', 'error'];

const params = new URLSearchParams(location.search);
const canvas = document.getElementById('game');
const status = document.getElementById('status');
const dumps = document.getElementById('dumps');
const announcer = document.getElementById('announce');
// Set before a reload by a tab that gave its game away and wants it back.
const TAKE_KEY = 'blockpuzzle:take';

// Everything a test or a curious player may look at from the console.
const state = (window.blockpuzzle = { frames: 0, firstFrameMs: null, firstFrameTexts: null, started: performance.now() });

function log(level, text) {
  console[LEVELS[level] || 'log'](text);
}

function say(text) {
  status.textContent = text;
}

// The canvas in device pixels: its CSS size times devicePixelRatio.
function fit() {
  const r = canvas.getBoundingClientRect();
  const dpr = window.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(r.width * dpr));
  const h = Math.max(1, Math.round(r.height * dpr));
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
  }
  return [w, h];
}

function registerWorker() {
  if (!('serviceWorker' in navigator) || params.has('no-worker')) return;
  navigator.serviceWorker.register('sw.js').catch((e) => log(1, `the offline cache cannot be set up (${e.message})`));
  // The worker keeps what this visit loaded (modules, module, fonts), as it came before the worker did.
  navigator.serviceWorker.ready.then((reg) => {
    const used = performance.getEntriesByType('resource').map((r) => r.name).filter((u) => u.startsWith(location.origin));
    reg.active.postMessage({ keep: [location.href, ...used] });
  });
}

async function showEventLog(events) {
  // ?events: the event log to read or download instead of the game.
  canvas.remove();
  const lines = await events.lines();
  const box = document.createElement('div');
  box.id = 'events';
  box.innerHTML = `<p>${lines.length} events are kept in this browser.</p><p><a href="#" id="download">Download events.jsonl</a></p>`;
  document.body.appendChild(box);
  document.getElementById('download').addEventListener('click', (e) => {
    e.preventDefault();
    events.download();
  });
}

async function main() {
  // Set up by platform/loader.js as the page was read.
  const loader = window.bpLoader;
  state.loader = loader;
  const files = { url: (rel) => loader.url(rel), fetch: (u, init) => loader.fetch(u, init) };
  const sprites = new Sprites('assets/', (m) => log(1, m), files);
  const fonts = new Fonts('assets/', loader.fonts, (m) => log(1, m), files);
  const events = new EventLog((m) => log(1, m));
  state.events = events;
  state.downloadEventLog = () => events.download();
  if (params.has('events')) {
    await showEventLog(events);
    return;
  }
  let clips = null;
  const page = {
    sprites,
    store: new SettingsStore(),
    events,
    audio: new Audio((name, first) => (clips ? clips.get(name, first) : null), sprites, (m) => log(1, m)),
    renderer: new Renderer(canvas, sprites, fonts),
    log,
    announce: (text) => {
      announcer.textContent = text;
    },
    onFrame: (list) => {
      state.frames += 1;
      if (state.firstFrameMs === null) {
        state.firstFrameMs = performance.now();
        document.body.classList.add('started');
        state.firstFrameTexts = list.commands.filter((c) => c.kind === 1).map((c) => c.text);
      }
    },
    onDump: (line) => {
      dumps.textContent += line + '\n';
    },
    // A script's errors (a bad line, a services file that cannot be read) show
    // beside its dumps, as they would on the desktop's terminal.
    onErrorLine: (line) => {
      if (params.has('script')) dumps.textContent += line + '\n';
    },
    onDone: (code) => {
      state.scriptStatus = code;
      document.title = 'done';
    },
    onQuit: () => {
      state.quit = true;
      say('The game has ended. Reload the page to play again.');
    },
  };
  page.renderer.partial = !params.has('full-redraw');
  state.renderer = page.renderer;
  const module = new GameModule(page);
  state.module = module;
  state.probe = (query) => module.probe(query);
  state.audio = page.audio;
  // When each part was ready (ms since the navigation), for the figures.
  state.stages = {};
  const stage = (name) => () => {
    state.stages[name] = performance.now();
  };
  // In play the pictures keep arriving after the first frame (a picture on
  // its way is drawn as nothing); a script's run waits for all of them.
  const art = () => sprites.preload().then(stage('art'));
  // Only one tab plays; a script's run keeps its game to itself.
  const tabs = params.has('script') ? null : new OneTab((m) => log(0, m));
  const mayPlay = tabs ? claimGame(tabs) : null;
  try {
    await Promise.all([
      sprites.loadManifest().then(stage('manifest'))
        .then(() => (params.has('script') ? art() : sprites.preloadNames(loader.loadingPictures)))
        .then(stage('loading pictures')),
      // A script's run draws its last frame once: with every face.
      fonts.load().then(() => (params.has('script') ? fonts.load({ rest: true }) : null)).then(stage('fonts')),
      module.load(loader.url('blockpuzzle.wasm'), files.fetch).then(stage('module')),
    ]);
  } catch (e) {
    say('The game cannot be loaded: ' + e.message);
    throw e;
  }
  const [w, h] = fit();
  if (params.has('script')) {
    runScript(module, w, h);
    return;
  }
  clips = new Clips(module, loader.url('platform/sound_worker.js'), loader.url('platform/wasi.js'), (m) => log(1, m));
  await mayPlay;
  play(module, page, ...fit(), tabs);
  // The rest of the art and the sounds come after the first frame, which asks for its own pictures first.
  requestAnimationFrame(() => {
    fonts.load({ rest: true }).then(stage('other fonts'));
    art();
    page.audio.prefetch([...sprites.sounds.keys()]);
  });
  registerWorker();
}

// Resolves once this tab holds the game: at once when no other tab plays,
// else when the player asks to play here and the other tab has let go.
async function claimGame(tabs) {
  let take = false;
  try {
    take = sessionStorage.getItem(TAKE_KEY) === '1';
    sessionStorage.removeItem(TAKE_KEY);
  } catch (e) {
    take = false;
  }
  if (!take && (await tabs.tryHold())) return;
  if (!take) await showElsewhere('Block Puzzle is open in another tab.');
  say('Taking the game over...');
  await tabs.take();
  say('');
}

async function runScript(module, w, h) {
  document.body.classList.add('scenario');
  const url = new URL(params.get('script'), location.href).href;
  let text;
  try {
    const answer = await fetch(url, { cache: 'no-store' });
    if (!answer.ok) throw new Error(`status ${answer.status}`);
    text = await answer.text();
  } catch (e) {
    dumps.textContent += `the script ${url} cannot be fetched (${e.message})\n`;
    state.scriptStatus = 2;
    document.title = 'done';
    return;
  }
  // The seed goes as the desktop's --seed, so a bad one (-1, abc, 1e308) is
  // refused in the same words.
  const seed = params.get('seed');
  const [ptr, len] = module.put(text);
  const [aptr, alen] = module.put(seed === null ? '' : `--seed ${seed}`);
  try {
    module.exports.bp_run_script_args(ptr, len, aptr, alen, -1, w, h);
  } catch (e) {
    dumps.textContent += `the script stopped the module: ${e.message}\n`;
    state.scriptStatus = 3;
    document.title = 'failed';
  }
}

// The query the game starts with: a ?remote-config= address made absolute,
// and without one the remote configuration bundled beside the page; the
// device's memory.
function startQuery() {
  const q = new URLSearchParams(location.search);
  q.set('remote-config', new URL(q.get('remote-config') || 'remote_config.json', location.href).href);
  // The device's memory in GB, where the browser tells it (the SDK's device segment).
  if (navigator.deviceMemory && !q.has('device-memory')) q.set('device-memory', String(navigator.deviceMemory));
  return q.toString();
}

function play(module, page, w, h, tabs) {
  const x = module.exports;
  const [qp, ql] = module.put(startQuery());
  state.stages.bp_start = performance.now();
  const started = x.bp_start(qp, ql, w, h);
  state.stages.bp_started = performance.now();
  if (started !== 0) {
    say('The game cannot start; the console says why.');
    return;
  }
  state.playing = true;
  new Input(canvas, {
    pointer: (kind, px, py) => x.bp_pointer(kind, px, py),
    key: (name) => x.bp_key(KEY_CODES[name]),
    back: () => x.bp_back(),
    // The game quits on back only from its home panel (or has quit already).
    mayQuitOnBack: () => state.quit || x.bp_on_home() === 1,
    historyBack: () => historyBack(x),
    pause: (paused) => {
      page.audio.suspend(paused);
      x.bp_pause(paused ? 1 : 0);
    },
    focus: (focused) => x.bp_focus(focused ? 1 : 0),
  });
  const refit = () => {
    const [nw, nh] = fit();
    x.bp_resize(nw, nh);
  };
  window.addEventListener('resize', refit);
  // A new devicePixelRatio (zoom, another screen) re-fits too.
  const watchRatio = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      refit();
      watchRatio();
    }, { once: true });
  };
  watchRatio();
  // Leaving saves and lets another tab have the game; back from the
  // back-forward cache, the page starts again to read what changed meanwhile.
  window.addEventListener('pagehide', () => {
    x.bp_stop();
    if (tabs) tabs.letGo();
  });
  window.addEventListener('pageshow', (e) => {
    if (e.persisted) location.reload();
  });
  if (tabs) {
    const stop = () => {
      state.playing = false;
      page.audio.suspend(true);
      page.store.close();
    };
    tabs.onHandOver = () => {
      // The other tab reads the store after this: the game is saved first.
      x.bp_stop();
      stop();
      tabs.letGo();
      elsewhereAgain();
    };
    tabs.onLost = () => {
      stop();
      x.bp_stop();
      elsewhereAgain();
    };
  }
  const fullScreen = new FullScreenButton(document.getElementById('fullscreen'), (m) => log(0, m));
  let last = performance.now();
  // The time each frame takes in the module (drawing included), the last few hundred.
  state.work = [];
  const frame = (now) => {
    if (state.quit || !state.playing) {
      fullScreen.update(false);
      return;
    }
    const t = performance.now();
    x.bp_frame(Math.max(0, now - last));
    fullScreen.update(x.bp_on_home() === 1);
    if (state.work.push(performance.now() - t) > 600) state.work.splice(0, 300);
    last = now;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  canvas.focus();
}

// This tab gave its game to another: a tap here takes it back (a fresh
// start, which reads what the other tab saved).
async function elsewhereAgain() {
  await showElsewhere('Block Puzzle is playing in another tab.');
  try {
    sessionStorage.setItem(TAKE_KEY, '1');
  } catch (e) {
    // Without sessionStorage the reload asks once more.
  }
  location.reload();
}

// The browser's back: the game's back key; where the game then quits (back
// on the home panel), the page is left as an app closes, and otherwise its
// history entry is put back. True when the page is being left.
async function historyBack(x) {
  if (!state.quit) {
    x.bp_back();
    // The game reads the key in its next frame or two.
    for (let i = 0; i < 8 && !state.quit; ++i) await new Promise((r) => requestAnimationFrame(r));
  }
  if (!state.quit) return false;
  history.back();
  // An installed app's window has nothing to go back to: it closes, as an app does.
  if (matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches) setTimeout(() => window.close(), 500);
  return true;
}

main().catch((e) => {
  console.error(e);
  say('The game stopped: ' + e.message);
});
