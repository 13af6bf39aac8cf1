// The desktop program's headless runs, for comparison with the page.
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export function workDir(o, name) {
  const base = o.work || fs.mkdtempSync(path.join(os.tmpdir(), 'bp-web-'));
  const dir = path.join(base, name);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}

// Runs `native --headless` with a fresh data directory; gives its stdout.
export function runNative(o, dir, args) {
  return new Promise((resolve, reject) => {
    execFile(o.native, ['--headless', '--data-dir', path.join(dir, 'data'), ...args], { maxBuffer: 64 << 20, timeout: 300000 },
      (err, stdout, stderr) => {
        if (err && err.code !== 0 && typeof err.code === 'number') {
          reject(new Error(`${o.native} ${args.join(' ')} exited with ${err.code}: ${stderr}`));
          return;
        }
        if (err && typeof err.code !== 'number') {
          reject(err);
          return;
        }
        resolve(stdout);
      });
  });
}

// The JSON lines of a run's output (other lines are the game's log).
export function dumpLines(text) {
  return text.split('\n').filter((l) => l.startsWith('{'));
}
