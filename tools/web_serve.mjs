// Serves the browser build's site (scripts/web --serve, the browser tests,
// the figures): only the folders it is given, each file's precompressed .br
// or .gz twin where the browser takes it, a year's cache lifetime for
// content-hashed names and a check on every load for the rest.
// --slow-4g shapes the answers as Lighthouse's slow 4G link (150 ms before
// each answer, 1.6 Mbit/s shared by all of them), the same for every
// browser engine (Firefox has no network throttling of its own to drive).
//   node tools/web_serve.mjs DIR [--port 8080] [--host 127.0.0.1] [--slow-4g]
import http from 'node:http';
import { Transform } from 'node:stream';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.wav': 'audio/wav', '.woff2': 'font/woff2', '.otf': 'font/otf',
  '.ttf': 'font/ttf', '.scn': 'text/plain; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
};
// name.0123456789.ext, as the site builder names what never changes.
const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;
export const LONG_CACHE = 'public, max-age=31536000, immutable';

// The encodings the request accepts, best first, of those kept beside the files.
function encodings(header) {
  const offered = String(header || '')
    .split(',')
    .map((s) => s.trim().split(';'))
    .filter(([, q]) => !q || !/^q=0(\.0*)?$/.test(q.trim()))
    .map(([name]) => name.trim().toLowerCase());
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => offered.includes(name));
}

export const SLOW_4G = { latencyMs: 150, bitsPerSecond: 1.6e6 };

// One link that all answers share: each piece of a body leaves once the
// pieces before it (of any answer) have had their time on the wire.
class Link {
  constructor({ latencyMs, bitsPerSecond }) {
    this.latencyMs = Math.max(0, Number(latencyMs) || 0);
    this.msPerByte = bitsPerSecond > 0 ? 8000 / bitsPerSecond : 0;
    this.freeAt = 0;
  }

  // A promise of the round trip before an answer starts.
  wait() {
    return new Promise((r) => setTimeout(r, this.latencyMs));
  }

  body() {
    const link = this;
    return new Transform({
      transform(chunk, _enc, done) {
        const pieces = [];
        for (let i = 0; i < chunk.length; i += 16384) pieces.push(chunk.subarray(i, i + 16384));
        const next = () => {
          if (!pieces.length) return done();
          const piece = pieces.shift();
          link.freeAt = Math.max(Date.now(), link.freeAt) + piece.length * link.msPerByte;
          setTimeout(() => {
            this.push(piece);
            next();
          }, Math.max(0, link.freeAt - Date.now()));
          return undefined;
        };
        next();
      },
    });
  }
}

// roots: {'/': dir, '/scenarios/': dir}; the longest matching prefix wins.
// onRequest(pathname, {encoding, bytes}) sees each answer (the tests count
// them); link (a Link) slows them as a phone's network does.
export function siteHandler(roots, { onRequest = () => {}, link = null } = {}) {
  const prefixes = Object.keys(roots).sort((a, b) => b.length - a.length);
  return (req, res) => {
    const url = new URL(req.url, 'http://site');
    const prefix = prefixes.find((p) => url.pathname.startsWith(p));
    let rel;
    try {
      rel = prefix === undefined ? null : decodeURIComponent(url.pathname.slice(prefix.length));
    } catch (e) {
      rel = null;
    }
    if (rel === '' || (rel && rel.endsWith('/'))) rel += 'index.html';
    const root = prefix === undefined ? null : path.resolve(roots[prefix]);
    const file = rel === null ? null : path.resolve(root, rel);
    // Nothing outside the folder, and no hidden file.
    if (!file || !file.startsWith(root + path.sep) || rel.split('/').some((part) => part.startsWith('.'))) {
      res.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
      onRequest(url.pathname, { status: 404 });
      return;
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { allow: 'GET, HEAD' }).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
        onRequest(url.pathname, { status: 404 });
        return;
      }
      let body = file;
      let encoding = null;
      for (const [name, ext] of encodings(req.headers['accept-encoding'])) {
        if (fs.existsSync(file + ext)) {
          body = file + ext;
          encoding = name;
          break;
        }
      }
      let size;
      try {
        size = fs.statSync(body).size;
      } catch (e) {
        // Gone since the look above (a rebuild under way).
        res.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
        onRequest(url.pathname, { status: 404 });
        return;
      }
      const headers = {
        'content-type': TYPES[path.extname(file)] || 'application/octet-stream',
        'cache-control': HASHED.test(file) ? LONG_CACHE : 'no-cache',
        'content-length': size,
        vary: 'Accept-Encoding',
        'x-content-type-options': 'nosniff',
      };
      if (encoding) headers['content-encoding'] = encoding;
      const answer = () => {
        res.writeHead(200, headers);
        onRequest(url.pathname, { status: 200, encoding, bytes: headers['content-length'], raw: st.size });
        if (req.method === 'HEAD') return res.end();
        const stream = fs.createReadStream(body).on('error', () => res.destroy());
        return (link ? stream.pipe(link.body()) : stream).pipe(res);
      };
      if (link) link.wait().then(answer);
      else answer();
    });
  };
}

// The site on host:port (0: a free port). slow: {latencyMs, bitsPerSecond}
// (SLOW_4G) or null; drop(pathname): the tests' network fault, a request
// whose connection breaks without an answer.
export async function serveSite(roots, { port = 0, host = '127.0.0.1', onRequest, slow = null, drop = () => false } = {}) {
  const link = slow ? new Link(slow) : null;
  let handler = siteHandler(roots, { onRequest, link });
  let offline = false;
  const server = http.createServer((req, res) => {
    if (offline || drop(new URL(req.url, 'http://site').pathname)) req.socket.destroy();
    else handler(req, res);
  });
  const sockets = new Set();
  server.on('connection', (s) => {
    if (offline) {
      s.destroy();
      return;
    }
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  return {
    base: `http://${host}:${server.address().port}/`,
    // Cuts the network and keeps the port (no other server can take the
    // address): every connection breaks until restore, which may bring
    // other folders (a rebuilt site).
    cut: () => {
      offline = true;
      for (const s of sockets) s.destroy();
    },
    restore: (newRoots = null) => {
      if (newRoots) handler = siteHandler(newRoots, { onRequest, link });
      offline = false;
    },
    close: () =>
      new Promise((resolve) => {
        for (const s of sockets) s.destroy();
        server.close(() => resolve());
      }),
  };
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const opt = (name, fallback) => (args.includes(`--${name}`) ? args[args.indexOf(`--${name}`) + 1] : fallback);
  const valued = new Set(['--port', '--host']);
  const dir = args.find((a, i) => !a.startsWith('--') && !(i > 0 && valued.has(args[i - 1])));
  if (!dir || !fs.existsSync(dir)) {
    console.error('usage: node tools/web_serve.mjs DIR [--port 8080] [--host 127.0.0.1] [--slow-4g]');
    process.exit(2);
  }
  const slow = args.includes('--slow-4g') ? SLOW_4G : null;
  const site = await serveSite({ '/': dir }, { port: Number(opt('port', 8080)), host: opt('host', '127.0.0.1'), slow });
  console.log(`web: serving ${path.resolve(dir)} on ${site.base}${slow ? ' as slow 4G (150 ms, 1.6 Mbit/s)' : ''}`);
}
