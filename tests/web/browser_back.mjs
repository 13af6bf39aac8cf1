// The browser's back as a phone's: in play it pauses and resumes the game
// and the page stays; on the home panel, where the app would close, it
// leaves the page for the one before. The full-screen button of the page
// shows on the home panel only.
import { serve, openPage, check, runTest, options } from './harness.mjs';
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

await runTest('web_browser_back', async (browser) => {
  const server = await serve({ '/': o.web });
  const page = await openPage(browser, { width: 390, height: 844, scale: 1, touch: true });
  await page.goto(server.base + 'remote_config.json');
  const game = server.base + 'index.html?seed=8';
  await page.goto(game);
  const fingers = await Fingers.on(page);
  await playTutorial(page, fingers);
  check(!(await fullScreenShown(page)), 'the full-screen button shows in play');

  // In play: back pauses, back again resumes; the page stays.
  await back(page);
  await waitForDump(page, (d) => d.state === 'Pause', 'back to pause the game');
  await new Promise((r) => setTimeout(r, 500));
  await back(page);
  await waitForDump(page, (d) => d.state === 'Ingame', 'back again to resume it');
  await new Promise((r) => setTimeout(r, 500));
  check(page.url() === game, `back in play left the page for ${page.url()}`);

  // The home panel: back there leaves the page.
  await back(page);
  await waitForDump(page, (d) => d.state === 'Pause', 'the pause panel');
  await tap(page, fingers, 'home');
  await waitForDump(page, (d) => d.state === 'Home', 'the home panel');
  await page.waitForFunction(() => !document.getElementById('fullscreen').hidden, { timeout: 5000 })
    .catch(() => check(false, 'the full-screen button does not show on the home panel'));
  await new Promise((r) => setTimeout(r, 500));
  await Promise.all([page.waitForNavigation({ timeout: 10000 }).catch(() => null), back(page)]);
  await new Promise((r) => setTimeout(r, 500));
  check(page.url() === server.base + 'remote_config.json', `back on the home panel kept the page at ${page.url()}`);
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  await server.close();
});
