// The clips as the module synthesises them, made by a worker so no frame
// waits for the synthesiser (the music alone takes about a second of CPU).
// Without workers, or when the worker fails, the page's own module renders
// them, each in one go.

export class Clips {
  // module: the page's GameModule (loaded); workerUrl, wasiUrl: addresses.
  constructor(module, workerUrl, wasiUrl, log) {
    this.module = module;
    this.log = log;
    this.waiting = new Map();  // name -> {promise, resolve}
    this.worker = null;
    if (typeof Worker !== 'undefined' && module.compiled) {
      try {
        this.worker = new Worker(workerUrl, { type: 'module' });
        this.worker.onmessage = (e) => this.arrived(e.data || {});
        this.worker.onerror = (e) => this.giveUp(`the sound worker failed (${e.message || 'no reason given'})`);
        this.worker.postMessage({ module: module.compiled, wasi: new URL(wasiUrl, document.baseURI).href });
      } catch (e) {
        this.giveUp(`the sound worker cannot start (${e.message})`);
      }
    }
  }

  // A promise of {rate, samples: Int16Array} or null; `first` puts it next in line.
  get(name, first = false) {
    let w = this.waiting.get(name);
    if (w && !first) return w.promise;
    if (!w) {
      w = {};
      w.promise = new Promise((resolve) => {
        w.resolve = resolve;
      });
      this.waiting.set(name, w);
    }
    if (this.worker) this.worker.postMessage({ want: [name], first });
    else w.resolve(this.module.clip(name));
    return w.promise;
  }

  arrived(d) {
    if (d.failed) {
      this.giveUp(`the sound worker cannot run the module (${d.failed})`);
      return;
    }
    const w = this.waiting.get(d.name);
    if (w) w.resolve(d.samples ? { rate: d.rate, samples: d.samples } : null);
  }

  // The page's module renders what is still asked for.
  giveUp(why) {
    if (!this.worker) return;
    this.log(`${why}; the clips are made on the page`);
    this.worker.terminate();
    this.worker = null;
    for (const [name, w] of this.waiting) w.resolve(this.module.clip(name));
  }
}
