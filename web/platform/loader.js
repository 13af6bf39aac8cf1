// The site's file names and the loading progress, run as the page is read
// (the site builder puts this script inline in index.html): it starts
// fetching what the first frame needs at once and moves the page's bar as
// the bytes arrive, before the game's own scripts are even loaded. The
// builder writes the content-hashed name of every file (<script id="site">)
// and the bytes of the first frame's files; a page without that list uses
// the plain names and shows no count. The platform takes it as
// window.bpLoader.
(function () {
  class Loader {
    constructor(doc, onProgress) {
      let site = {};
      try {
        const el = doc.getElementById('site');
        if (el) site = JSON.parse(el.textContent);
      } catch (e) {
        site = {};
      }
      this.base = doc.baseURI;
      this.files = site.files && typeof site.files === 'object' ? site.files : {};
      this.fonts = Array.isArray(site.fonts) ? site.fonts : [];
      this.loadingPictures = Array.isArray(site.loadingPictures) ? site.loadingPictures.map(String) : [];
      this.onProgress = onProgress;
      // Hashed address -> bytes expected, of the files before the first frame.
      this.expected = new Map();
      this.arrived = new Map();
      this.early = new Map();  // address -> the answer fetched at once, until taken
      const first = site.firstFrame && typeof site.firstFrame === 'object' ? site.firstFrame : {};
      for (const [rel, bytes] of Object.entries(first)) {
        if (Number.isFinite(bytes) && bytes > 0) this.expected.set(this.href(this.url(rel)), bytes);
      }
      this.total = [...this.expected.values()].reduce((a, b) => a + b, 0);
      for (const url of this.expected.keys()) {
        const answer = this.counted(url);
        // A failure waits for its taker, who tells it; until then it is no uncaught error.
        answer.catch(() => {});
        this.early.set(url, answer);
      }
    }

    href(url) {
      return new URL(url, this.base).href;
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

    // fetch, taking the answer already on its way for a first-frame file.
    fetch(url, init) {
      const key = this.href(url);
      const early = this.early.get(key);
      if (early && !init) {
        this.early.delete(key);
        return early;
      }
      return this.expected.has(key) ? this.counted(key, init) : fetch(url, init);
    }

    // The answer with its body counted as it arrives (still a stream).
    async counted(key, init) {
      const answer = await fetch(key, init);
      if (!answer.body || typeof TransformStream === 'undefined') {
        this.count(key, this.expected.get(key));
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

  // The bar shows the share of the first frame's bytes that has arrived.
  function showProgress(loaded, total) {
    const bar = document.getElementById('bar');
    const progress = document.getElementById('progress');
    if (!total || !bar || !progress) return;
    const share = Math.max(0, Math.min(1, loaded / total));
    bar.style.width = `${(4 + 96 * share).toFixed(1)}%`;
    progress.setAttribute('aria-valuenow', String(Math.round(100 * share)));
  }

  window.bpLoader = new Loader(document, showProgress);
})();
