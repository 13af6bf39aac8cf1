// The first start's tutorial played through by touch on a phone-shaped
// page, after which the clips play; a second finger put down during a drag changes nothing.
import { serve, openPage, check, runTest, options } from './harness.mjs';
import { Fingers, checkSound, dump, probe, playTutorial, waitForDump } from './touch_play.mjs';

const o = options();

await runTest('web_browser_tutorial_touch', async (browser) => {
  const server = await serve({ '/': o.web });
  const page = await openPage(browser, { width: 390, height: 844, scale: 2, touch: true });
  await page.goto(server.base + 'index.html?seed=3');
  const fingers = await Fingers.on(page);
  const deal = await playTutorial(page, fingers);
  check(deal.score === 0 && deal.board.every((r) => r === '0000000000'), `the first deal is not a fresh game: ${JSON.stringify(deal.board)}`);
  // The tutorial's drags unlocked the sound: the clips are there and play.
  await checkSound(page, 'the tutorial');

  // A drag of slot 0 with a second finger landing on slot 1 meanwhile: only
  // slot 0's piece moves, and slot 1 keeps its piece (by mouse, where there
  // is no second finger, a plain drop).
  const other = await probe(page, 'slot 1');
  const before = await dump(page);
  await fingers.drag(0, 4, 4, { second: other });
  const after = await waitForDump(page, (d) => d.tray[0].state !== 'Show' || d.board.join('') !== before.board.join(''), 'the drop of slot 0');
  check(after.board.join('') !== before.board.join(''), 'the piece of slot 0 was not placed');
  check(after.tray[1].state === 'Show' && after.tray[1].type === before.tray[1].type,
    `the second finger moved slot 1: ${JSON.stringify(before.tray[1])} -> ${JSON.stringify(after.tray[1])}`);
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  await server.close();
});
