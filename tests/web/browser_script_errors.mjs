// A script the desktop refuses is refused in the page too, with the same
// status and its reason beside the (absent) dumps: a bad seed in the
// address, a services file named by the script's "# args:" line that is
// not one. A good seed still runs.
import { serve, openPage, check, runTest, options } from './harness.mjs';
import { dumpLines } from './native.mjs';

const o = options();

async function runInPage(browser, base, query) {
  const page = await openPage(browser, { width: 540, height: 960 });
  await page.goto(`${base}index.html?${query}`);
  await page.waitForFunction(() => document.title === 'done' || document.title === 'failed', { timeout: 120000, polling: 100 });
  const result = await page.evaluate(() => ({ status: window.blockpuzzle.scriptStatus, text: document.getElementById('dumps').textContent }));
  await page.close();
  return result;
}

await runTest('web_browser_script_errors', async (browser) => {
  const server = await serve({ '/': o.web, '/scenarios/': o.scenarios });
  const cases = [
    { query: 'seed=-1&script=scenarios/drop_clears_row_and_column.scn', status: 2, says: "--seed takes a whole number, not '-1'" },
    { query: 'seed=abc&script=scenarios/drop_clears_row_and_column.scn', status: 2, says: "--seed takes a whole number, not 'abc'" },
    { query: 'seed=1e308&script=scenarios/drop_clears_row_and_column.scn', status: 2, says: "--seed takes a whole number, not '1e308'" },
    { query: 'script=scenarios/malformed_services_file.scn', status: 2, says: 'malformed.json' },
    { query: 'seed=7&script=scenarios/drop_clears_row_and_column.scn', status: 0, says: '' },
  ];
  for (const c of cases) {
    const result = await runInPage(browser, server.base, c.query);
    check(result.status === c.status, `${c.query}: status ${result.status}, not ${c.status}:\n${result.text.slice(-1000)}`);
    check(result.text.includes(c.says), `${c.query}: the page does not say "${c.says}":\n${result.text.slice(-1000)}`);
    const dumps = dumpLines(result.text).length;
    check(c.status === 0 ? dumps > 0 : dumps === 0, `${c.query}: ${dumps} dumps`);
    console.log(`${c.query}: status ${result.status}`);
  }
  await server.close();
});
