// The generated art for the page: the manifest's pictures as ImageBitmaps,
// sheets cut by their index files, a grey twin and tinted copies made on
// first use. A picture that cannot be had is told once and drawn as a tile.

const MAX_TINTS = 384;

function canvas2d(w, h) {
  const c = new OffscreenCanvas(Math.max(1, w), Math.max(1, h));
  return [c, c.getContext('2d', { willReadFrequently: false })];
}

export class Sprites {
  // url(rel) gives a site file's address (its hashed name); fetch may count bytes.
  constructor(baseUrl, log, { url = (rel) => rel, fetch: get = (u) => fetch(u) } = {}) {
    this.base = baseUrl.replace(/\/?$/, '/');
    this.url = url;
    this.fetch = get;
    this.log = log;
    this.entries = new Map();  // name -> {file, x, y, w, h, left, top, right, bottom}
    this.files = new Map();    // file -> Promise | {bitmap, grey} | null
    this.runtime = new Map();  // name -> ImageBitmap of a downloaded picture
    this.tints = new Map();
    this.told = new Set();     // sprite names the art lacks, told once
    this.toldWhy = new Set();  // causes of pictures that could not be loaded, told once
    this.sounds = new Map();   // clip name -> file
    this.version = 0;          // counts the pictures that came or went
  }

  // Reads the manifest once, however often it is asked for.
  loadManifest() {
    if (!this.manifestRead) this.manifestRead = this.readManifest();
    return this.manifestRead;
  }

  async readManifest() {
    let doc;
    try {
      const answer = await this.fetch(this.url(this.base + 'manifest.json'));
      if (!answer.ok) throw new Error(`status ${answer.status}`);
      doc = await answer.json();
    } catch (e) {
      this.log(`art manifest ${this.base}manifest.json cannot be read (${e.message}); pictures are drawn as plain tiles`);
      return;
    }
    const list = Array.isArray(doc) ? doc : doc.assets || [];
    const sheets = [];
    for (const item of list) {
      const entry = {
        file: String(item.file || ''),
        kind: String(item.kind || ''),
        x: Number.isFinite(item.x) ? item.x : -1,
        y: Number.isFinite(item.y) ? item.y : -1,
        w: item.w | 0 || item.width | 0,
        h: item.h | 0 || item.height | 0,
        left: item.slice ? item.slice.left | 0 : 0,
        top: item.slice ? item.slice.top | 0 : 0,
        right: item.slice ? item.slice.right | 0 : 0,
        bottom: item.slice ? item.slice.bottom | 0 : 0,
      };
      if (item.name) this.entries.set(String(item.name), entry);
      if (entry.kind === 'sound' || /\.wav$/i.test(entry.file)) this.sounds.set(String(item.name), entry.file);
      if (entry.kind === 'sheet' && item.index) sheets.push([String(item.name), entry, String(item.index)]);
    }
    // The sheets' indexes come after: the loading scene draws no sheet.
    this.sheetsCut = Promise.all(sheets.map(([name, entry, index]) => this.cutSheet(name, entry, index))).then(() => {
      this.sheetsPending = false;
    });
    this.sheetsPending = sheets.length > 0;
  }

  async cutSheet(name, entry, index) {
    try {
      const answer = await this.fetch(this.base + index);
      if (!answer.ok) throw new Error(`status ${answer.status}`);
      const cut = await answer.json();
      for (const s of cut.sprites || []) {
        this.entries.set(`${name}_${s.index | 0}`, { ...entry, kind: 'sprite', x: s.x | 0, y: s.y | 0, w: s.w | 0, h: s.h | 0 });
      }
    } catch (e) {
      this.log(`sprite index ${index} is missing or malformed`);
    }
  }

  // Starts loading every picture file, so the first frames find them ready.
  async preload() {
    await this.sheetsCut;
    const files = new Set();
    for (const e of this.entries.values()) if (/\.png$/i.test(e.file) && e.kind !== 'contact_sheet') files.add(e.file);
    return Promise.all([...files].map((f) => this.loadFile(f)));
  }

  // The pictures of these sprites, loaded (or given up on).
  preloadNames(names) {
    return Promise.all(names.map((n) => (this.entries.has(n) ? this.loadFile(this.entries.get(n).file) : null)));
  }

  loadFile(file) {
    if (this.files.has(file)) return this.files.get(file);
    const pending = this.fetch(this.base + file)
      .then((answer) => {
        if (!answer.ok) throw new Error(`status ${answer.status}`);
        return answer.blob();
      })
      .then((blob) => createImageBitmap(blob, { premultiplyAlpha: 'premultiply' }))
      .then((bitmap) => {
        const loaded = { bitmap, grey: null };
        this.files.set(file, loaded);
        this.version += 1;
        return loaded;
      })
      .catch((e) => {
        // One line a cause (the network gone, a broken build), not one a picture.
        if (!this.toldWhy.has(e.message)) {
          this.toldWhy.add(e.message);
          this.log(`picture ${file} cannot be loaded (${e.message}); it and the others that fail so are drawn as plain tiles`);
        }
        this.files.set(file, null);
        this.version += 1;
        return null;
      });
    this.files.set(file, pending);
    return pending;
  }

  // Whether the sprite's picture is still on its way (drawn as nothing until then).
  loading(name) {
    if (this.runtime.has(name) || name.startsWith('remote:')) return false;
    const e = this.entries.get(name);
    if (!e && this.sheetsPending) return true;
    const f = this.files.get(e ? e.file : name + '.png');
    return f instanceof Promise;
  }

  // The picture to draw for a sprite name, or null (not there, or not yet loaded).
  get(name) {
    const pic = this.runtime.get(name);
    if (pic) return { image: pic, x: 0, y: 0, w: pic.width, h: pic.height, left: 0, top: 0, right: 0, bottom: 0, file: name };
    if (name.startsWith('remote:')) return null;
    const e = this.entries.get(name);
    // A sheet's sprite before its index is cut: on its way, like a picture.
    if (!e && this.sheetsPending) return null;
    const file = e ? e.file : name + '.png';
    const loaded = this.files.get(file);
    if (loaded === undefined) {
      this.loadFile(file);
      return null;
    }
    if (!loaded || loaded instanceof Promise) {
      // A picture that failed is told by its cause; a name the art lacks, by itself.
      if (loaded === null && !e && !this.told.has(name)) {
        this.told.add(name);
        this.log(`no picture for sprite '${name}'; drawn as a plain tile`);
      }
      return null;
    }
    const bm = loaded.bitmap;
    const inSheet = e && e.x >= 0 && e.w > 0;
    return {
      image: bm,
      loaded,
      x: inSheet ? e.x : 0,
      y: inSheet ? e.y : 0,
      w: inSheet ? e.w : bm.width,
      h: inSheet ? e.h : bm.height,
      left: e ? e.left : 0,
      top: e ? e.top : 0,
      right: e ? e.right : 0,
      bottom: e ? e.bottom : 0,
      file,
    };
  }

  // The grey twin of a file: each pixel drained to its own luminance.
  grey(pic) {
    if (!pic.loaded) return null;
    if (pic.loaded.grey) return pic.loaded.grey;
    const bm = pic.loaded.bitmap;
    const [c, ctx] = canvas2d(bm.width, bm.height);
    ctx.drawImage(bm, 0, 0);
    const data = ctx.getImageData(0, 0, bm.width, bm.height);
    const px = data.data;
    for (let i = 0; i < px.length; i += 4) {
      const l = 0.2126 * px[i] + 0.7152 * px[i + 1] + 0.0722 * px[i + 2];
      px[i] = px[i + 1] = px[i + 2] = l > 255 ? 255 : l;
    }
    ctx.putImageData(data, 0, 0);
    pic.loaded.grey = c;
    return c;
  }

  // The picture's rectangle multiplied by a colour (alpha kept), as texture
  // colour modulation does; bounded, since tweens make many colours.
  tinted(image, pic, r, g, b) {
    const key = `${pic.file}|${pic.x},${pic.y},${pic.w},${pic.h}|${image === pic.image ? 'c' : 'g'}|${r},${g},${b}`;
    let t = this.tints.get(key);
    if (t) return t;
    if (this.tints.size >= MAX_TINTS) this.tints.clear();
    const [c, ctx] = canvas2d(pic.w, pic.h);
    ctx.drawImage(image, pic.x, pic.y, pic.w, pic.h, 0, 0, pic.w, pic.h);
    ctx.globalCompositeOperation = 'multiply';
    ctx.fillStyle = `rgb(${r},${g},${b})`;
    ctx.fillRect(0, 0, pic.w, pic.h);
    ctx.globalCompositeOperation = 'destination-in';
    ctx.drawImage(image, pic.x, pic.y, pic.w, pic.h, 0, 0, pic.w, pic.h);
    t = c;
    this.tints.set(key, t);
    return t;
  }

  // A downloaded picture under its runtime sprite name.
  putRuntime(name, bitmap) {
    this.runtime.set(name, bitmap);
    this.version += 1;
    for (const key of this.tints.keys()) if (key.startsWith(name + '|')) this.tints.delete(key);
  }

  removeRuntime(name) {
    for (const key of this.tints.keys()) if (key.startsWith(name + '|')) this.tints.delete(key);
    const old = this.runtime.get(name);
    if (old && old.close) old.close();
    this.runtime.delete(name);
    this.version += 1;
  }

  hasSound(name) {
    return this.sounds.has(name);
  }

}
