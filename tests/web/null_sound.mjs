// A sound server of the test's own for headless Firefox, which keeps its
// audio context suspended when it finds no output at all: Debian's
// pulseaudio with one null sink, on a socket in a temporary folder, so no
// desktop's sound is touched and parallel tests do not share one.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

function found(program) {
  try {
    execFileSync('sh', ['-c', `command -v ${program}`], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

export const nullSoundAvailable = found('pulseaudio');

// Starts the server; resolves to the environment a browser needs to play
// through it, or null (one line said) when there is none.
export async function startNullSound() {
  if (!nullSoundAvailable) {
    console.log('null sound: no pulseaudio, the browser runs without a sound output');
    return null;
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-sound-'));
  const socket = path.join(dir, 'native');
  fs.writeFileSync(path.join(dir, 'default.pa'),
    `load-module module-native-protocol-unix auth-anonymous=1 socket=${socket}\n` +
    'load-module module-null-sink sink_name=silent\nset-default-sink silent\n');
  const env = { ...process.env, XDG_RUNTIME_DIR: dir, PULSE_RUNTIME_PATH: dir, PULSE_STATE_PATH: dir, HOME: dir };
  // An orphan left by a killed test ends itself a minute after its last client.
  const child = spawn('pulseaudio', ['-n', '-F', path.join(dir, 'default.pa'), '--daemonize=no', '--exit-idle-time=60',
    '--use-pid-file=no', '--disable-shm=yes', '--log-target=stderr'], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  child.stderr.on('data', (d) => { log = (log + d).slice(-2000); });
  const stop = () => {
    child.kill('SIGKILL');
    fs.rmSync(dir, { recursive: true, force: true });
  };
  process.on('exit', stop);
  for (let i = 0; i < 100 && !fs.existsSync(socket); ++i) {
    if (child.exitCode !== null) break;
    await new Promise((r) => setTimeout(r, 50));
  }
  if (!fs.existsSync(socket)) {
    console.log(`null sound: pulseaudio did not start (${log.trim().split('\n').pop() || 'no socket'}), the browser runs without a sound output`);
    stop();
    return null;
  }
  return { env: { PULSE_SERVER: `unix:${socket}` }, stop };
}
