// A whole game by touch on a phone-shaped page: the tutorial, then drops
// chosen here from the dump until no piece fits and the game is lost.
// The test keeps its own board and score and checks the game against them.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, openPage, check, runTest, options } from './harness.mjs';
import { Fingers, dump, playTutorial, waitForDump } from './touch_play.mjs';

const o = options();
const here = path.dirname(fileURLToPath(import.meta.url));
// Line points by lines cleared at once, as the game has them without remote values.
const LINE_POINTS = [0, 15, 40, 80, 120, 180, 500, 1000];
const MAX_DROPS = 80;

// Shape name -> cells [row, col], rows counted from the bottom, in the
// game's order (bottom row first, left to right): the first is the anchor.
function readShapes(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n').map((l) => l.trimEnd());
  const shapes = {};
  for (let i = 0; i < lines.length; ++i) {
    const words = lines[i].split(/\s+/);
    if (words[0] !== 'shape') continue;
    const cells = [];
    for (let p = 0; p < 5; ++p) {
      const marks = lines[i + 1 + p];
      for (let c = 0; c < 5; ++c) if (marks[c] === 'X') cells.push([4 - p, c]);
    }
    shapes[words[1]] = cells.sort((a, b) => a[0] * 5 + a[1] - (b[0] * 5 + b[1]));
  }
  return shapes;
}

// Each quarter turn maps (row, col) to (-col, row); the anchor stays first.
function turned(cells, turns) {
  let out = cells;
  for (let t = 0; t < ((turns % 4) + 4) % 4; ++t) out = out.map(([r, c]) => [-c, r]);
  return out;
}

// The dump's rows come top first; grid[row][col] with row 0 at the bottom.
function gridOf(board) {
  return board.map((line) => [...line].map((m) => m === '1')).reverse();
}

function rowsOf(grid) {
  return grid.map((row) => row.map((b) => (b ? '1' : '0')).join('')).reverse();
}

// The cells the piece covers with its anchor on (row, col), or null when it does not fit.
function cover(grid, cells, row, col) {
  const [ar, ac] = cells[0];
  const out = [];
  for (const [r, c] of cells) {
    const R = row + r - ar, C = col + c - ac;
    if (R < 0 || C < 0 || R >= grid.length || C >= grid[0].length || grid[R][C]) return null;
    out.push([R, C]);
  }
  return out;
}

// The board after a drop, and how many lines (columns and rows) it emptied.
function afterDrop(grid, covered) {
  const next = grid.map((row) => [...row]);
  for (const [r, c] of covered) next[r][c] = true;
  const rows = next.map((row, r) => (row.every(Boolean) ? r : -1)).filter((r) => r >= 0);
  const cols = next[0].map((_, c) => (next.every((row) => row[c]) ? c : -1)).filter((c) => c >= 0);
  for (const r of rows) next[r].fill(false);
  for (const c of cols) for (const row of next) row[c] = false;
  return { grid: next, lines: rows.length + cols.length };
}

// Every drop the tray allows now.
function moves(grid, tray, shapes) {
  const out = [];
  tray.forEach((slot, s) => {
    if (slot.state === 'Null' || !slot.type) return;
    const cells = turned(shapes[slot.type], slot.turns);
    for (let row = 0; row < grid.length; ++row) {
      for (let col = 0; col < grid[0].length; ++col) {
        const covered = cover(grid, cells, row, col);
        if (covered) out.push({ slot, s, row, col, covered, ...afterDrop(grid, covered) });
      }
    }
  });
  return out;
}

// Ends the game soon: no line cleared if that can be helped, then the drop
// that leaves the other tray pieces the fewest places to go, then the
// biggest piece, its blocks touching as few others as can be, so the free
// room breaks up into holes that big pieces miss.
function choose(grid, tray, shapes, all) {
  const touching = (m) => {
    let n = 0;
    for (const [r, c] of m.covered) {
      for (const [dr, dc] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) if (grid[r + dr]?.[c + dc]) ++n;
    }
    return n;
  };
  const left = (m) => moves(m.grid, tray.map((slot, s) => (s === m.s ? { state: 'Null' } : slot)), shapes).length;
  const cost = (m) => [m.lines > 0 ? 1 : 0, left(m), -m.covered.length, touching(m), m.row, m.col];
  const less = (a, b) => {
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return a[i] < b[i];
    return false;
  };
  let best = null;
  let bestCost = null;
  for (const m of all) {
    const c = cost(m);
    if (!best || less(c, bestCost)) [best, bestCost] = [m, c];
  }
  return best;
}

await runTest('web_browser_game_over_touch', async (browser) => {
  const shapes = readShapes(path.resolve(here, '../../data/patterns.txt'));
  const server = await serve({ '/': o.web });
  const page = await openPage(browser, { width: 390, height: 844, scale: 2, touch: true });
  await page.goto(server.base + 'index.html?seed=5');
  const fingers = await Fingers.on(page);
  const t0 = Date.now();
  let d = await playTutorial(page, fingers);
  const t1 = Date.now();
  check(d.score === 0 && d.board.every((r) => r === '0000000000'), `the first deal is not a fresh game: ${JSON.stringify(d.board)}`);

  let grid = gridOf(d.board);
  let score = 0;
  let drops = 0;
  let cleared = 0;
  for (;;) {
    for (const slot of d.tray) check(slot.state === 'Null' || shapes[slot.type], `tray piece ${slot.type} is not in the pattern table`);
    const all = moves(grid, d.tray, shapes);
    if (all.length === 0) break;
    check(d.state === 'Ingame', `a piece fits but the game is ${d.state}`);
    d.tray.forEach((slot, s) => {
      const fits = all.some((m) => m.s === s);
      if (slot.state !== 'Null') check((slot.state === 'Show') === fits, `slot ${s} (${slot.type} turned ${slot.turns}) is ${slot.state} but fits: ${fits}`);
    });
    check(++drops <= MAX_DROPS, `no game over after ${MAX_DROPS} drops`);
    const m = choose(grid, d.tray, shapes, all);
    await fingers.drag(m.s, m.row, m.col);
    score += m.covered.length + LINE_POINTS[Math.min(m.lines, 7)];
    cleared += m.lines;
    grid = m.grid;
    const want = rowsOf(grid).join('');
    const emptied = d.tray.filter((slot) => slot.state !== 'Null').length === 1;
    // The board takes the blocks and the slot empties in the frame of the drop.
    d = await waitForDump(page, (n) => n.board.join('') === want, `the drop of ${m.slot.type} from slot ${m.s} on ${m.row},${m.col}`);
    if (emptied) d = await waitForDump(page, (n) => n.tray.every((t) => t.state !== 'Null'), 'the next deal');
    else check(d.tray[m.s].state === 'Null', `slot ${m.s} kept its piece after the drop: ${JSON.stringify(d.tray[m.s])}`);
    d = await waitForDump(page, (n) => n.score === score, `the score ${score} after drop ${drops}`);
    // Screen readers hear the new score from the polite live region.
    await page.waitForFunction((t) => document.getElementById('announce').textContent === t, { timeout: 5000 }, `Score ${score}`)
      .catch(async () => check(false, `after drop ${drops} the live region says "${await page.$eval('#announce', (e) => e.textContent)}", not "Score ${score}"`));
  }

  const t2 = Date.now();
  // Nothing fits: the game ends by itself, and its panel shows the score.
  d = await waitForDump(
    page,
    (n) => n.state === 'GameOver' && n.panels.includes('game_over') && n.panelAlpha.game_over >= 1 && n.ads.onScreen === '',
    'the game-over panel',
    15000,
  );
  check(d.board.join('') === rowsOf(grid).join(''), `the lost board is not the one the drops made: ${JSON.stringify(d.board)}`);
  for (const [s, slot] of d.tray.entries()) check(slot.state !== 'Show', `slot ${s} still offers ${slot.type} after the game is lost`);
  check(d.score === score && d.scoreText === String(score), `the game ended with ${d.score} ("${d.scoreText}"), the drops made ${score}`);
  await page.waitForFunction(() => document.getElementById('announce').textContent.startsWith('Game over'), { timeout: 5000 }).catch(() => {});
  const said = await page.$eval('#announce', (e) => e.textContent);
  check(said === `Game over. Score ${score}. Best ${d.bestText}.`, `at game over the live region says "${said}"`);
  const shown = Object.values((d.texts && d.texts.game_over) || {});
  check(shown.includes(String(score)), `the game-over panel does not show ${score}: ${JSON.stringify(d.texts.game_over)}`);
  check(page.errors.length === 0, `the page threw: ${page.errors.join('; ')}`);
  const secs = (a, b) => ((b - a) / 1000).toFixed(1);
  console.log(`game over after ${drops} drops, ${cleared} lines cleared, score ${score}; tutorial ${secs(t0, t1)} s, game ${secs(t1, t2)} s, panel ${secs(t2, Date.now())} s`);
  await server.close();
});
