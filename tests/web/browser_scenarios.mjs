// Suite scenarios run in the page give the dumps of the desktop's headless
// run with the same seed and size. No dump field names the platform; what
// two desktop runs of one seed differ in (ids made from the clock) is left out.
import path from 'node:path';
import { serve, openPage, check, runTest, options } from './harness.mjs';
import { runNative, dumpLines, workDir } from './native.mjs';

const o = options();
const SCENARIOS = ['drop_clears_row_and_column', 'game_over_try_again', 'pause_home_sound_back',
  'held_piece_pick_up_and_fly_back', 'login_round', 'developer_panel_test_ads_debugger'];
const SEED = 7;

// Every path where two JSON values differ ("" for the whole value).
function differences(a, b, at = '', out = []) {
  const kind = (v) => (v === null ? 'null' : Array.isArray(v) ? 'array' : typeof v);
  if (kind(a) !== kind(b)) {
    out.push(at);
  } else if (kind(a) === 'array' || kind(a) === 'object') {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const k of keys) {
      if (!(k in a) || !(k in b)) out.push(`${at}.${k}`);
      else differences(a[k], b[k], `${at}.${k}`, out);
    }
  } else if (a !== b) {
    out.push(at);
  }
  return out;
}

const at = (v, p) => p.split('.').slice(1).reduce((o, k) => (o == null ? undefined : o[k]), v);

await runTest('web_browser_scenarios', async (browser) => {
  const server = await serve({ '/': o.web, '/scenarios/': o.scenarios });
  for (const name of SCENARIOS) {
    const script = path.join(o.scenarios, `${name}.scn`);
    const args = ['--seed', String(SEED), '--size', '540x960', '--script', script];
    const native = dumpLines(await runNative(o, workDir(o, `scenario_${name}_a`), args));
    check(native.length > 0, `the desktop run of ${name} printed no dump`);
    // What differs between two desktop runs of one seed (ids made from the
    // clock) is no part of the comparison either.
    const again = dumpLines(await runNative(o, workDir(o, `scenario_${name}_b`), args));
    const unsteady = new Set(native.flatMap((l, i) => differences(JSON.parse(l), JSON.parse(again[i] || 'null'))));
    const page = await openPage(browser, { width: 540, height: 960 });
    await page.goto(`${server.base}index.html?seed=${SEED}&script=scenarios/${name}.scn`);
    await page.waitForFunction(() => document.title === 'done' || document.title === 'failed', { timeout: 120000, polling: 100 });
    const result = await page.evaluate(() => ({ status: window.blockpuzzle.scriptStatus, text: document.getElementById('dumps').textContent }));
    check(result.status === 0, `${name} ended with status ${result.status} in the page:\n${result.text.slice(-2000)}`);
    const web = dumpLines(result.text);
    check(web.length === native.length, `${name}: ${web.length} dumps in the page, ${native.length} on the desktop`);
    web.forEach((line, i) => {
      const w = JSON.parse(line);
      const n = JSON.parse(native[i]);
      const off = differences(w, n).filter((p) => !unsteady.has(p));
      check(off.length === 0, `${name}, dump ${i + 1}: the page and the desktop differ at ` +
        off.slice(0, 5).map((p) => `${p} (${JSON.stringify(at(w, p))} vs ${JSON.stringify(at(n, p))})`).join(', '));
    });
    if (unsteady.size) console.log(`${name}: left out, as two desktop runs differ there too: ${[...unsteady].join(', ')}`);
    console.log(`${name}: ${web.length} dumps agree`);
    await page.close();
  }
  await server.close();
});
