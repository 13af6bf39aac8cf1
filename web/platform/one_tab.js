// One game however many tabs of it: the tab that holds the lock plays; any
// other says the game is open elsewhere and offers to play there, which
// asks the playing tab to save, stop and let go. Each write of the game
// lands in the store when it is made, so the next tab starts from it all.

const LOCK = 'blockpuzzle-game';
const CHANNEL = 'blockpuzzle-tabs';
// A tab being replaced (a reload) lets go within moments.
const GRACE_MS = 1500;
// A playing tab that does not answer (frozen in the background) has the game taken.
const ANSWER_MS = 4000;

export class OneTab {
  constructor(log) {
    this.log = log;
    this.release = null;
    this.onHandOver = null;  // another tab asks for the game
    this.onLost = null;      // the game was taken without asking (this tab did not answer)
    this.channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL) : null;
    if (this.channel) {
      this.channel.onmessage = (e) => {
        if (e.data && e.data.take && this.release && this.onHandOver) this.onHandOver();
      };
    }
  }

  get guarded() {
    return typeof navigator !== 'undefined' && !!navigator.locks && typeof navigator.locks.request === 'function';
  }

  // Resolves true once the lock is held (kept until letGo), false when not granted.
  hold(options) {
    let held = false;
    return new Promise((resolve) => {
      navigator.locks
        .request(LOCK, options, () => new Promise((letGo) => {
          held = true;
          this.release = letGo;
          resolve(true);
        }))
        .catch(() => {
          if (!held) {
            resolve(false);
            return;
          }
          // Stolen: this tab stops without another write.
          this.release = null;
          if (this.onLost) this.onLost();
        });
    });
  }

  // True when this tab may play: the game is free, or freed within a moment.
  async tryHold() {
    if (!this.guarded) {
      this.log('this browser has no Web Locks: a second tab of the game is not kept from playing');
      return true;
    }
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), GRACE_MS);
    const got = await this.hold({ signal: abort.signal });
    clearTimeout(timer);
    return got;
  }

  // Asks the playing tab to hand the game over and waits for it; a tab
  // that does not answer in time has it taken.
  async take() {
    if (!this.guarded) return true;
    if (this.channel) this.channel.postMessage({ take: true });
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), ANSWER_MS);
    const got = await this.hold({ signal: abort.signal });
    clearTimeout(timer);
    return got || this.hold({ steal: true });
  }

  letGo() {
    if (this.release) this.release();
    this.release = null;
  }
}
