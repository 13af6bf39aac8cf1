// An unfinished game survives a reload: the board, the score and the tray
// come back from the page's store.
import { serve, openPage, check, runTest, options } from './harness.mjs';
import { Fingers, dump, playTutorial, waitForDump } from './touch_play.mjs';

const o = options();

await runTest('web_browser_reload_resume', async (browser) => {
  const server = await serve({ '/': o.web });
  const page = await openPage(browser, { width: 540, height: 960, scale: 1, touch: true });
  await page.goto(server.base + 'index.html?seed=11');
  const fingers = await Fingers.on(page);
  const deal = await playTutorial(page, fingers);
  await fingers.drag(0, 4, 4);
  const played = await waitForDump(page, (d) => d.board.join('') !== deal.board.join('') && d.state === 'Ingame', 'the first drop');
  await new Promise((r) => setTimeout(r, 1500));
  const saved = await dump(page);
  check(saved.board.join('') !== '0'.repeat(100), 'nothing is on the board before the reload');
  await page.reload();
  const resumed = await waitForDump(page, (d) => d.typePlay === 'Normal' && d.board.length === 10 && d.board.join('') !== '0'.repeat(100),
    'the resumed game', 30000);
  check(resumed.board.join('\n') === saved.board.join('\n'), `the board after the reload:\n${resumed.board.join('\n')}\nis not the one before:\n${saved.board.join('\n')}`);
  check(resumed.score === saved.score, `score ${resumed.score} after the reload, ${saved.score} before`);
  const tray = (d) => JSON.stringify(d.tray.map((t) => [t.type, t.turns]));
  check(tray(resumed) === tray(saved), `tray ${tray(resumed)} after the reload, ${tray(saved)} before`);
  check(played.typePlay === 'Normal', 'the drop was not in a normal game');
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  await server.close();
});
