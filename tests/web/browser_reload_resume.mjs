// An unfinished game survives a reload: the board, the score and the tray
// come back from the page's store, and the event log (IndexedDB) is kept.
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
  const events = async () => page.evaluate(async () => (await window.blockpuzzle.events.lines()).length);
  const eventsBefore = await events();
  check(eventsBefore > 0, 'the event log is empty after a tutorial and a drop');
  await page.reload();
  const resumed = await waitForDump(page, (d) => d.typePlay === 'Normal' && d.board.length === 10 && d.board.join('') !== '0'.repeat(100),
    'the resumed game', 30000);
  check(resumed.board.join('\n') === saved.board.join('\n'), `the board after the reload:\n${resumed.board.join('\n')}\nis not the one before:\n${saved.board.join('\n')}`);
  check(resumed.score === saved.score, `score ${resumed.score} after the reload, ${saved.score} before`);
  const tray = (d) => JSON.stringify(d.tray.map((t) => [t.type, t.turns]));
  check(tray(resumed) === tray(saved), `tray ${tray(resumed)} after the reload, ${tray(saved)} before`);
  check(played.typePlay === 'Normal', 'the drop was not in a normal game');
  // The event log is kept across the reload, and ?events offers all of it.
  const eventsAfter = await events();
  check(eventsAfter >= eventsBefore, `${eventsAfter} events after the reload, ${eventsBefore} before`);
  await page.goto(server.base + 'index.html?events');
  await page.waitForSelector('#events a');
  const told = await page.$eval('#events', (e) => e.textContent);
  const listed = Number((told.match(/\d+/) || ['0'])[0]);
  check(listed >= eventsAfter, `the event log page lists ${listed} events of ${eventsAfter}: ${told}`);
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  await server.close();
});
