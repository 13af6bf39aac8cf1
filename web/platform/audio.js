// WebAudio with the game's clips, synthesised by the module (the same
// synthesiser the art tool writes the desktop's WAV files with), not
// downloaded. Browsers let sound start only after a gesture: the context is
// made on the first tap or key. A short clip asked
// for before that is dropped (as on a phone on mute); a looping one (the
// music) waits and starts with the first tap. A clip that cannot be loaded
// or decoded is told once and stays silent.

const GESTURES = ['pointerdown', 'keydown', 'touchend'];

function clamp01(v) {
  return Number.isFinite(v) ? Math.max(0, Math.min(1, v)) : 1;
}

export class Audio {
  // clips(name, first): a promise of {rate, samples: Int16Array} or null
  // from the module's synthesiser; `first` when a voice waits for it.
  constructor(clips, sprites, log) {
    this.clips = clips;
    this.sprites = sprites;
    this.log = log;
    this.context = null;
    this.master = null;
    this.volume = 1;
    this.paused = false;
    this.buffers = new Map();  // name -> Promise<AudioBuffer|null>
    this.rendered = new Map(); // name -> Promise<{rate, samples: Float32Array}|null>, made before the unlock
    this.voices = new Map();   // voice id -> {name, volume, loop, gain, source}
    this.nextVoice = 1;
    this.onGesture = () => this.unlock();
    for (const type of GESTURES) window.addEventListener(type, this.onGesture, { capture: true });
  }

  get unlocked() {
    return this.context !== null && this.context.state === 'running';
  }

  unlock() {
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        this.log('this browser has no WebAudio; the game plays without sound');
        this.stopListening();
        return;
      }
      this.context = new Context();
      this.master = this.context.createGain();
      this.master.gain.value = this.volume;
      this.master.connect(this.context.destination);
      this.context.addEventListener('statechange', () => {
        if (this.unlocked) this.startWaiting();
      });
    }
    if (this.context.state === 'suspended' && !this.paused) this.context.resume().catch(() => {});
    if (this.unlocked) {
      this.stopListening();
      this.startWaiting();
    }
  }

  stopListening() {
    for (const type of GESTURES) window.removeEventListener(type, this.onGesture, { capture: true });
  }

  // Has the clips made early, so the first sounds are not late.
  prefetch(names) {
    for (const n of names) this.samples(n);
  }

  samples(name, first = false) {
    if (!this.rendered.has(name)) {
      const made = Promise.resolve()
        .then(() => this.clips(name, first))
        .then((got) => {
          if (!got || !(got.samples.length > 0) || !(got.rate > 0)) throw new Error('no samples');
          const f = new Float32Array(got.samples.length);
          for (let i = 0; i < f.length; ++i) f[i] = got.samples[i] / 32768;
          return { rate: got.rate, samples: f };
        })
        .catch((e) => {
          this.log(`sound ${name} cannot be made (${e.message}); it stays silent`);
          return null;
        });
      this.rendered.set(name, made);
    } else if (first) {
      this.clips(name, true);
    }
    return this.rendered.get(name);
  }

  buffer(name) {
    if (!this.buffers.has(name)) {
      this.buffers.set(
        name,
        this.samples(name, true).then((clip) => {
          if (!clip) return null;
          const buf = this.context.createBuffer(1, clip.samples.length, clip.rate);
          buf.copyToChannel(clip.samples, 0);
          return buf;
        }),
      );
    }
    return this.buffers.get(name);
  }

  // Starts a clip; gives a voice id above 0, or 0 when nothing will play. A
  // voice counts as playing from here until its sound ends, also while its
  // clip is still being decoded (or, for music, while waiting for the tap).
  play(name, volume = 1, loop = false) {
    if (!this.sprites.hasSound(name) || (!this.unlocked && !loop)) return 0;
    const id = this.nextVoice++;
    const voice = { name, volume: clamp01(volume), loop, gain: null, source: null };
    this.voices.set(id, voice);
    if (this.unlocked) this.start(id, voice);
    return id;
  }

  startWaiting() {
    for (const [id, voice] of this.voices) if (!voice.gain) this.start(id, voice);
  }

  start(id, voice) {
    voice.gain = this.context.createGain();
    voice.gain.gain.value = voice.volume;
    voice.gain.connect(this.master);
    const askedAt = this.context.currentTime;
    this.buffer(voice.name).then((buf) => {
      // A short clip decoded late is dropped rather than heard out of step.
      if (this.voices.get(id) !== voice || !buf || (!voice.loop && this.context.currentTime - askedAt > 0.5)) {
        this.end(id);
        return;
      }
      const src = this.context.createBufferSource();
      src.buffer = buf;
      src.loop = voice.loop;
      src.connect(voice.gain);
      src.onended = () => this.end(id);
      voice.source = src;
      src.start();
    });
  }

  end(id) {
    const voice = this.voices.get(id);
    if (!voice) return;
    if (voice.gain) voice.gain.disconnect();
    this.voices.delete(id);
  }

  stop(id) {
    const voice = this.voices.get(id);
    if (voice && voice.source) {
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
    if (!voice) return;
    voice.volume = clamp01(v);
    if (voice.gain) voice.gain.gain.value = voice.volume;
  }

  setVolume(v) {
    this.volume = clamp01(v);
    if (this.master) this.master.gain.value = this.volume;
  }

  // The app in the background is silent.
  suspend(paused) {
    this.paused = paused;
    if (!this.context) return;
    if (paused) this.context.suspend().catch(() => {});
    else this.context.resume().catch(() => {});
  }
}
