// The page's own controls over the game: a full-screen button on the home
// panel (where the browser can go full screen and is not there yet), and
// the notice of a game that plays in another tab, with its way back.

export class FullScreenButton {
  constructor(button, log) {
    this.button = button;
    this.log = log;
    this.standalone = matchMedia('(display-mode: fullscreen)');
    button.addEventListener('click', () => this.enter());
  }

  get possible() {
    const d = document;
    return !!(d.fullscreenEnabled && d.documentElement.requestFullscreen) && !d.fullscreenElement && !this.standalone.matches;
  }

  // Each frame: whether the game shows its home panel.
  update(onHome) {
    const show = onHome && this.possible;
    if (this.button.hidden === show) this.button.hidden = !show;
  }

  async enter() {
    try {
      await document.documentElement.requestFullscreen({ navigationUI: 'hide' });
    } catch (e) {
      this.log(`full screen was refused (${e.message})`);
      return;
    }
    // A phone keeps the game upright where the browser allows it.
    if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(() => {});
  }
}

// Shows the notice with its text; resolves when the player asks to play here.
export function showElsewhere(text) {
  const box = document.getElementById('elsewhere');
  document.getElementById('elsewhere-text').textContent = text;
  box.hidden = false;
  const button = document.getElementById('play-here');
  button.focus();
  return new Promise((resolve) => {
    button.addEventListener('click', () => {
      box.hidden = true;
      resolve();
    }, { once: true });
  });
}
