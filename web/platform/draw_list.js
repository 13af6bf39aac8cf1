// Reads the module's packed draw list (one buffer a frame) into reused
// command objects for the renderer. Layout: little-endian 4-byte fields; a
// 32-byte header, then records of a fixed head and a per-kind tail.

import { Kind } from './renderer.js';

const HEADER = 32;
export const RECORD_HEAD = 108;
const decoder = new TextDecoder();

function blankCommand() {
  return {
    kind: 0, cx: 0, cy: 0, w: 0, h: 0, rotation: 0, color: [1, 1, 1, 1], flipX: false, bold: false, grey: false,
    greyAmount: 0, fontPixels: 0, align: 0, outline: [0, 0, 0, 0], outlinePixels: 0, shadow: [0, 0, 0, 0],
    shadowPixels: 0, cornerRadius: 0, sprite: '', text: '', vertices: null, colors: null, indices: null,
    ax: 1, bx: 0, ay: 1, by: 0, meshAlpha: 1,
    // The record's place in the list and whether its bytes differ from the last frame's there.
    index: 0, changed: true, raw: null, rawSize: 0,
  };
}

// Keeps the record's bytes in c.raw; true when they differ from those kept.
function differs(c, bytes, at, size) {
  const raw = c.raw;
  if (raw !== null && c.rawSize === size) {
    let k = 0;
    while (k < size && raw[k] === bytes[at + k]) ++k;
    if (k === size) return false;
  }
  if (raw === null || raw.length < size) c.raw = new Uint8Array(size + 64);
  c.raw.set(bytes.subarray(at, at + size));
  c.rawSize = size;
  return true;
}

export class DrawListReader {
  constructor() {
    this.list = { width: 0, height: 0, clear: [0, 0, 0, 1], commands: [] };
    this.pool = [];
    this.strings = new Map();  // the same bytes give the same string, frame after frame
  }

  text(bytes, at, len) {
    if (len === 0) return '';
    // Short strings are looked up by their bytes to spare decoding each frame.
    if (len <= 48) {
      let key = '';
      for (let i = 0; i < len; ++i) key += String.fromCharCode(bytes[at + i]);
      let s = this.strings.get(key);
      if (s === undefined) {
        if (this.strings.size > 4096) this.strings.clear();
        s = decoder.decode(bytes.subarray(at, at + len));
        this.strings.set(key, s);
      }
      return s;
    }
    return decoder.decode(bytes.subarray(at, at + len));
  }

  // Reads `len` bytes at `ptr` of the module's memory; null when malformed.
  read(buffer, ptr, len) {
    if (len < HEADER) return null;
    const view = new DataView(buffer, ptr, len);
    const bytes = new Uint8Array(buffer, ptr, len);
    const f = (o) => view.getFloat32(o, true);
    const u = (o) => view.getUint32(o, true);
    const list = this.list;
    if (u(0) !== 1) return null;
    list.width = u(4);
    list.height = u(8);
    list.clear[0] = f(12);
    list.clear[1] = f(16);
    list.clear[2] = f(20);
    list.clear[3] = f(24);
    const count = u(28);
    list.commands.length = 0;
    let at = HEADER;
    for (let i = 0; i < count && at + RECORD_HEAD <= len; ++i) {
      const size = u(at + 4);
      if (size < RECORD_HEAD || at + size > len) break;  // a broken record ends the list
      const c = this.pool[i] || (this.pool[i] = blankCommand());
      c.index = i;
      c.changed = differs(c, bytes, at, size);
      c.kind = u(at);
      c.cx = f(at + 8);
      c.cy = f(at + 12);
      c.w = f(at + 16);
      c.h = f(at + 20);
      c.rotation = f(at + 24);
      c.color[0] = f(at + 28);
      c.color[1] = f(at + 32);
      c.color[2] = f(at + 36);
      c.color[3] = f(at + 40);
      const flags = u(at + 44);
      c.flipX = (flags & 1) !== 0;
      c.bold = (flags & 2) !== 0;
      c.grey = (flags & 4) !== 0;
      c.greyAmount = f(at + 48);
      c.fontPixels = f(at + 52);
      c.align = view.getInt32(at + 56, true);
      for (let k = 0; k < 4; ++k) c.outline[k] = f(at + 60 + 4 * k);
      c.outlinePixels = f(at + 76);
      for (let k = 0; k < 4; ++k) c.shadow[k] = f(at + 80 + 4 * k);
      c.shadowPixels = f(at + 96);
      c.cornerRadius = f(at + 100);
      c.meshAlpha = f(at + 104);
      const tail = at + RECORD_HEAD;
      if (c.kind === Kind.Mesh) {
        if (!this.mesh(c, view, tail, at + size)) {
          at += size;
          continue;
        }
      } else if (c.kind === Kind.Sprite || c.kind === Kind.Rect || c.kind === Kind.Text) {
        const n = tail + 4 <= at + size ? u(tail) : 0;
        const s = tail + 4 + n <= at + size ? this.text(bytes, tail + 4, n) : '';
        c.sprite = c.kind === Kind.Text ? '' : s;
        c.text = c.kind === Kind.Text ? s : '';
      } else {
        at += size;
        continue;  // a kind this page does not know
      }
      list.commands.push(c);
      at += size;
    }
    return list;
  }

  mesh(c, view, at, end) {
    if (at + 8 > end) return false;
    const vertices = view.getUint32(at, true);
    const indices = view.getUint32(at + 4, true);
    if (at + 8 + vertices * 24 + indices * 4 > end) return false;
    if (!c.vertices || c.vertices.length < vertices * 2) c.vertices = new Float32Array(vertices * 2);
    if (!c.colors || c.colors.length < vertices * 4) c.colors = new Float32Array(vertices * 4);
    let o = at + 8;
    for (let i = 0; i < vertices; ++i, o += 24) {
      c.vertices[2 * i] = view.getFloat32(o, true);
      c.vertices[2 * i + 1] = view.getFloat32(o + 4, true);
      for (let k = 0; k < 4; ++k) c.colors[4 * i + k] = view.getFloat32(o + 8 + 4 * k, true);
    }
    c.vertexCount = vertices;
    c.indices = new Uint32Array(view.buffer.slice(view.byteOffset + o, view.byteOffset + o + indices * 4));
    // Positions are device pixels and alpha holds the mesh's alpha already.
    c.ax = 1;
    c.bx = 0;
    c.ay = 1;
    c.by = 0;
    c.meshAlpha = 1;
    return true;
  }
}
