// Which parts of the canvas a frame draws again: the boxes of the commands
// that differ from the last frame's, where they were and where they are.
// Rectangles are [x0, y0, x1, y1] in canvas pixels.

// More rectangles than this cost more in clipping than they save.
export const MAX_RECTS = 6;
// Above this share of the canvas a whole redraw is as cheap.
export const FULL_SHARE = 0.6;

export function area(r) {
  return Math.max(0, r[2] - r[0]) * Math.max(0, r[3] - r[1]);
}

export function union(a, b) {
  return [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.max(a[2], b[2]), Math.max(a[3], b[3])];
}

export function overlaps(a, b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// Out to whole pixels and into the canvas; null when nothing is left.
export function pixelRect(r, width, height) {
  const x0 = Math.max(0, Math.floor(r[0]));
  const y0 = Math.max(0, Math.floor(r[1]));
  const x1 = Math.min(width, Math.ceil(r[2]));
  const y1 = Math.min(height, Math.ceil(r[3]));
  return x1 > x0 && y1 > y0 ? [x0, y0, x1, y1] : null;
}

// Joins overlapping rectangles and those whose union wastes little, then
// the cheapest pairs until at most MAX_RECTS are left.
export function mergeRects(rects) {
  const out = rects.slice();
  for (;;) {
    let best = -1;
    let bestJ = -1;
    let bestWaste = Infinity;
    for (let i = 0; i < out.length; ++i) {
      for (let j = i + 1; j < out.length; ++j) {
        const waste = area(union(out[i], out[j])) - area(out[i]) - area(out[j]);
        const join = overlaps(out[i], out[j]) ? -Infinity : waste;
        if (join < bestWaste) {
          bestWaste = join;
          best = i;
          bestJ = j;
        }
      }
    }
    if (best < 0) return out;
    const cheap = bestWaste <= 0.25 * (area(out[best]) + area(out[bestJ]));
    if (!cheap && out.length <= MAX_RECTS) return out;
    out[best] = union(out[best], out[bestJ]);
    out.splice(bestJ, 1);
  }
}

// Collects the frame's changed boxes; `rects()` gives the pixel rectangles
// to draw again, or null when the whole canvas is cheaper.
export class Damage {
  constructor(width, height) {
    this.width = width;
    this.height = height;
    this.boxes = [];
  }

  add(box) {
    const r = box && pixelRect(box, this.width, this.height);
    if (r) this.boxes.push(r);
  }

  rects() {
    if (this.boxes.length === 0) return [];
    // Many small changes at once (a clear, a shower of particles): one box round them.
    let rects = this.boxes.length > 64 ? [this.boxes.reduce(union)] : mergeRects(this.boxes);
    const covered = rects.reduce((s, r) => s + area(r), 0);
    if (covered > FULL_SHARE * this.width * this.height) rects = null;
    return rects;
  }
}
