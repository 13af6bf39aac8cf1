// Suite scenarios run in the page give the dumps of the desktop's headless
// run with the same seed and size, apart from the fields that name the platform.
import path from 'node:path';
import { serve, openPage, check, runTest, options } from './harness.mjs';
import { runNative, dumpLines, workDir } from './native.mjs';

const o = options();
const SCENARIOS = ['drop_clears_row_and_column', 'game_over_try_again', 'pause_home_sound_back'];
const SEED = 7;
// Fields that say which platform runs the game, not what the game did.
const PLATFORM_FIELDS = [];

function withoutPlatform(line) {
  const d = JSON.parse(line);
  for (const f of PLATFORM_FIELDS) delete d[f];
  return d;
}

// The first difference between two JSON values, as a path, or null.
function difference(a, b, at = '') {
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null)) return `${at}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
  if (a && typeof a === 'object') {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const k of keys) {
      if (!(k in a) || !(k in b)) return `${at}.${k}: only in the ${k in a ? 'page' : 'desktop'} run`;
      const d = difference(a[k], b[k], `${at}.${k}`);
      if (d) return d;
    }
    return null;
  }
  return a === b ? null : `${at}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
}

await runTest('web_browser_scenarios', async (browser) => {
  const server = await serve({ '/': o.web, '/scenarios/': o.scenarios });
  for (const name of SCENARIOS) {
    const dir = workDir(o, `scenario_${name}`);
    const native = dumpLines(await runNative(o, dir, ['--seed', String(SEED), '--size', '540x960', '--script', path.join(o.scenarios, `${name}.scn`)]));
    check(native.length > 0, `the desktop run of ${name} printed no dump`);
    const page = await openPage(browser, { width: 540, height: 960 });
    await page.goto(`${server.base}index.html?seed=${SEED}&script=scenarios/${name}.scn`);
    await page.waitForFunction(() => document.title === 'done' || document.title === 'failed', { timeout: 120000, polling: 100 });
    const result = await page.evaluate(() => ({ status: window.blockpuzzle.scriptStatus, text: document.getElementById('dumps').textContent }));
    check(result.status === 0, `${name} ended with status ${result.status} in the page:\n${result.text.slice(-2000)}`);
    const web = dumpLines(result.text);
    check(web.length === native.length, `${name}: ${web.length} dumps in the page, ${native.length} on the desktop`);
    web.forEach((line, i) => {
      const d = difference(withoutPlatform(line), withoutPlatform(native[i]));
      check(d === null, `${name}, dump ${i + 1}: the page and the desktop differ at ${d}`);
    });
    console.log(`${name}: ${web.length} dumps agree`);
    await page.close();
  }
  await server.close();
});
