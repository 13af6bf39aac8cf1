// The browser's back as a phone's: in play it pauses and resumes the game
// and the page stays; on the home panel, where the app would close, it
// leaves the page for the one before. The full-screen button of the page
// shows on the home panel only.
import { serve, openPage, check, runTest, options, step, waitForFrames } from './harness.mjs';
import { Fingers, probe, playTutorial, waitForDump } from './touch_play.mjs';

const o = options();

async function tap(page, fingers, name) {
  const at = await probe(page, `tap ${name}`);
  check(at, `the game has no ${name} to tap`);
  await fingers.send('touchStart', [[at.x, at.y, 0]]);
  await fingers.frames(2);
  await fingers.send('touchEnd', []);
  await fingers.frames(2);
}

// The back comes after the call returns: an evaluation still open when the page goes may never answer.
const back = (page) => page.evaluate(() => {
  setTimeout(() => history.back(), 0);
});
const fullScreenShown = (page) => page.evaluate(() => !document.getElementById('fullscreen').hidden);

// A panel's fade takes a quarter second of game time, and the panel takes
// no back or tap until it is done: each step waits for the fade to end,
// which comes a frame after the panel's last step of alpha.
const shown = (d, panel) => d.panels.includes(panel) && d.panelAlpha[panel] === 1;
async function settle(page, test, what) {
  const d = await waitForDump(page, test, what);
  const at = await page.evaluate(() => window.blockpuzzle.frames);
  await waitForFrames(page, at + 3);
  return d;
}

await runTest('web_browser_back', async (browser) => {
  const server = await serve({ '/': o.web });
  const page = await openPage(browser, { width: 390, height: 844, scale: 1, touch: true });
  await page.goto(server.base + 'remote_config.json');
  const game = server.base + 'index.html?seed=8';
  await page.goto(game);
  const fingers = await Fingers.on(page);
  step('the tutorial');
  await playTutorial(page, fingers);
  check(!(await fullScreenShown(page)), 'the full-screen button shows in play');

  // In play: back pauses, back again resumes; the page stays.
  step('back in play');
  await back(page);
  await settle(page, (d) => d.state === 'Pause' && shown(d, 'pause'), 'back to pause the game');
  await back(page);
  await settle(page, (d) => d.state === 'Ingame' && !d.panels.includes('pause'), 'back again to resume it');
  check(page.url() === game, `back in play left the page for ${page.url()}`);
  // Two backs in quick succession (a double press): the page still stays.
  step('two quick backs in play');
  const framesBefore = await page.evaluate(() => window.blockpuzzle.frames);
  await page.evaluate(() => {
    setTimeout(() => history.back(), 0);
    setTimeout(() => history.back(), 40);
  });
  await new Promise((r) => setTimeout(r, 1000));
  check(page.url() === game, `two quick backs in play left the page for ${page.url()}`);
  const settled = await settle(page, (d) => (d.state === 'Pause' && shown(d, 'pause')) || (d.state === 'Ingame' && !d.panels.includes('pause')),
    'the game to settle after two quick backs');
  check((await page.evaluate(() => window.blockpuzzle.frames)) > framesBefore, 'the game stopped drawing after two quick backs');
  if (settled.state === 'Pause') {
    await back(page);
    await settle(page, (d) => d.state === 'Ingame' && !d.panels.includes('pause'), 'back to resume after two quick backs');
  }

  // The home panel: back there leaves the page.
  step('home from the pause panel');
  await back(page);
  await settle(page, (d) => d.state === 'Pause' && shown(d, 'pause'), 'the pause panel');
  await tap(page, fingers, 'home');
  await settle(page, (d) => d.state === 'Home' && shown(d, 'home') && !d.panels.includes('pause'), 'the home panel');
  await page.waitForFunction(() => !document.getElementById('fullscreen').hidden, { timeout: 5000 })
    .catch(() => check(false, 'the full-screen button does not show on the home panel'));
  check(page.url() === game, `the way home left the page for ${page.url()}`);
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  step('back on the home panel');
  // The page's own entry goes first (a same-document step), then the page itself.
  const before = server.base + 'remote_config.json';
  await back(page);
  for (let i = 0; i < 200 && page.url() !== before; ++i) await new Promise((r) => setTimeout(r, 100));
  check(page.url() === before, `back on the home panel did not go back to the page before in 20 s (it is at ${page.url()})`);
  await server.close();
});
