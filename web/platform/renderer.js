// Draws the game's draw list with Canvas 2D, one canvas pixel per device
// pixel, the way the desktop renderer draws it: sprites (nine slices, tint,
// the grey twin), rounded rectangles, text with outline ring and shadow,
// vertex-coloured meshes. Only what changed since the last frame is drawn
// again: the canvas keeps its pixels, and the rectangles round the commands
// that moved or changed are cleared and drawn afresh, every command that
// touches them in list order, so each pixel comes out as a whole redraw
// would make it. A phone's canvas of three million pixels costs too much
// to fill sixty times a second.

import { Damage, overlaps } from './damage.js';

export const Kind = { Sprite: 0, Text: 1, Mesh: 2, Rect: 3 };
// Room round a command's box for antialiased edges and whole-pixel rounding.
const EDGE = 3;

const MAX_MEASURED = 2000;

function byte(v) {
  return v <= 0 ? 0 : v >= 1 ? 255 : Math.floor(v * 255 + 0.5);
}

function rgba(r, g, b, a) {
  return `rgba(${byte(r)},${byte(g)},${byte(b)},${byte(a) / 255})`;
}

export class Renderer {
  constructor(canvas, sprites, fonts) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d', { alpha: false });
    this.sprites = sprites;
    this.fonts = fonts;
    this.measured = new Map();
    // false draws the whole canvas every frame (?full-redraw, to compare).
    this.partial = true;
    this.whole = true;        // the next frame draws everything
    this.boxes = [];          // last frame's box of each record, by its index
    this.clearStyle = '';
    this.spritesVersion = -1;
    this.last = null;
    this.stats = { whole: 0, part: 0, partPixels: 0, unchanged: 0, why: {} };
    // A font that arrives changes every text's letters and width.
    if (typeof document !== 'undefined' && document.fonts) {
      document.fonts.addEventListener('loadingdone', () => {
        this.measured.clear();
        this.whole = true;
      });
    }
  }

  // list: {clear: [r, g, b, a], width, height, commands: [...]}; each
  // command's `index` and `changed` tell it from the last frame's.
  draw(list) {
    const ctx = this.ctx;
    let whole = this.whole ? 'asked' : this.partial ? '' : 'always';
    if (this.canvas.width !== list.width || this.canvas.height !== list.height) {
      if (list.width > 0 && list.height > 0) {
        this.canvas.width = list.width;
        this.canvas.height = list.height;
        whole = 'size';
      }
    }
    const [r, g, b] = list.clear;
    const clear = rgba(r, g, b, 1);
    if (clear !== this.clearStyle) whole = 'clear colour';
    // A picture that arrived (or went) changes the commands that name it.
    if (this.sprites.version !== this.spritesVersion) whole = 'pictures';
    this.clearStyle = clear;
    this.spritesVersion = this.sprites.version;
    this.whole = false;
    this.last = list;
    const width = this.canvas.width;
    const height = this.canvas.height;

    this.stretchBackdrop(list.commands[0], width, height);

    // 1. Each command's box, and the boxes of what changed: old and new place.
    const damage = new Damage(width, height);
    const boxes = [];
    for (const c of list.commands) {
      const box = this.box(c);
      const before = this.boxes[c.index];
      boxes[c.index] = box;
      if (c.changed || before === undefined) {
        damage.add(box);
        damage.add(before);
      }
    }
    this.boxes.forEach((before, i) => {
      if (boxes[i] === undefined) damage.add(before);
    });
    this.boxes = boxes;
    const rects = whole ? null : damage.rects();
    if (rects === null) this.stats.why[whole || 'changes'] = (this.stats.why[whole || 'changes'] || 0) + 1;

    // 2. The whole canvas, or each rectangle cleared and drawn again.
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    if (rects === null) {
      this.stats.whole += 1;
      ctx.fillStyle = clear;
      ctx.fillRect(0, 0, width, height);
      for (const c of list.commands) this.command(c);
      return;
    }
    if (rects.length === 0) {
      this.stats.unchanged += 1;
      return;
    }
    this.stats.part += 1;
    for (const rect of rects) {
      const [x0, y0, x1, y1] = rect;
      this.stats.partPixels += (x1 - x0) * (y1 - y0);
      ctx.save();
      ctx.beginPath();
      ctx.rect(x0, y0, x1 - x0, y1 - y0);
      ctx.clip();
      ctx.globalAlpha = 1;
      ctx.fillStyle = clear;
      ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
      for (const c of list.commands) {
        const box = boxes[c.index];
        if (box && overlaps(box, rect)) this.command(c);
      }
      ctx.restore();
    }
  }

  // The backdrop (a first mesh from the canvas's top to its bottom) is
  // stretched out to the sides: a wide window, a phone held sideways, shows
  // it there and not bars of the clear colour. Its colours run top to bottom.
  stretchBackdrop(c, width, height) {
    if (!c || c.kind !== Kind.Mesh || !c.vertices) return;
    const box = this.meshBox(c);
    if (!box || box[1] + EDGE > 0 || box[3] - EDGE < height) return;
    const x0 = box[0] + EDGE;
    const x1 = box[2] - EDGE;
    if (!(x1 > x0) || (x0 <= 0 && x1 >= width)) return;
    const k = width / (x1 - x0);
    c.ax *= k;
    c.bx = (c.bx - x0) * k;
  }

  // The last frame's list drawn again over the whole canvas (for a test:
  // what drawing only the changes must equal).
  redrawWhole() {
    if (!this.last) return;
    this.whole = true;
    this.draw(this.last);
  }

  command(c) {
    switch (c.kind) {
      case Kind.Sprite: this.sprite(c); break;
      case Kind.Rect: this.roundRect(c.cx, c.cy, c.w, c.h, c.cornerRadius, c.color); break;
      case Kind.Text: this.text(c); break;
      case Kind.Mesh: this.mesh(c); break;
      default: break;
    }
  }

  // Where a command may put ink, [x0, y0, x1, y1] in canvas pixels, or null.
  box(c) {
    switch (c.kind) {
      case Kind.Sprite:
      case Kind.Rect: {
        const hw = Math.abs(c.w) / 2;
        const hh = Math.abs(c.h) / 2;
        let ex = hw;
        let ey = hh;
        if (c.rotation) {
          const a = (c.rotation * Math.PI) / 180;
          const cos = Math.abs(Math.cos(a));
          const sin = Math.abs(Math.sin(a));
          ex = hw * cos + hh * sin;
          ey = hw * sin + hh * cos;
        }
        return [c.cx - ex - EDGE, c.cy - ey - EDGE, c.cx + ex + EDGE, c.cy + ey + EDGE];
      }
      case Kind.Text: return this.textBox(c);
      case Kind.Mesh: return this.meshBox(c);
      default: return null;
    }
  }

  textBox(c) {
    if (!c.text) return null;
    const { m, scale, x, dw, baseline } = this.layout(c);
    // The font's box and the letters' own ink, whichever reaches further.
    const x0 = Math.min(x, x - m.inkLeft * scale);
    const x1 = Math.max(x + dw, x + m.inkRight * scale);
    const y0 = baseline - Math.max(m.ascent, m.inkAscent) * scale;
    const y1 = baseline + Math.max(m.descent, m.inkDescent) * scale;
    const ring = c.outline[3] > 0 && c.outlinePixels > 0 ? Math.max(1, c.outlinePixels * scale) : 0;
    const drop = c.shadow[3] > 0 && c.shadowPixels > 0 ? c.shadowPixels * scale : 0;
    return [x0 - ring - EDGE, y0 - ring - EDGE + Math.min(0, drop), x1 + ring + EDGE, y1 + ring + EDGE + Math.max(0, drop)];
  }

  meshBox(c) {
    const v = c.vertices;
    const n = Math.min(c.vertexCount ?? v.length / 2, v.length / 2);
    if (!v || n <= 0) return null;
    let x0 = Infinity;
    let y0 = Infinity;
    let x1 = -Infinity;
    let y1 = -Infinity;
    for (let i = 0; i < n; ++i) {
      const x = c.ax * v[2 * i] + c.bx;
      const y = c.ay * v[2 * i + 1] + c.by;
      if (x < x0) x0 = x;
      if (x > x1) x1 = x;
      if (y < y0) y0 = y;
      if (y > y1) y1 = y;
    }
    return [x0 - EDGE, y0 - EDGE, x1 + EDGE, y1 + EDGE];
  }

  roundRect(cx, cy, w, h, radius, color) {
    if (!(w > 0 && h > 0) || color[3] <= 0) return;
    const ctx = this.ctx;
    ctx.globalAlpha = 1;
    ctx.fillStyle = rgba(...color);
    const r = Math.max(0, Math.min(radius || 0, w / 2, h / 2));
    if (r < 0.5) {
      ctx.fillRect(cx - w / 2, cy - h / 2, w, h);
      return;
    }
    ctx.beginPath();
    ctx.roundRect(cx - w / 2, cy - h / 2, w, h, r);
    ctx.fill();
  }

  sprite(c) {
    const pic = c.sprite ? this.sprites.get(c.sprite) : null;
    if (!pic) {
      if (c.sprite && this.sprites.loading(c.sprite)) return;
      // No picture: a plain rounded tile keeps the scene readable.
      this.roundRect(c.cx, c.cy, c.w, c.h, Math.min(c.w, c.h) * 0.18, c.color);
      return;
    }
    const g = c.grey ? Math.min(1, Math.max(0, c.greyAmount)) : 0;
    const alpha = byte(c.color[3]) / 255;
    if (g < 1) this.picture(c, pic, pic.image, alpha);
    if (g > 0) {
      const grey = this.sprites.grey(pic);
      if (grey) this.picture(c, pic, grey, byte(c.color[3] * g) / 255);
    }
  }

  picture(c, pic, image, alpha) {
    if (alpha <= 0) return;
    const ctx = this.ctx;
    const [r, g, b] = c.color.map(byte);
    let src = image;
    let sx = pic.x;
    let sy = pic.y;
    if (r !== 255 || g !== 255 || b !== 255) {
      src = this.sprites.tinted(image, pic, r, g, b);
      sx = 0;
      sy = 0;
    }
    ctx.globalAlpha = alpha;
    const sliced = pic.left + pic.top + pic.right + pic.bottom > 0;
    if (sliced && c.rotation === 0) {
      this.nineSlice(c, pic, src, sx, sy);
      return;
    }
    const w = Math.abs(c.w);
    const h = Math.abs(c.h);
    const flipX = c.flipX || c.w < 0;
    const flipY = c.h < 0;
    if (c.rotation === 0 && !flipX && !flipY) {
      if (pic.w === Math.round(w) && pic.h === Math.round(h)) {
        // Already the right size: a plain copy at whole pixels.
        ctx.drawImage(src, sx, sy, pic.w, pic.h, Math.round(c.cx - w / 2), Math.round(c.cy - h / 2), pic.w, pic.h);
      } else {
        ctx.drawImage(src, sx, sy, pic.w, pic.h, c.cx - w / 2, c.cy - h / 2, w, h);
      }
      return;
    }
    ctx.save();
    ctx.translate(c.cx, c.cy);
    // Engine angles turn counter-clockwise; the canvas turns clockwise (y down).
    if (c.rotation) ctx.rotate((-c.rotation * Math.PI) / 180);
    ctx.scale(flipX ? -1 : 1, flipY ? -1 : 1);
    ctx.drawImage(src, sx, sy, pic.w, pic.h, -w / 2, -h / 2, w, h);
    ctx.restore();
  }

  // Corners keep their size (shrunk only when the picture is drawn smaller
  // than its corners), edges and centre stretch; slice edges on whole pixels.
  nineSlice(c, pic, src, sx, sy) {
    const { left: l, top: t, right: r, bottom: b } = pic;
    const k = Math.min(1, c.w / Math.max(1, l + r), c.h / Math.max(1, t + b));
    const xs = [0, l, pic.w - r, pic.w];
    const ys = [0, t, pic.h - b, pic.h];
    const x0 = c.cx - c.w / 2;
    const y0 = c.cy - c.h / 2;
    const ix = [x0, x0 + l * k, x0 + c.w - r * k, x0 + c.w].map(Math.round);
    const iy = [y0, y0 + t * k, y0 + c.h - b * k, y0 + c.h].map(Math.round);
    for (let j = 0; j < 3; ++j) {
      for (let i = 0; i < 3; ++i) {
        const sw = xs[i + 1] - xs[i];
        const sh = ys[j + 1] - ys[j];
        const dw = ix[i + 1] - ix[i];
        const dh = iy[j + 1] - iy[j];
        if (sw > 0 && sh > 0 && dw > 0 && dh > 0) {
          this.ctx.drawImage(src, sx + xs[i], sy + ys[j], sw, sh, ix[i], iy[j], dw, dh);
        }
      }
    }
  }

  // Width of a text and its font box (ascent, descent) at a font.
  measure(font, text) {
    const key = font + '|' + text;
    let m = this.measured.get(key);
    if (m) return m;
    if (this.measured.size >= MAX_MEASURED) this.measured.clear();
    this.ctx.font = font;
    const t = this.ctx.measureText(text);
    m = {
      w: t.width, ascent: t.fontBoundingBoxAscent, descent: t.fontBoundingBoxDescent,
      inkLeft: t.actualBoundingBoxLeft, inkRight: t.actualBoundingBoxRight,
      inkAscent: t.actualBoundingBoxAscent, inkDescent: t.actualBoundingBoxDescent,
    };
    this.measured.set(key, m);
    return m;
  }

  // Where a text goes: its font, measure, shrink, left edge and baseline.
  layout(c) {
    const px = Math.min(512, Math.max(4, Math.round(c.fontPixels)));
    const font = this.fonts.css(px, c.bold);
    const m = this.measure(font, c.text);
    // A label never spills out of its box: shrink it to fit the width.
    const scale = c.w > 0 && m.w > c.w ? c.w / m.w : 1;
    const dw = m.w * scale;
    const dh = (m.ascent + m.descent) * scale;
    let x = c.cx - dw / 2;
    if (c.align < 0) x = c.cx;
    if (c.align > 0) x = c.cx - dw;
    const baseline = c.cy - dh / 2 + m.ascent * scale;
    return { font, m, scale, x, dw, baseline };
  }

  text(c) {
    if (!c.text) return;
    const { font, scale, x, baseline } = this.layout(c);
    const ctx = this.ctx;
    ctx.font = font;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'alphabetic';
    ctx.globalAlpha = 1;
    const put = (colour, dx, dy) => {
      if (colour[3] <= 0) return;
      ctx.fillStyle = rgba(...colour);
      if (scale === 1) {
        ctx.fillText(c.text, x + dx, baseline + dy);
        return;
      }
      ctx.save();
      ctx.translate(x + dx, baseline + dy);
      ctx.scale(scale, scale);
      ctx.fillText(c.text, 0, 0);
      ctx.restore();
    };
    if (c.shadow[3] > 0 && c.shadowPixels > 0) put(c.shadow, 0, c.shadowPixels * scale);
    if (c.outline[3] > 0 && c.outlinePixels > 0) {
      // Eight copies around the letters make the ring.
      const r = Math.max(1, c.outlinePixels * scale);
      const d = r * 0.7071;
      for (const [dx, dy] of [[r, 0], [-r, 0], [0, r], [0, -r], [d, d], [-d, d], [d, -d], [-d, -d]]) put(c.outline, dx, dy);
    }
    put(c.color, 0, 0);
  }

  // c.vertices: [x, y, ...] in world units; c.colors: [r, g, b, a, ...];
  // c.indices: three a triangle. Canvas 2D has no per-vertex colour, but the
  // game's meshes are bands whose triangles have two equal corners: a linear
  // gradient from that edge to the third corner is exact there; other
  // triangles get their mean colour.
  mesh(c) {
    const v = c.vertices;
    const col = c.colors;
    const idx = c.indices;
    const n = c.vertexCount ?? v.length / 2;
    const ctx = this.ctx;
    ctx.globalAlpha = 1;
    for (let t = 0; t + 2 < idx.length; t += 3) {
      const tri = [idx[t], idx[t + 1], idx[t + 2]];
      if (tri.some((i) => i < 0 || i >= n)) return;  // a broken mesh draws no more
      const p = tri.map((i) => [c.ax * v[2 * i] + c.bx, c.ay * v[2 * i + 1] + c.by]);
      const k = tri.map((i) => (4 * i + 3 < col.length ? [col[4 * i], col[4 * i + 1], col[4 * i + 2], col[4 * i + 3] * c.meshAlpha] : [1, 1, 1, c.meshAlpha]));
      ctx.fillStyle = this.triangleFill(p, k);
      ctx.beginPath();
      ctx.moveTo(p[0][0], p[0][1]);
      ctx.lineTo(p[1][0], p[1][1]);
      ctx.lineTo(p[2][0], p[2][1]);
      ctx.closePath();
      ctx.fill();
      if (k[0][3] >= 0.999 && k[1][3] >= 0.999 && k[2][3] >= 0.999) {
        // An opaque triangle's edge is drawn over once more, so the
        // antialiased edges of neighbours leave no seam between them.
        ctx.strokeStyle = ctx.fillStyle;
        ctx.lineWidth = 1;
        ctx.lineJoin = 'bevel';
        ctx.stroke();
      }
    }
  }

  triangleFill(p, k) {
    const same = (a, b) => a.every((x, i) => Math.abs(x - b[i]) < 1 / 512);
    if (same(k[0], k[1]) && same(k[1], k[2])) return rgba(...k[0]);
    for (const [a, b, o] of [[0, 1, 2], [1, 2, 0], [0, 2, 1]]) {
      if (!same(k[a], k[b])) continue;
      // The foot of the third corner on the equal edge's line.
      const ex = p[b][0] - p[a][0];
      const ey = p[b][1] - p[a][1];
      const len2 = ex * ex + ey * ey || 1;
      const s = ((p[o][0] - p[a][0]) * ex + (p[o][1] - p[a][1]) * ey) / len2;
      const fx = p[a][0] + s * ex;
      const fy = p[a][1] + s * ey;
      const grad = this.ctx.createLinearGradient(fx, fy, p[o][0], p[o][1]);
      grad.addColorStop(0, rgba(...k[a]));
      grad.addColorStop(1, rgba(...k[o]));
      return grad;
    }
    const mean = [0, 1, 2, 3].map((i) => (k[0][i] + k[1][i] + k[2][i]) / 3);
    return rgba(...mean);
  }
}
