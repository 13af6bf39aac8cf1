// Plays the game's WebAssembly module under node the way the page does:
// frames from a clock, pointer events in canvas pixels, the page's storage,
// fetch answers. The tutorial is played through by pointer events, a drop
// of the first normal game is kept over a reload (a new module on the same
// storage), a remote config arrives through the page's fetch, and a full
// storage gives one line while the game goes on.
//   node node_play.mjs MODULE.wasm
import { readFileSync } from 'node:fs';
import { silentPage } from './node_page_stubs.mjs';
import { wasiImports } from './node_wasi_shim.mjs';

const wasmBytes = readFileSync(process.argv[2]);
const encoder = new TextEncoder(), decoder = new TextDecoder();
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// One page load: a fresh module over `store` (a Map standing for localStorage).
async function load(store, { query = 'seed=11', storeFull = false, width = 540, height = 960 } = {}) {
  let memory;
  const page = { draws: 0, lastDraw: null, logs: [], events: [], fetches: [], named: [], opened: [], answer: null };
  const str = (p, n) => decoder.decode(new Uint8Array(memory.buffer, p, n));
  const put = (s, out, cap) => {
    const b = encoder.encode(s);
    if (b.length <= cap) new Uint8Array(memory.buffer, out, b.length).set(b);
    return b.length;
  };
  const bp = silentPage({
    bp_log: (level, p, n) => page.logs.push(str(p, n)),
    bp_draw: (p, n) => {
      const v = new DataView(memory.buffer, p, n);
      page.draws++;
      page.lastDraw = { width: v.getUint32(4, true), height: v.getUint32(8, true), count: v.getUint32(28, true),
                        text: decoder.decode(new Uint8Array(memory.buffer, p, n)) };
    },
    bp_store_count: () => store.size,
    bp_store_key: (i, out, cap) => { const k = [...store.keys()][i]; return k === undefined ? -1 : put(k, out, cap); },
    bp_store_get: (k, kn, out, cap) => { const v = store.get(str(k, kn)); return v === undefined ? -1 : put(v, out, cap); },
    bp_store_set: (k, kn, v, vn) => { if (storeFull) return 0; store.set(str(k, kn), str(v, vn)); return 1; },
    bp_store_delete: (k, kn) => { if (storeFull) return 0; store.delete(str(k, kn)); return 1; },
    bp_event_log: (p, n) => page.events.push(str(p, n)),
    bp_fetch: (id, p, n) => page.fetches.push({ id, url: str(p, n) }),
    bp_fetch_picture: (id, p, n) => page.fetches.push({ id, url: str(p, n), picture: true }),
    bp_picture_named: (id, p, n) => page.named.push({ id, name: str(p, n) }),
    bp_open_url: (p, n) => page.opened.push(str(p, n)),
    bp_audio_play: () => 1,
    bp_dump_line: (p, n) => { page.answer = str(p, n); },
  });
  const { instance } = await WebAssembly.instantiate(wasmBytes, {
    bp, wasi_snapshot_preview1: wasiImports(() => memory, { stderr: (l) => page.logs.push(l) }),
  });
  memory = instance.exports.memory;
  const x = instance.exports;
  x._initialize();
  const pass = (s) => {
    const b = encoder.encode(s);
    const p = x.bp_alloc(b.length);
    new Uint8Array(memory.buffer, p, b.length).set(b);
    return [p, b.length];
  };
  page.status = x.bp_start(...pass(query), width, height);
  page.frames = (n) => { for (let i = 0; i < n; i++) x.bp_frame(1000 / 60); };
  page.ask = (q) => { page.answer = null; x.bp_probe(...pass(q)); return JSON.parse(page.answer); };
  page.pointer = (kind, p) => x.bp_pointer(kind, p.x, p.y);
  page.answerFetch = (id, status, text) => x.bp_fetch_done(id, status, ...pass(text));
  page.answerPicture = (id, status, w, h) => {
    const p = x.bp_alloc(w * h * 4);
    new Uint8Array(memory.buffer, p, w * h * 4).fill(200);
    x.bp_picture_done(id, status, w, h, p);
  };
  page.resize = (w, h) => x.bp_resize(w, h);
  page.back = () => x.bp_back();
  page.key = (code) => x.bp_key(code);
  page.stop = () => x.bp_stop();
  // As a finger does it: press the piece, wait for it to rise, move so its
  // anchor block is over the cell, let go.
  page.drag = (slot, row, col) => {
    const at = page.ask(`slot ${slot}`);
    if (!at) return false;
    page.pointer(0, at);
    page.frames(30);
    const held = page.ask('held'), cell = page.ask(`cell ${row} ${col}`);
    if (!held) return false;
    const to = { x: at.x + cell.x - held.x, y: at.y + cell.y - held.y };
    page.pointer(1, to);
    page.frames(1);
    page.pointer(2, to);
    page.frames(150);
    return true;
  };
  return page;
}

const store = new Map();
const first = await load(store);
check(first.status === 0, 'bp_start starts the game');
first.frames(1);
check(first.draws === 1 && first.lastDraw.count > 0 && first.lastDraw.width === 540, `the first frame is drawn (${first.lastDraw.count} commands)`);
first.frames(180);
let dump = first.ask('dump');
check(dump.typePlay === 'Tutorial' && dump.tutorial === 'Step1', `a first start plays the tutorial (${dump.typePlay} ${dump.tutorial})`);
const tutorial = [[1, 3, 2], [1, 6, 4], [0, 4, 0], [2, 4, 6], [1, 3, 3]];
for (const [slot, row, col] of tutorial) first.drag(slot, row, col);
dump = first.ask('dump');
check(dump.typePlay === 'Normal' && dump.state === 'Ingame', `the tutorial is played through by pointer events (${dump.typePlay} ${dump.state})`);
const before = JSON.stringify(dump.board);
first.drag(0, 4, 4);
dump = first.ask('dump');
const played = JSON.stringify(dump.board);
check(played !== before && dump.score > 0, `a drop of the first game lands (score ${dump.score})`);
first.back();
first.frames(60);
const paused = first.ask('dump').state;
first.back();
first.frames(60);
check(paused === 'Pause' && first.ask('dump').state === 'Ingame', `the back key pauses the game and resumes it (${paused})`);
const slotWithPiece = [0, 1, 2].find((s) => first.ask(`slot ${s}`) !== null);
first.key(slotWithPiece);  // codes 0, 1, 2 are the keys 1, 2, 3
first.frames(30);
const lifted = first.ask('held');
first.key(11);  // Escape puts a held piece back
first.frames(30);
check(lifted !== null && first.ask('held') === null, 'a digit key lifts a tray piece and Escape puts it back');
check(first.events.length > 0 && first.events.every((l) => JSON.parse(l) !== null), 'event log lines reach the page as JSON');
first.resize(1920, 1080);
first.frames(1);
check(first.lastDraw.width === 1920 && first.lastDraw.height === 1080, 'a resize re-fits the drawing');
// A wide canvas shows the 540 x 960 design at full height in the middle.
const frameWidth = 540 * (1080 / 960), frameLeft = (1920 - frameWidth) / 2;
const pause = first.ask('tap pause'), cell = first.ask('cell 0 9');
check(pause && cell && pause.x > frameLeft && pause.x < frameLeft + frameWidth && cell.x > frameLeft &&
      cell.x < frameLeft + frameWidth && cell.y > 0 && cell.y < 1080,
      `the layout re-fits: the design is pillarboxed (pause at ${pause && pause.x.toFixed(0)}, frame ${frameLeft.toFixed(0)}-${(frameLeft + frameWidth).toFixed(0)})`);
first.stop();

const reload = await load(store);
reload.frames(240);
dump = reload.ask('dump');
check(JSON.stringify(dump.board) === played && dump.typePlay === 'Normal', 'a reload resumes the unfinished game from the storage');

const remote = await load(new Map(), { query: 'seed=2&remote-config=https%3A%2F%2Fexample.org%2Frc.json' });
remote.frames(30);
const asked = remote.fetches.find((f) => f.url === 'https://example.org/rc.json');
check(asked !== undefined, 'remote-config=URL is fetched through the page');
remote.frames(120);
const waiting = remote.ask('dump').fetchStatus;
if (asked) remote.answerFetch(asked.id, 200, '{"interstitial_time_gap":"45"}');
remote.frames(240);
dump = remote.ask('dump');
check(waiting === 'Fetching' && dump.fetchStatus === 'Fetched',
      `the page's answer completes the fetch (${waiting}, then ${dump.fetchStatus})`);
// Bad answers fail the fetch with one line; the game goes on.
const badAnswers = [
  [404, 'not here', 'Remote config fetch failed: https://example.org/rc.json answered HTTP 404'],
  [200, '{"a":', 'Remote config fetch failed: https://example.org/rc.json: not JSON'],
  [200, '{"a":1}', 'Remote config fetch failed: https://example.org/rc.json: the value of "a" is not a text'],
  [-2, '', 'Remote config fetch failed: https://example.org/rc.json answered Timeout'],
];
for (const [status, body, line] of badAnswers) {
  const failed = await load(new Map(), { query: 'seed=2&remote-config=https%3A%2F%2Fexample.org%2Frc.json' });
  failed.frames(30);
  for (const f of failed.fetches) failed.answerFetch(f.id, status, body);
  failed.frames(240);
  const said = failed.logs.filter((l) => l.startsWith('Remote config fetch failed'));
  check(failed.ask('dump').fetchStatus === 'FetchedFail' && said.length === 1 && said[0].startsWith(line),
        `an answer ${status} ${JSON.stringify(body)} fails the fetch with one line (${said.join(' | ')})`);
}

// House ads: the remote config lists them, the page downloads the picture
// within the bounds the module gives, a tap on the ad opens its store page.
const houseAds = readFileSync(new URL('../scenarios/remote/house_ads.json', import.meta.url), 'utf8');
const adsQuery = 'seed=4&remote-config=https%3A%2F%2Fexample.org%2Fads.json';
const adsStore = new Map();
const answerConfig = (page) => {
  for (const f of page.fetches.filter((f) => !f.picture && !f.answered)) {
    page.answerFetch(f.id, 200, houseAds);
    f.answered = true;
  }
};
const adsFirst = await load(adsStore, { query: adsQuery });
adsFirst.frames(30);
answerConfig(adsFirst);
adsFirst.frames(150);
for (const [slot, row, col] of tutorial) adsFirst.drag(slot, row, col);
adsFirst.stop();
const ads = await load(adsStore, { query: adsQuery });
for (let i = 0; i < 60; i++) {
  ads.frames(10);
  answerConfig(ads);
}
const picture = ads.fetches.find((f) => f.picture);
check(picture !== undefined && picture.url === 'http://127.0.0.1:9/none.png', `the house ad's picture is fetched by the page (${picture && picture.url})`);
if (picture) ads.answerPicture(picture.id, 200, 4, 3);
ads.frames(30);
check(ads.named.length === 1 && ads.named[0].name.startsWith('remote:') && ads.lastDraw.text.includes(ads.named[0].name),
      `the picture is named and drawn by that name (${JSON.stringify(ads.named)})`);
dump = ads.ask('dump');
check(dump.state === 'MoreApp' && dump.moreApp.panelShown === true, `the house-ad panel shows (${dump.state})`);
const big = ads.ask('tap more_app_big');
if (big) {
  ads.pointer(0, big);
  ads.frames(2);
  ads.pointer(2, big);
  ads.frames(30);
}
check(ads.opened.includes('https://play.google.com/store/apps/details?id=com.brava.jewel'),
      `a tap on the ad opens its store page (${JSON.stringify(ads.opened)})`);

// The browser's memory size, when the page gives it, is the device's (told
// to analytics once the remote config has come).
const phone = await load(new Map(), { query: 'seed=3&device-memory=2&remote-config=https%3A%2F%2Fexample.org%2Frc.json' });
phone.frames(30);
for (const f of phone.fetches) phone.answerFetch(f.id, 200, '{}');
phone.frames(600);
const told = phone.events.map((l) => JSON.parse(l)).filter((e) => e.name === 'system_memory' || e.name === 'device_segment');
check(told.length === 2 && JSON.stringify(told).includes('"value":"2"'), `device-memory=2 is the system memory (${JSON.stringify(told.map((e) => e.params))})`);

const full = await load(new Map(), { storeFull: true });
full.frames(240);
const lines = full.logs.filter((l) => l.startsWith('Settings store: cannot write'));
dump = full.ask('dump');
check(lines.length === 1 && dump.prefs.my_first_open === 1, `a full storage gives one line and memory (${lines.length} lines)`);
process.exit(failures ? 1 : 0);
