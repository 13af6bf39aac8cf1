// WebAudio with the generated clips. Browsers let sound start only after a
// gesture: the context is made on the first tap or key, and clips asked for
// before that are dropped (as a phone on mute would). A clip that cannot be
// loaded or decoded is told once and stays silent.

function clamp01(v) {
  return Number.isFinite(v) ? Math.max(0, Math.min(1, v)) : 1;
}

export class Audio {
  constructor(baseUrl, sprites, log) {
    this.base = baseUrl.replace(/\/?$/, '/');
    this.sprites = sprites;
    this.log = log;
    this.context = null;
    this.master = null;
    this.volume = 1;
    this.buffers = new Map();  // name -> Promise<AudioBuffer|null>
    this.bytes = new Map();    // name -> Promise<ArrayBuffer|null>, fetched before the unlock
    this.voices = new Map();   // voice id -> {gain, source, ended}
    this.nextHandle = 1;
    const unlock = () => this.unlock();
    for (const type of ['pointerdown', 'keydown', 'touchend']) window.addEventListener(type, unlock, { capture: true });
    this.removeUnlock = () => {
      for (const type of ['pointerdown', 'keydown', 'touchend']) window.removeEventListener(type, unlock, { capture: true });
    };
  }

  get unlocked() {
    return this.context !== null && this.context.state === 'running';
  }

  unlock() {
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        this.log('this browser has no WebAudio; the game plays without sound');
        this.removeUnlock();
        return;
      }
      this.context = new Context();
      this.master = this.context.createGain();
      this.master.gain.value = this.volume;
      this.master.connect(this.context.destination);
    }
    if (this.context.state === 'suspended') this.context.resume().catch(() => {});
    if (this.context.state === 'running') this.removeUnlock();
  }

  // Fetches the clip files early, so the first sounds are not late.
  prefetch(names) {
    for (const n of names) this.fileBytes(n);
  }

  fileBytes(name) {
    if (!this.bytes.has(name)) {
      const file = this.sprites.soundFile(name);
      this.bytes.set(
        name,
        fetch(this.base + file)
          .then((a) => (a.ok ? a.arrayBuffer() : Promise.reject(new Error(`status ${a.status}`))))
          .catch((e) => {
            this.log(`sound ${file} cannot be loaded (${e.message}); it stays silent`);
            return null;
          }),
      );
    }
    return this.bytes.get(name);
  }

  buffer(name) {
    if (!this.buffers.has(name)) {
      this.buffers.set(
        name,
        this.fileBytes(name).then((bytes) =>
          bytes
            ? this.context.decodeAudioData(bytes.slice(0)).catch(() => {
                this.log(`sound ${name} cannot be decoded; it stays silent`);
                return null;
              })
            : null,
        ),
      );
    }
    return this.buffers.get(name);
  }

  // Starts a clip; gives a voice id above 0, or 0 when nothing plays (still
  // locked, or a clip the art does not have). A voice counts as playing from
  // here until its sound ends, also while its clip is still being decoded.
  play(name, volume = 1, loop = false) {
    if (!this.unlocked || !this.sprites.hasSound(name)) return 0;
    const id = this.nextHandle++;
    const gain = this.context.createGain();
    gain.gain.value = clamp01(volume);
    gain.connect(this.master);
    const voice = { gain, source: null, ended: false };
    this.voices.set(id, voice);
    const askedAt = this.context.currentTime;
    this.buffer(name).then((buf) => {
      // A clip decoded late is dropped rather than heard out of step.
      if (voice.ended || !buf || (!loop && this.context.currentTime - askedAt > 0.5)) {
        this.end(id);
        return;
      }
      const src = this.context.createBufferSource();
      src.buffer = buf;
      src.loop = loop;
      src.connect(gain);
      src.onended = () => this.end(id);
      voice.source = src;
      src.start();
    });
    return id;
  }

  end(id) {
    const voice = this.voices.get(id);
    if (!voice) return;
    voice.ended = true;
    voice.gain.disconnect();
    this.voices.delete(id);
  }

  stop(id) {
    const voice = this.voices.get(id);
    if (!voice) return;
    if (voice.source) {
      voice.source.onended = null;
      try {
        voice.source.stop();
      } catch (_) {
        // Already stopped.
      }
    }
    this.end(id);
  }

  playing(id) {
    return this.voices.has(id);
  }

  setVoiceVolume(id, v) {
    const voice = this.voices.get(id);
    if (voice) voice.gain.gain.value = clamp01(v);
  }

  setVolume(v) {
    this.volume = clamp01(v);
    if (this.master) this.master.gain.value = this.volume;
  }

  // The app in the background is silent.
  suspend(paused) {
    if (!this.context) return;
    if (paused) this.context.suspend().catch(() => {});
    else this.context.resume().catch(() => {});
  }
}
