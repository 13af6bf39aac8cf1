// One game however many tabs: a second tab of the game neither plays nor
// writes while the first plays, says so and offers to play there; taking
// the game over carries the board and score across (the first tab saves
// and stops), and taking it back carries the second tab's drop back. The
// stored best score never goes down on the way.
import { serve, openPage, check, runTest, options } from './harness.mjs';
import { Fingers, dump, playTutorial, waitForDump } from './touch_play.mjs';

const o = options();

const stored = (page) => page.evaluate(() => {
  const all = {};
  for (let i = 0; i < localStorage.length; ++i) all[localStorage.key(i)] = localStorage.getItem(localStorage.key(i));
  return all;
});
const best = (store) => Number((String(store['blockpuzzle:best'] || '0').match(/-?\d+/) || ['0'])[0]);
const playing = (page) => page.evaluate(() => !!(window.blockpuzzle && window.blockpuzzle.playing));
const noticeShown = (page) => page.evaluate(() => !document.getElementById('elsewhere').hidden);
const sameGame = (a, b) => a.board.join('\n') === b.board.join('\n') && a.score === b.score;

await runTest('web_browser_two_tabs', async (browser) => {
  const server = await serve({ '/': o.web });
  const url = server.base + 'index.html?seed=11';
  const first = await openPage(browser, { width: 390, height: 844, scale: 1, touch: true });
  await first.goto(url);
  const fingers = await Fingers.on(first);
  await playTutorial(first, fingers);
  await fingers.drag(0, 4, 4);
  await waitForDump(first, (d) => d.score > 0 && d.state === 'Ingame', 'the first drop');
  await new Promise((r) => setTimeout(r, 1500));
  const played = await dump(first);
  let bestSoFar = best(await stored(first));

  // 1. A second tab: it waits, says why, and writes nothing. The first tab
  // hears of every change another tab makes to the store; where the engine
  // runs a script before the page's, the second tab's own writes are counted too.
  await first.evaluate(() => {
    window.othersWrote = [];
    window.addEventListener('storage', (e) => {
      if (e.storageArea === localStorage) window.othersWrote.push(e.key);
    });
  });
  const second = await openPage(browser, { width: 390, height: 844, scale: 1, touch: true });
  const counted = typeof second.evaluateOnNewDocument === 'function';
  if (counted) {
    await second.evaluateOnNewDocument(() => {
      const set = Storage.prototype.setItem;
      const remove = Storage.prototype.removeItem;
      window.storeWrites = [];
      Storage.prototype.setItem = function (k, v) {
        if (this === window.localStorage) window.storeWrites.push(k);
        return set.call(this, k, v);
      };
      Storage.prototype.removeItem = function (k) {
        if (this === window.localStorage) window.storeWrites.push(k);
        return remove.call(this, k);
      };
    });
  }
  await second.goto(url);
  await second.waitForFunction(() => !document.getElementById('elsewhere').hidden, { timeout: 20000 });
  await new Promise((r) => setTimeout(r, 2500));
  check(!(await playing(second)), 'the second tab plays while the first does');
  check(await playing(first), 'the first tab stopped when the second opened');
  const ours = (keys) => keys.filter((k) => k === null || k.startsWith('blockpuzzle:'));
  const heard = ours(await first.evaluate(() => window.othersWrote));
  check(heard.length === 0, `the waiting tab changed ${heard.join(', ')} in the store`);
  if (counted) {
    const writes = ours(await second.evaluate(() => window.storeWrites));
    check(writes.length === 0, `the waiting tab wrote ${writes.join(', ')}`);
  }

  // 2. Play here: the first tab saves and stops, the second goes on with its game.
  await second.click('#play-here');
  const taken = await waitForDump(second, (d) => d.state === 'Ingame' && d.typePlay === 'Normal' && d.board.length === 10, 'the game in the second tab', 30000);
  check(sameGame(taken, played), `the second tab's game ${JSON.stringify([taken.board, taken.score])} is not the first's ${JSON.stringify([played.board, played.score])}`);
  await first.waitForFunction(() => !document.getElementById('elsewhere').hidden, { timeout: 10000 });
  check(!(await playing(first)), 'the first tab plays on after handing its game over');
  check(best(await stored(second)) >= bestSoFar, 'the best score went down when the game changed tabs');
  bestSoFar = best(await stored(second));

  // 3. A drop in the second tab, then the first takes the game back.
  const secondFingers = await Fingers.on(second);
  await second.bringToFront();
  await secondFingers.drag(1, 2, 4);
  await waitForDump(second, (d) => d.score > taken.score && d.state === 'Ingame', 'a drop in the second tab');
  await new Promise((r) => setTimeout(r, 1500));
  const playedThere = await dump(second);
  // The first tab hears the playing tab's writes: its silence above meant something.
  const heardLater = ours(await first.evaluate(() => window.othersWrote));
  check(heardLater.length > 0, 'the first tab heard no write of the second tab\'s game');
  check(best(await stored(second)) >= bestSoFar, 'the best score went down during play in the second tab');
  bestSoFar = best(await stored(second));
  await first.bringToFront();
  await first.click('#play-here');
  await first.waitForNavigation({ timeout: 20000 }).catch(() => {});
  const back = await waitForDump(first, (d) => d.state === 'Ingame' && d.typePlay === 'Normal' && d.board.length === 10, 'the game back in the first tab', 30000);
  check(sameGame(back, playedThere), `the first tab's game ${JSON.stringify([back.board, back.score])} lost the second tab's drop ${JSON.stringify([playedThere.board, playedThere.score])}`);
  await second.waitForFunction(() => !document.getElementById('elsewhere').hidden, { timeout: 10000 });
  check(!(await playing(second)), 'the second tab plays on after the first took its game back');
  check(best(await stored(first)) >= bestSoFar, 'the best score went down when the game went back');
  check(first.errors.length === 0 && second.errors.length === 0, `a page threw: ${first.errors.concat(second.errors).join('; ')}`);
  await server.close();
});
