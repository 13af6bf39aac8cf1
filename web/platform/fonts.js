// The game's fonts: League Spartan Bold for bold text (titles, scores,
// buttons), DejaVu Sans for plain text and for the letters League Spartan
// lacks. Each face comes as a small subset of the glyphs the game's own
// texts use (the loading scene's face before the first frame, the others
// right after it), and as the whole face under the
// same family for the other letters, which the browser fetches only when a
// text (a remote one) needs one of them. A face that cannot be loaded is
// told once; the browser's sans-serif stands in.

export class Fonts {
  // faces: [{family, subset, full, subsetRange, fullRange}] with files under
  // baseUrl; url(rel) gives a file's address, fetch counts its bytes.
  constructor(baseUrl, faces, log, { url = (rel) => rel, fetch: get = (u) => fetch(u) } = {}) {
    this.base = baseUrl.replace(/\/?$/, '/');
    this.faces = faces;
    this.log = log;
    this.url = url;
    this.fetch = get;
    this.loaded = new Set();
    this.cssCache = new Map();
  }

  // The faces the first frame needs (`first`), or with rest, the others.
  async load({ rest = false } = {}) {
    if (this.faces.length === 0 && !rest) this.log('the page lists no fonts; text falls back to sans-serif');
    await Promise.all(
      this.faces.filter((f) => !f.first === rest).map(async (f) => {
        const family = String(f.family);
        try {
          const answer = await this.fetch(this.url(this.base + f.subset));
          if (!answer.ok) throw new Error(`status ${answer.status}`);
          const face = new FontFace(family, await answer.arrayBuffer(), { unicodeRange: f.subsetRange || 'U+0-10FFFF' });
          document.fonts.add(await face.load());
          this.loaded.add(family);
        } catch (e) {
          this.log(`the font file ${f.subset} cannot be loaded (${e.message}); text falls back to sans-serif`);
          return;
        }
        if (f.full && f.fullRange) {
          document.fonts.add(new FontFace(family, `url(${this.url(this.base + f.full)})`, { unicodeRange: f.fullRange }));
        }
      }),
    );
  }

  // The canvas font for a pixel size.
  css(px, bold) {
    const key = bold ? -px : px;
    let font = this.cssCache.get(key);
    if (font) return font;
    if (bold) {
      font = this.loaded.has('BP Display') || this.loaded.has('BP Sans Bold')
        ? `${px}px "BP Display", "BP Sans Bold", sans-serif`
        : `bold ${px}px sans-serif`;
    } else {
      font = `${px}px "BP Sans", sans-serif`;
    }
    this.cssCache.set(key, font);
    return font;
  }
}
