// Playing the page as a finger does: touches through the DevTools protocol
// in chromium, WebDriver BiDi's touch pointers in Firefox (one or two
// fingers) and the mouse in WebKit (its WebDriver turns touch actions into
// the mouse's anyway: one finger), aimed with the positions the game reports through
// window.blockpuzzle.probe, the way the scenario runner's `drag` aims.
import { check, engine, waitForFrames } from './harness.mjs';
import { nullSoundAvailable } from './null_sound.mjs';

export const TUTORIAL_DRAGS = [
  // slot, row, col: the five tutorial boards, as tests/scenarios/tutorial_first_launch.scn plays them
  [1, 3, 2], [1, 6, 4], [0, 4, 0], [2, 4, 6], [1, 3, 3],
];

export async function probe(page, query) {
  return page.evaluate((q) => window.blockpuzzle.probe(q), query);
}

export async function dump(page) {
  const d = await probe(page, 'dump');
  check(d && typeof d === 'object', `the game gives no dump (${JSON.stringify(d)})`);
  return d;
}

// Waits until the dump satisfies `test` (polled every 100 ms of real time).
export async function waitForDump(page, test, what, timeout = 20000) {
  const until = Date.now() + timeout;
  let d;
  for (;;) {
    // Before the module runs there is no dump yet.
    d = (await page.evaluate(() => window.blockpuzzle && window.blockpuzzle.probe && window.blockpuzzle.probe('dump'))) || {};
    if (d.state !== undefined && test(d)) return d;
    if (Date.now() > until) throw new Error(`waited ${timeout / 1000} s for ${what}; the game shows ${JSON.stringify({ state: d.state, typePlay: d.typePlay, tutorial: d.tutorial, board: d.board })}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

export class Fingers {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.down = new Map();  // finger id -> BiDi touch handle, without the DevTools protocol
  }

  static async on(page) {
    return new Fingers(page, engine === 'chromium' ? await page.createCDPSession() : null);
  }

  async ratio() {
    return this.page.evaluate(() => window.devicePixelRatio || 1);
  }

  // points: [[x, y, id], ...] in canvas device pixels.
  async send(type, points) {
    const dpr = await this.ratio();
    if (engine === 'webkit') {
      const first = points.find((p) => p[2] === 0);
      if (first) await this.page.mouse.move(first[0] / dpr, first[1] / dpr);
      if (type === 'touchStart') await this.page.mouse.down();
      if (type === 'touchEnd') await this.page.mouse.up();
      return;
    }
    if (!this.cdp) {
      // As with the DevTools protocol: a finger left out of the points is lifted.
      const ids = new Set(points.map((p) => p[2]));
      for (const [id, handle] of [...this.down]) {
        if (type === 'touchEnd' || !ids.has(id)) {
          this.down.delete(id);
          await handle.end();
        }
      }
      if (type === 'touchEnd') return;
      for (const [x, y, id] of points) {
        const handle = this.down.get(id);
        if (handle) await handle.move(x / dpr, y / dpr);
        else this.down.set(id, await this.page.touchscreen.touchStart(x / dpr, y / dpr));
      }
      return;
    }
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map(([x, y, id]) => ({ x: x / dpr, y: y / dpr, id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // Some real frames, so the game sees each step at its own frame.
  async frames(n) {
    const at = await this.page.evaluate(() => window.blockpuzzle.frames);
    await waitForFrames(this.page, at + n);
  }

  // A drag of tray slot `slot` whose anchor block ends on cell (row, col);
  // `second` puts another finger down on `second` while the first moves.
  async drag(slot, row, col, { second = null } = {}) {
    // A piece dealt a moment ago may still be on its way into the tray.
    let from = null;
    for (let i = 0; i < 300 && !from; ++i) {
      from = await probe(this.page, `slot ${slot}`);
      if (!from) await this.frames(1);
    }
    check(from, `tray slot ${slot} has no piece to pick up`);
    await this.send('touchStart', [[from.x, from.y, 0]]);
    await this.frames(2);
    // The piece lifts and floats at an offset from the finger.
    let held = null;
    for (let i = 0; i < 60 && !held; ++i) {
      held = await probe(this.page, 'held');
      if (!held) await this.frames(1);
    }
    check(held, `touching slot ${slot} at ${from.x},${from.y} picked nothing up`);
    await this.frames(12);
    held = await probe(this.page, 'held');
    const cell = await probe(this.page, `cell ${row} ${col}`);
    const to = { x: cell.x - (held.x - from.x), y: cell.y - (held.y - from.y) };
    const steps = 6;
    for (let i = 1; i <= steps; ++i) {
      const x = from.x + ((to.x - from.x) * i) / steps;
      const y = from.y + ((to.y - from.y) * i) / steps;
      const points = [[x, y, 0]];
      if (second && i >= 3) points.push([second.x, second.y, 1]);
      await this.send('touchMove', points);
      await this.frames(1);
    }
    if (second) {
      // The second finger lifts first (a point left out is released); the first still holds the piece.
      await this.send('touchMove', [[to.x, to.y, 0]]);
      await this.frames(1);
    }
    await this.send('touchEnd', []);
    await this.frames(2);
  }
}

// Plays the five tutorial boards by touch; gives the dump of the first deal.
export async function playTutorial(page, fingers) {
  await waitForDump(page, (d) => d.typePlay === 'Tutorial' && d.tutorial === 'Step1', 'the tutorial to start', 30000);
  for (const [i, [slot, row, col]] of TUTORIAL_DRAGS.entries()) {
    const before = (await dump(page)).tutorial;
    await fingers.drag(slot, row, col);
    const last = i === TUTORIAL_DRAGS.length - 1;
    await waitForDump(
      page,
      (d) => (last ? d.typePlay === 'Normal' && d.tray.every((t) => t.state === 'Show') : d.tutorial !== before),
      last ? 'the first normal deal' : `the tutorial to leave ${before}`,
    );
  }
  return dump(page);
}

// After a gesture: every clip is made (by the sound worker) and one plays.
// Headless Firefox with no sound output at all (no pulseaudio for the
// harness to start) keeps its context suspended: there only the context's
// making is checked.
export async function checkSound(page, gesture) {
  const sound = await page.evaluate(async () => {
    const a = window.blockpuzzle.audio;
    const names = [...a.sprites.sounds.keys()];
    const made = await Promise.all(names.map((n) => a.samples(n)));
    let sources = 0;
    if (a.context) {
      const make = a.context.createBufferSource.bind(a.context);
      a.context.createBufferSource = () => {
        sources += 1;
        return make();
      };
    }
    // Resuming the context after the gesture may take a moment (Firefox).
    for (let i = 0; i < 100 && a.context && !a.unlocked; ++i) await new Promise((r) => setTimeout(r, 50));
    const voice = a.play('SoundClick', 1, false);
    await new Promise((r) => setTimeout(r, 1000));
    return {
      names: names.length, made: made.filter((c) => c && c.samples.length > 1000 && c.rate > 0).length,
      context: a.context !== null, unlocked: a.unlocked, voice, sources,
    };
  });
  check(sound.names === 23 && sound.made === 23, `${sound.made} of ${sound.names} clips were made`);
  check(sound.context, `${gesture} did not make the sound context`);
  if (engine !== 'firefox' || nullSoundAvailable) {
    check(sound.unlocked && sound.voice > 0 && sound.sources === 1, `after ${gesture} a clip does not play: ${JSON.stringify(sound)}`);
  }
}
