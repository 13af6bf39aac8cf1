// The game's fonts, shipped beside the art: League Spartan Bold for bold
// text (titles, scores, buttons), DejaVu Sans for plain text and for the
// letters League Spartan lacks. A font file that cannot be loaded is told
// once; the browser's sans-serif stands in.

const FACES = [
  { family: 'BP Display', file: 'fonts/LeagueSpartan-Bold.otf' },
  { family: 'BP Sans', file: 'fonts/DejaVuSans.ttf' },
  { family: 'BP Sans Bold', file: 'fonts/DejaVuSans-Bold.ttf' },
];

export class Fonts {
  constructor(baseUrl, log) {
    this.base = baseUrl.replace(/\/?$/, '/');
    this.log = log;
    this.loaded = new Set();
    this.cssCache = new Map();
  }

  async load() {
    await Promise.all(
      FACES.map(async ({ family, file }) => {
        try {
          const face = new FontFace(family, `url(${this.base}${file})`);
          document.fonts.add(await face.load());
          this.loaded.add(family);
        } catch (e) {
          this.log(`the font file ${file} cannot be loaded; text falls back to sans-serif`);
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
