// Synthesises the game's clips off the page's thread: its own instance of
// the game module (compiled once by the page and handed over), whose sound
// exports render a clip at a time. Asked for a clip first, it renders that
// one next; the rest follow in the order given.
//   in:  {module, wasi: URL of wasi.js}, then {want: [names], first: bool}
//   out: {name, rate, samples: Int16Array} or {name, error}

let exports = null;
const queue = [];
let busy = false;

async function start(module, wasiUrl) {
  const { Wasi } = await import(wasiUrl);
  const wasi = new Wasi({ onLine: () => {} });
  // The game's page imports are never called by the sound exports.
  const bp = {};
  for (const imp of WebAssembly.Module.imports(module)) if (imp.module === 'bp') bp[imp.name] = () => 0;
  const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.imports(), bp });
  wasi.bind(instance);
  if (instance.exports._initialize) instance.exports._initialize();
  exports = instance.exports;
}

function indexOf(name) {
  const out = exports.bp_alloc(64);
  const decoder = new TextDecoder();
  try {
    for (let i = 0; ; ++i) {
      const n = exports.bp_sound_name(i, out, 64);
      if (n < 0) return -1;
      if (n <= 64 && decoder.decode(new Uint8Array(exports.memory.buffer, out, n)) === name) return i;
    }
  } finally {
    exports.bp_free(out);
  }
}

function render(name) {
  const i = indexOf(name);
  const count = i < 0 ? -1 : exports.bp_sound_render(i);
  if (count <= 0) {
    postMessage({ name, error: 'no such clip' });
    return;
  }
  const samples = new Int16Array(exports.memory.buffer, exports.bp_sound_samples(), count).slice();
  postMessage({ name, rate: exports.bp_sound_rate(), samples }, [samples.buffer]);
}

function drain() {
  if (busy || !exports) return;
  busy = true;
  // One clip a task, so a wanted clip can jump the queue.
  const name = queue.shift();
  if (name !== undefined) {
    try {
      render(name);
    } catch (e) {
      postMessage({ name, error: String(e && e.message) });
    }
  }
  busy = false;
  if (queue.length) setTimeout(drain, 0);
}

self.onmessage = async (e) => {
  const d = e.data || {};
  if (d.module) {
    try {
      await start(d.module, d.wasi);
    } catch (err) {
      postMessage({ failed: String(err && err.message) });
      return;
    }
  }
  if (Array.isArray(d.want)) {
    for (const n of d.want.map(String)) {
      const at = queue.indexOf(n);
      if (at >= 0) queue.splice(at, 1);
      if (d.first) queue.unshift(n);
      else queue.push(n);
    }
  }
  drain();
};
