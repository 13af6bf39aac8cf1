// The site's file names and the loading progress. The site builder writes
// the content-hashed name of every file into the page (<script id="site">)
// and the bytes of the files the first frame needs; the bar shows how many
// of those bytes have arrived. A page without that list (web/ as it is in
// the source tree) uses the plain names and shows no count.

export class Loader {
  constructor(doc, onProgress = () => {}) {
    let site = {};
    try {
      const el = doc.getElementById('site');
      if (el) site = JSON.parse(el.textContent);
    } catch (e) {
      site = {};
    }
    this.files = site.files && typeof site.files === 'object' ? site.files : {};
    this.fonts = Array.isArray(site.fonts) ? site.fonts : [];
    this.loadingPictures = Array.isArray(site.loadingPictures) ? site.loadingPictures.map(String) : [];
    this.onProgress = onProgress;
    // Hashed address -> bytes expected, of the files before the first frame.
    this.expected = new Map();
    this.arrived = new Map();
    const first = site.firstFrame && typeof site.firstFrame === 'object' ? site.firstFrame : {};
    for (const [rel, bytes] of Object.entries(first)) {
      if (Number.isFinite(bytes) && bytes > 0) this.expected.set(new URL(this.url(rel), doc.baseURI).href, bytes);
    }
    this.total = [...this.expected.values()].reduce((a, b) => a + b, 0);
  }

  // The address to fetch a site file by (relative to the page).
  url(rel) {
    return typeof this.files[rel] === 'string' ? this.files[rel] : rel;
  }

  loaded() {
    let sum = 0;
    for (const [url, n] of this.arrived) sum += Math.min(n, this.expected.get(url));
    return sum;
  }

  // fetch, counting the body's bytes as they arrive when the file is one the
  // first frame waits for. The answer's body is still a stream.
  async fetch(url, init) {
    const answer = await fetch(url, init);
    const key = new URL(answer.url || url, document.baseURI).href;
    if (!this.expected.has(key) || !answer.body || typeof TransformStream === 'undefined') {
      if (this.expected.has(key)) this.count(key, this.expected.get(key));
      return answer;
    }
    let got = 0;
    const counter = new TransformStream({
      transform: (chunk, ctrl) => {
        got += chunk.byteLength;
        this.count(key, got);
        ctrl.enqueue(chunk);
      },
    });
    return new Response(answer.body.pipeThrough(counter), {
      status: answer.status,
      statusText: answer.statusText,
      headers: answer.headers,
    });
  }

  count(key, n) {
    this.arrived.set(key, n);
    this.onProgress(this.loaded(), this.total);
  }
}
