// The page's input as the game expects it: one finger (mouse, pen or the
// first touch; a second finger is ignored until the first lifts), the back
// key (Backspace, or the browser's back button through a history entry of our
// own), the keys of keyboard play (Escape among them), and the app's pause and focus.

const KEY_NAMES = {
  Digit1: '1', Digit2: '2', Digit3: '3', Numpad1: '1', Numpad2: '2', Numpad3: '3',
  ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down',
  Enter: 'enter', NumpadEnter: 'enter', Space: 'space', Escape: 'esc', Backspace: 'back',
};

export class Input {
  // sink: {pointer(kind, x, y), key(name), back(), mayQuitOnBack(), historyBack() -> Promise<leaving>,
  // pause(paused), focus(focused)}
  // pointer kinds: 0 down, 1 move, 2 up; x, y in canvas pixels.
  constructor(canvas, sink) {
    this.canvas = canvas;
    this.sink = sink;
    this.finger = null;  // the pointerId that counts
    this.listen();
  }

  toCanvas(e) {
    const r = this.canvas.getBoundingClientRect();
    const sx = r.width > 0 ? this.canvas.width / r.width : 1;
    const sy = r.height > 0 ? this.canvas.height / r.height : 1;
    return [(e.clientX - r.left) * sx, (e.clientY - r.top) * sy];
  }

  listen() {
    const c = this.canvas;
    c.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      if (this.finger !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      this.finger = e.pointerId;
      try {
        c.setPointerCapture(e.pointerId);
      } catch (_) {
        // A pointer that is already gone cannot be captured; its up still comes.
      }
      this.sink.pointer(0, ...this.toCanvas(e));
    });
    c.addEventListener('pointermove', (e) => {
      if (e.pointerId !== this.finger) return;
      e.preventDefault();
      this.sink.pointer(1, ...this.toCanvas(e));
    });
    const lift = (e) => {
      if (e.pointerId !== this.finger) return;
      e.preventDefault();
      this.finger = null;
      this.sink.pointer(2, ...this.toCanvas(e));
    };
    c.addEventListener('pointerup', lift);
    c.addEventListener('pointercancel', lift);
    // No long-press menu or double-tap zoom over the game.
    c.addEventListener('contextmenu', (e) => e.preventDefault());

    window.addEventListener('keydown', (e) => {
      let name = e.code === 'Tab' ? (e.shiftKey ? 'shift+tab' : 'tab') : KEY_NAMES[e.code];
      if (!name || e.ctrlKey || e.metaKey || e.altKey) return;
      e.preventDefault();
      if (e.repeat && (name === 'esc' || name === 'back' || name === 'enter' || name === 'space')) return;
      if (name === 'back') this.sink.back();
      else this.sink.key(name);
    });

    // The browser's back button: a history entry of ours is taken back and
    // put again, so the page stays while the game gets its back key; not
    // put again when the game quits on it, so the page is left. Only where
    // the game may quit does the entry wait for its answer: elsewhere it is
    // back at once, so a second quick back finds it and does not leave.
    const keep = () => history.pushState({ blockpuzzle: true }, '');
    if (!history.state || !history.state.blockpuzzle) keep();
    window.addEventListener('popstate', async () => {
      if (!this.sink.mayQuitOnBack()) {
        keep();
        this.sink.back();
      } else if (!(await this.sink.historyBack())) {
        keep();
      }
    });

    document.addEventListener('visibilitychange', () => this.sink.pause(document.visibilityState === 'hidden'));
    window.addEventListener('blur', () => this.sink.focus(false));
    window.addEventListener('focus', () => this.sink.focus(true));
  }
}
