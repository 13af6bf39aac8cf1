// The page's clips, synthesised in the module, sound as the desktop's WAV
// files do: each clip's length and its spectrum (power in third-octave
// bands, averaged over the clip) match the WAV of the same name, and stand
// apart from every other clip's, so the match means something.
//   node node_sounds.mjs build-web/blockpuzzle.wasm build/assets
import fs from 'node:fs';
import path from 'node:path';
import { silentPage } from './node_page_stubs.mjs';
import { wasiImports } from './node_wasi_shim.mjs';

const [wasmPath, assetDir] = process.argv.slice(2);
// Band levels (dB) may differ this much where the clip has sound at all:
// the noise voices draw other random numbers in another C++ library.
const MAX_BAND_DB = 3;
const FLOOR_DB = -50;

function readWav(file) {
  const b = fs.readFileSync(file);
  if (b.toString('ascii', 0, 4) !== 'RIFF' || b.toString('ascii', 8, 12) !== 'WAVE') throw new Error(`${file} is not a WAV file`);
  let at = 12;
  let format = null;
  while (at + 8 <= b.length) {
    const id = b.toString('ascii', at, at + 4);
    const size = b.readUInt32LE(at + 4);
    if (id === 'fmt ') format = { channels: b.readUInt16LE(at + 10), rate: b.readUInt32LE(at + 12), bits: b.readUInt16LE(at + 22) };
    if (id === 'data') {
      if (!format || format.channels !== 1 || format.bits !== 16) throw new Error(`${file}: not 16-bit mono`);
      const n = Math.floor(Math.min(size, b.length - at - 8) / 2);
      const samples = new Int16Array(n);
      for (let i = 0; i < n; ++i) samples[i] = b.readInt16LE(at + 8 + 2 * i);
      return { rate: format.rate, samples };
    }
    at += 8 + size + (size & 1);
  }
  throw new Error(`${file} has no data chunk`);
}

// In-place radix-2 FFT of (re, im), length a power of two.
function fft(re, im) {
  const n = re.length;
  for (let i = 1, j = 0; i < n; ++i) {
    let bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      [re[i], re[j]] = [re[j], re[i]];
      [im[i], im[j]] = [im[j], im[i]];
    }
  }
  for (let len = 2; len <= n; len <<= 1) {
    const ang = (-2 * Math.PI) / len;
    for (let i = 0; i < n; i += len) {
      for (let k = 0; k < len / 2; ++k) {
        const wr = Math.cos(ang * k);
        const wi = Math.sin(ang * k);
        const a = i + k;
        const b = a + len / 2;
        const tr = re[b] * wr - im[b] * wi;
        const ti = re[b] * wi + im[b] * wr;
        re[b] = re[a] - tr;
        im[b] = im[a] - ti;
        re[a] += tr;
        im[a] += ti;
      }
    }
  }
}

// Third-octave band levels in dB (relative to the loudest band) from 63 Hz to 16 kHz.
function bands(samples, rate) {
  const N = 2048;
  const power = new Float64Array(N / 2);
  for (let start = 0; start < Math.max(1, samples.length - N + 1); start += N / 2) {
    const re = new Float64Array(N);
    const im = new Float64Array(N);
    for (let i = 0; i < N; ++i) {
      const s = start + i < samples.length ? samples[start + i] / 32768 : 0;
      re[i] = s * (0.5 - 0.5 * Math.cos((2 * Math.PI * i) / (N - 1)));
    }
    fft(re, im);
    for (let k = 0; k < N / 2; ++k) power[k] += re[k] * re[k] + im[k] * im[k];
  }
  const out = [];
  for (let centre = 63; centre <= 16000; centre *= Math.cbrt(2)) {
    const lo = Math.floor((centre / Math.pow(2, 1 / 6) / rate) * N);
    const hi = Math.max(lo + 1, Math.ceil((centre * Math.pow(2, 1 / 6) / rate) * N));
    let p = 0;
    for (let k = lo; k < hi && k < N / 2; ++k) p += power[k];
    out.push(p);
  }
  const top = Math.max(...out, 1e-30);
  return out.map((p) => 10 * Math.log10(Math.max(p, 1e-30) / top));
}

// The largest band difference where either clip has sound.
function distance(a, b) {
  let worst = 0;
  for (let i = 0; i < a.length; ++i) {
    if (a[i] < FLOOR_DB && b[i] < FLOOR_DB) continue;
    worst = Math.max(worst, Math.abs(Math.max(a[i], FLOOR_DB) - Math.max(b[i], FLOOR_DB)));
  }
  return worst;
}

const { instance } = await WebAssembly.instantiate(fs.readFileSync(wasmPath), {
  bp: silentPage(),
  wasi_snapshot_preview1: wasiImports(() => instance.exports.memory),
});
const x = instance.exports;
if (x._initialize) x._initialize();
const decoder = new TextDecoder();
const out = x.bp_alloc(64);
const clips = [];
for (let i = 0; ; ++i) {
  const n = x.bp_sound_name(i, out, 64);
  if (n < 0) break;
  const name = decoder.decode(new Uint8Array(x.memory.buffer, out, n));
  const count = x.bp_sound_render(i);
  const samples = new Int16Array(x.memory.buffer, x.bp_sound_samples(), count).slice();
  const wav = readWav(path.join(assetDir, `${name}.wav`));
  clips.push({ name, samples, wav, mine: bands(samples, x.bp_sound_rate()), theirs: bands(wav.samples, wav.rate) });
}

const problems = [];
if (clips.length !== 23) problems.push(`the module makes ${clips.length} clips, the game has 23 sound types`);
if (x.bp_sound_render(clips.length) !== -1) problems.push('a clip past the last one renders');
for (const c of clips) {
  if (c.wav.rate !== x.bp_sound_rate()) problems.push(`${c.name}: the WAV is at ${c.wav.rate} Hz, the module at ${x.bp_sound_rate()}`);
  if (c.samples.length !== c.wav.samples.length) problems.push(`${c.name}: ${c.samples.length} samples, the WAV has ${c.wav.samples.length}`);
  const d = distance(c.mine, c.theirs);
  if (d > MAX_BAND_DB) problems.push(`${c.name}: a band is ${d.toFixed(1)} dB off the WAV's`);
  // The nearest other clip must be told apart, or the comparison is blind.
  const nearest = Math.min(...clips.filter((o) => o !== c).map((o) => distance(c.mine, o.theirs)));
  if (nearest <= MAX_BAND_DB) problems.push(`${c.name}: another clip's spectrum is within ${nearest.toFixed(1)} dB`);
  console.log(`${c.name}: ${c.samples.length} samples, largest band difference ${d.toFixed(2)} dB (nearest other clip ${nearest.toFixed(1)} dB)`);
}
if (problems.length) {
  console.error(`web_node_sounds: FAILED:\n  ${problems.join('\n  ')}`);
  process.exit(1);
}
console.log(`web_node_sounds: ${clips.length} clips match their WAV files`);
