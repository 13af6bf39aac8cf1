// The game module and what it imports from the page ("bp"): drawing, the
// settings store, the event log, fetches, pictures, audio, addresses and
// the scenario runner's output. Strings cross as (pointer, byte length).

import { Wasi } from './wasi.js';
import { DrawListReader } from './draw_list.js';
import { fetchPicture, openAddress } from './net.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class GameModule {
  // page: {renderer, sprites, store, events, audio, onDump(line), onDone(status), onQuit(), log(level, text),
  //        onErrorLine(line) for what the desktop would print on stderr}
  constructor(page) {
    this.page = page;
    this.wasi = new Wasi({
      onLine: (fd, line) => {
        page.log(fd === 2 ? 1 : 0, line);
        if (fd === 2 && page.onErrorLine) page.onErrorLine(line);
      },
    });
    this.reader = new DrawListReader();
    this.instance = null;
    this.exports = null;
    this.pictures = new Map();  // request id -> ImageBitmap delivered, until named
    this.frames = 0;
    this.capture = null;  // the answer lines of a probe, while one runs
  }

  // get: fetch, or one that counts the bytes for the progress bar.
  async load(url, get = (u) => fetch(u)) {
    const imports = { wasi_snapshot_preview1: this.wasi.imports(), bp: this.imports() };
    const answer = await get(url);
    if (!answer.ok) throw new Error(`${url}: status ${answer.status}`);
    let result;
    if (WebAssembly.instantiateStreaming && /application\/wasm/.test(answer.headers.get('content-type') || '')) {
      result = await WebAssembly.instantiateStreaming(answer, imports);
    } else {
      // A server without the wasm type: compile from the bytes instead.
      result = await WebAssembly.instantiate(await answer.arrayBuffer(), imports);
    }
    this.instance = result.instance;
    // The compiled module, for the sound worker's own instance.
    this.compiled = result.module;
    this.exports = this.instance.exports;
    this.wasi.bind(this.instance);
    if (this.exports._initialize) this.exports._initialize();
  }

  // A clip synthesised by the module: {rate, samples} (a copy), or null.
  clip(name) {
    const x = this.exports;
    if (!x || !x.bp_sound_render) return null;
    if (!this.clipIndex) {
      this.clipIndex = new Map();
      const out = x.bp_alloc(64);
      for (let i = 0; out; ++i) {
        const n = x.bp_sound_name(i, out, 64);
        if (n < 0) break;
        if (n <= 64) this.clipIndex.set(this.str(out, n), i);
      }
      if (out) x.bp_free(out);
    }
    if (!this.clipIndex.has(name)) return null;
    const count = x.bp_sound_render(this.clipIndex.get(name));
    if (count <= 0) return null;
    const samples = new Int16Array(x.memory.buffer, x.bp_sound_samples(), count).slice();
    return { rate: x.bp_sound_rate(), samples };
  }

  bytes() {
    return new Uint8Array(this.exports.memory.buffer);
  }

  str(ptr, len) {
    return decoder.decode(new Uint8Array(this.exports.memory.buffer, ptr, len));
  }

  // Copies bytes into module memory from bp_alloc; [ptr, len] (0, 0 when none fit).
  put(data) {
    const bytes = typeof data === 'string' ? encoder.encode(data) : data;
    if (bytes.length === 0) return [0, 0];
    const ptr = this.exports.bp_alloc(bytes.length);
    if (!ptr) return [0, 0];
    this.bytes().set(bytes, ptr);
    return [ptr, bytes.length];
  }

  // Copies a text into out (at most cap bytes), giving its whole length.
  copyOut(text, out, cap) {
    const bytes = encoder.encode(text);
    if (bytes.length <= cap) this.bytes().set(bytes, out);
    return bytes.length;
  }

  imports() {
    const page = this.page;
    return {
      bp_log: (level, ptr, len) => page.log(level, this.str(ptr, len)),
      bp_draw: (ptr, len) => {
        const list = this.reader.read(this.exports.memory.buffer, ptr, len);
        if (!list) return;
        page.renderer.draw(list);
        this.frames += 1;
        if (page.onFrame) page.onFrame(list);
      },

      bp_store_count: () => page.store.keys().length,
      bp_store_key: (index, out, cap) => {
        const keys = page.store.keys();
        return index >= 0 && index < keys.length ? this.copyOut(keys[index], out, cap) : -1;
      },
      bp_store_get: (kp, kl, out, cap) => {
        const v = page.store.get(this.str(kp, kl));
        return v === null ? -1 : this.copyOut(v, out, cap);
      },
      bp_store_set: (kp, kl, vp, vl) => (page.store.set(this.str(kp, kl), this.str(vp, vl)) ? 1 : 0),
      bp_store_delete: (kp, kl) => (page.store.remove(this.str(kp, kl)) ? 1 : 0),

      bp_event_log: (ptr, len) => {
        page.events.append(this.str(ptr, len));
      },

      bp_fetch: (id, ptr, len, maxBytes, timeoutMs) => this.fetchBody(id, this.str(ptr, len), maxBytes, timeoutMs),
      bp_fetch_picture: (id, ptr, len, maxBytes, maxW, maxH, timeoutMs) =>
        this.fetchPicture(id, this.str(ptr, len), { maxBytes, maxWidth: maxW, maxHeight: maxH, timeoutMs }),
      bp_picture_named: (id, ptr, len) => {
        const bitmap = this.pictures.get(id);
        this.pictures.delete(id);
        if (bitmap) page.sprites.putRuntime(this.str(ptr, len), bitmap);
      },
      bp_online: () => (navigator.onLine ? 1 : 0),

      bp_audio_play: (ptr, len, volume, loop) => page.audio.play(this.str(ptr, len), volume, loop !== 0),
      bp_audio_stop: (voice) => page.audio.stop(voice),
      bp_audio_playing: (voice) => (page.audio.playing(voice) ? 1 : 0),
      bp_audio_voice_volume: (voice, volume) => page.audio.setVoiceVolume(voice, volume),
      bp_audio_listener_volume: (volume) => page.audio.setVolume(volume),

      bp_open_url: (ptr, len) => openAddress(this.str(ptr, len)),
      bp_quit: () => page.onQuit(),

      bp_dump_line: (ptr, len) => {
        const line = this.str(ptr, len);
        if (this.capture) this.capture.push(line);
        else page.onDump(line);
      },
      bp_script_done: (status) => page.onDone(status),
      bp_announce: (ptr, len) => page.announce && page.announce(this.str(ptr, len)),
    };
  }

  // Asks the running game a question (a test's view of it: "dump", "slot S",
  // "held", "cell R C", "tap NAME"); the answer's JSON, or undefined.
  probe(query) {
    if (!this.exports || !this.exports.bp_probe) return undefined;
    const [ptr, len] = this.put(query);
    this.capture = [];
    try {
      this.exports.bp_probe(ptr, len);
      return this.capture.length ? JSON.parse(this.capture[0]) : undefined;
    } finally {
      this.capture = null;
    }
  }

  // Answers come back in a later task, never inside the module's own call.
  async fetchBody(id, url, maxBytes, timeoutMs) {
    let status = -1;
    let body = null;
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), Math.max(0, timeoutMs) || 10000);
    try {
      const answer = await fetch(url, { signal: abort.signal, cache: 'no-store' });
      status = answer.status;
      const declared = Number(answer.headers.get('content-length'));
      if (declared > maxBytes) {
        status = -3;
      } else {
        const bytes = new Uint8Array(await answer.arrayBuffer());
        if (bytes.length > maxBytes) status = -3;
        else body = bytes;
      }
    } catch (e) {
      status = e.name === 'AbortError' ? -2 : -1;
    } finally {
      clearTimeout(timer);
    }
    const [ptr, len] = body ? this.put(body) : [0, 0];
    this.exports.bp_fetch_done(id, status, ptr, len);
  }

  async fetchPicture(id, url, limits) {
    const got = await fetchPicture(url, limits);
    if (!got.ok) {
      this.exports.bp_picture_done(id, got.status, 0, 0, 0);
      return;
    }
    const [ptr] = this.put(new Uint8Array(got.rgba.buffer, got.rgba.byteOffset, got.rgba.byteLength));
    if (!ptr) {
      got.bitmap.close();
      this.exports.bp_picture_done(id, -3, 0, 0, 0);
      return;
    }
    this.pictures.set(id, got.bitmap);
    this.exports.bp_picture_done(id, got.status, got.width, got.height, ptr);
  }
}
