// Runs scenario scripts in the game's WebAssembly module under node, the way
// the page runs them, and compares every dump line with the native headless
// run of the same script and seed.
//   node node_scenarios.mjs MODULE.wasm NATIVE_BINARY WORK_DIR SCRIPT.scn...
import { readFileSync, mkdirSync, rmSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { basename, join } from 'node:path';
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
async function runInModule(scriptText) {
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
  const { instance } = await WebAssembly.instantiate(wasmBytes, {
    bp,
    wasi_snapshot_preview1: wasiImports(() => memory, { stderr: (l) => log.push(l) }),
  });
  memory = instance.exports.memory;
  instance.exports._initialize();
  const text = encoder.encode(scriptText);
  const ptr = instance.exports.bp_alloc(text.length);
  new Uint8Array(memory.buffer, ptr, text.length).set(text);
  const status = instance.exports.bp_run_script(ptr, text.length, seed, 540, 960);
  return { status, done, dumps, log, frames };
}

function runNative(script) {
  const work = join(workDir, basename(script, '.scn'));
  rmSync(work, { recursive: true, force: true });
  mkdirSync(work, { recursive: true });
  const r = spawnSync(nativeBinary, ['--headless', '--data-dir', join(work, 'data'), '--seed', String(seed), '--script', script],
                      { encoding: 'utf8', maxBuffer: 1 << 28 });
  return { status: r.status, dumps: r.stdout.split('\n').filter((l) => l.length > 0), stderr: r.stderr };
}

// Values made from the wall clock and fresh randomness: two native runs
// differ there too.
const unrepeatable = new Set(['.prefs.CustomerUserId']);
const unrepeatableText = [/^(Installations )[A-Za-z0-9_-]{22}$/];
const settled = (v) => {
  for (const re of unrepeatableText) if (typeof v === 'string' && re.test(v)) return v.replace(re, '$1<id>');
  return v;
};

// The first difference between two dumps, as a path.
function firstDifference(a, b, path = '') {
  if (unrepeatable.has(path)) return null;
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
  const web = await runInModule(readFileSync(script, 'utf8'));
  const native = runNative(script);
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
    const d = firstDifference(JSON.parse(web.dumps[i]), JSON.parse(native.dumps[i]));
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
