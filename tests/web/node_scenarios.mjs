// Runs scenario scripts in the game's WebAssembly module under node, the way
// the page runs them, and compares every dump line with the native headless
// run of the same script and seed. A script's "# args:" line (services file,
// remote config file) is given to both; the module then reads the files
// through node's own WASI, with tests/scenarios mounted as /scenarios.
//   node node_scenarios.mjs MODULE.wasm NATIVE_BINARY WORK_DIR SCRIPT.scn...
import { readFileSync, mkdirSync, rmSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { basename, dirname, join } from 'node:path';
import { WASI } from 'node:wasi';
import { silentPage } from './node_page_stubs.mjs';
import { wasiImports } from './node_wasi_shim.mjs';

const [modulePath, nativeBinary, workDir, ...scripts] = process.argv.slice(2);
if (!modulePath || !nativeBinary || !workDir || scripts.length === 0) {
  console.error('usage: node_scenarios.mjs MODULE.wasm NATIVE_BINARY WORK_DIR SCRIPT.scn...');
  process.exit(2);
}
const wasmBytes = readFileSync(modulePath);
const seed = 7;

// One fresh module a script: the page loads one per run as well.
async function runInModule(scriptText, args, scenarioDir) {
  let memory;
  const encoder = new TextEncoder(), decoder = new TextDecoder();
  const dumps = [], log = [];
  let done = null, frames = 0;
  const str = (p, n) => decoder.decode(new Uint8Array(memory.buffer, p, n));
  const bp = silentPage({
    bp_log: (level, p, n) => log.push(str(p, n)),
    bp_draw: () => { frames++; },
    bp_dump_line: (p, n) => dumps.push(str(p, n)),
    bp_script_done: (status) => { done = status; },
  });
  // Files need a real WASI; without them the page's small shim is enough.
  const wasi = args ? new WASI({ version: 'preview1', preopens: { '/scenarios': scenarioDir }, returnOnExit: true }) : null;
  const { instance } = await WebAssembly.instantiate(wasmBytes, {
    bp,
    wasi_snapshot_preview1: wasi ? wasi.wasiImport : wasiImports(() => memory, { stderr: (l) => log.push(l) }),
  });
  memory = instance.exports.memory;
  if (wasi) {
    wasi.initialize(instance);
  } else {
    instance.exports._initialize();
  }
  const text = encoder.encode(scriptText);
  const ptr = instance.exports.bp_alloc(text.length);
  new Uint8Array(memory.buffer, ptr, text.length).set(text);
  const argBytes = encoder.encode(args.replaceAll('@DIR@', '/scenarios'));
  const argPtr = instance.exports.bp_alloc(argBytes.length);
  new Uint8Array(memory.buffer, argPtr, argBytes.length).set(argBytes);
  const status = instance.exports.bp_run_script_args(ptr, text.length, argPtr, argBytes.length, seed, 540, 960);
  return { status, done, dumps, log, frames };
}

// The script's "# args:" line, as the suite's scenario runner reads it.
function scriptArgs(text) {
  const line = text.split('\n').slice(0, 10).find((l) => l.startsWith('# args: '));
  return line ? line.slice('# args: '.length).trim() : '';
}

function runNative(script, args) {
  const work = join(workDir, basename(script, '.scn'));
  rmSync(work, { recursive: true, force: true });
  mkdirSync(work, { recursive: true });
  const extra = args ? args.replaceAll('@DIR@', dirname(script)).split(/\s+/) : [];
  const r = spawnSync(nativeBinary, ['--headless', '--data-dir', join(work, 'data'), '--seed', String(seed), '--script', script, ...extra],
                      { encoding: 'utf8', maxBuffer: 1 << 28 });
  return { status: r.status, dumps: r.stdout.split('\n').filter((l) => l.length > 0), stderr: r.stderr };
}

// Values made from the wall clock and fresh randomness: two native runs
// differ there too.
const unrepeatable = [/^\.prefs\.CustomerUserId$/, /\.params\.fb_instance_id$/];
const unrepeatableText = [
  [/^(Installations )[A-Za-z0-9_-]{22}$/, '$1<id>'],
  [/\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC/g, '<time> UTC'],
  [/^\d{13}-[A-Za-z0-9]{24}$/, '<customer user id>'],
];
// Facts of the host, not of the game: the device's memory (the module's
// host reports none, so it counts as 4 GB) and the segment made from it; and
// a download's failure, which the native run gets from its network stack
// while a synchronous run in the module gets no answer at all.
const hostEvents = new Set(['system_memory', 'device_segment']);
const hostLog = /^Picture download failed: /;
function withoutHostFacts(dump) {
  if (Array.isArray(dump.events))
    for (const e of dump.events) if (hostEvents.has(e.name) && e.params) e.params.value = '<host>';
  if (Array.isArray(dump.log)) dump.log = dump.log.filter((l) => !hostLog.test(l));
  return dump;
}

// Where the scenario files sit is the host's: /scenarios in the module.
let scenarioDirs = [];
const settled = (v) => {
  if (typeof v !== 'string') return v;
  for (const [re, by] of unrepeatableText) v = v.replace(re, by);
  for (const dir of scenarioDirs) v = v.replaceAll(dir + '/', '<scenarios>/');
  return v;
};

// The first difference between two dumps, as a path.
function firstDifference(a, b, path = '') {
  if (unrepeatable.some((re) => re.test(path))) return null;
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null))
    return `${path || '.'}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
  if (a && typeof a === 'object') {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const k of keys) {
      const d = firstDifference(a[k], b[k], `${path}.${k}`);
      if (d) return d;
    }
    return null;
  }
  return settled(a) === settled(b) ? null : `${path}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
}

let failures = 0;
for (const script of scripts) {
  scenarioDirs = [dirname(script), '/scenarios'];
  const text = readFileSync(script, 'utf8');
  const args = scriptArgs(text);
  const web = await runInModule(text, args, dirname(script));
  const native = runNative(script, args);
  const name = basename(script);
  const problems = [];
  if (web.status !== native.status) problems.push(`exit ${web.status} in the module, ${native.status} native`);
  if (web.status !== 2 && web.frames !== 1) problems.push(`${web.frames} bp_draw calls, not the one of the last frame`);
  if (web.done !== web.status) problems.push(`bp_script_done said ${web.done}, the call returned ${web.status}`);
  if (web.dumps.length !== native.dumps.length)
    problems.push(`${web.dumps.length} dump lines in the module, ${native.dumps.length} native`);
  if (native.dumps.length === 0 && native.status === 0) problems.push('the native run printed no dump to compare');
  for (let i = 0; i < Math.min(web.dumps.length, native.dumps.length); i++) {
    if (web.dumps[i] === native.dumps[i]) continue;
    // The game's own lines on stdout (not dumps) must match as they are.
    const json = (l) => { try { return withoutHostFacts(JSON.parse(l)); } catch { return undefined; } };
    const [a, b] = [json(web.dumps[i]), json(native.dumps[i])];
    const d = a === undefined || b === undefined ? `line ${JSON.stringify(web.dumps[i].slice(0, 80))} vs ${JSON.stringify(native.dumps[i].slice(0, 80))}`
                                                 : firstDifference(a, b);
    if (!d) continue;
    problems.push(`dump ${i + 1} differs at ${d}`);
    break;
  }
  if (problems.length) {
    failures++;
    console.log(`FAIL ${name}: ${problems.join('; ')}`);
    if (web.log.length) console.log(`  module log: ${web.log.slice(-5).join(' | ')}`);
    if (native.stderr) console.log(`  native stderr: ${native.stderr.trim().slice(0, 400)}`);
  } else {
    console.log(`ok   ${name}: ${web.dumps.length} dump lines agree (exit ${web.status})`);
  }
}
process.exit(failures ? 1 : 0);
