// The site scripts/web lays out and how it is served:
// - every hashed name is its content's hash, every name the page, the
//   manifest and the worker give is there, every .br/.gz twin unpacks to
//   its file, and nothing of a build tree is in the folder;
// - the server sends the twin the request accepts with its
//   Content-Encoding, a year's cache lifetime for hashed names only, and
//   nothing outside the folder.
//   node node_site.mjs build-web
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import crypto from 'node:crypto';
import http from 'node:http';
import { serveSite, LONG_CACHE } from '../../tools/web_serve.mjs';

const site = path.resolve(process.argv[2] || 'build-web');
const problems = [];
const check = (ok, text) => {
  if (!ok) problems.push(text);
};

function walk(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? walk(path.join(dir, e.name)) : [path.join(dir, e.name)]);
}
const rel = (f) => path.relative(site, f).split(path.sep).join('/');
const files = walk(site).map(rel);
const has = (r) => files.includes(r);

// ---- The folder ----------------------------------------------------------------
check(!files.some((f) => /(^|\/)(cmake|CMakeFiles)\/|CMakeCache\.txt$|\.ninja$/.test(f)),
  `a build tree is in the site: ${files.filter((f) => /cmake|ninja/i.test(f)).slice(0, 3)}`);
for (const f of files.filter((x) => /\.[0-9a-f]{10}\.[a-z0-9]+$/.test(x))) {
  const want = f.match(/\.([0-9a-f]{10})\.[a-z0-9]+$/)[1];
  const got = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, f))).digest('hex').slice(0, 10);
  check(want === got, `${f} is named for hash ${want}, its content hashes to ${got}`);
}
for (const [ext, unpack] of [['.br', zlib.brotliDecompressSync], ['.gz', zlib.gunzipSync]]) {
  for (const f of files.filter((x) => x.endsWith(ext))) {
    const plain = f.slice(0, -ext.length);
    check(has(plain), `${f} has no plain file beside it`);
    if (has(plain)) check(unpack(fs.readFileSync(path.join(site, f))).equals(fs.readFileSync(path.join(site, plain))), `${f} does not unpack to ${plain}`);
  }
}
// A file of a few bytes may not shrink; the rest must have both.
const sizeable = (f) => fs.statSync(path.join(site, f)).size > 1024;
for (const f of files.filter((x) => /\.(js|wasm|json|html)$/.test(x) && sizeable(x))) check(has(f + '.br') && has(f + '.gz'), `${f} has no .br and .gz twins`);

// The page's list of files, its links, the manifest's and the worker's names.
const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
const listed = JSON.parse(page.match(/<script type="application\/json" id="site">(.*?)<\/script>/s)[1]);
for (const [name, url] of Object.entries(listed.files)) check(has(url), `the page names ${url} for ${name}; it is not in the site`);
for (const m of page.matchAll(/(?:href|src)="([^"]+)"/g)) check(has(m[1]), `the page links ${m[1]}, not in the site`);
const importMap = JSON.parse(page.match(/<script type="importmap">(.*?)<\/script>/s)[1]);
for (const url of Object.values(importMap.imports)) check(has(url.replace(/^\.\//, '')), `the import map names ${url}, not in the site`);
check(Object.keys(listed.firstFrame).includes('blockpuzzle.wasm'), 'the first frame does not wait for the module');
check(!Object.keys(listed.firstFrame).some((f) => /praise|gameover|fonts\/[^.]+\.woff2$/.test(f)),
  `the first frame waits for files the loading scene does not draw: ${Object.keys(listed.firstFrame)}`);
const manifest = JSON.parse(fs.readFileSync(path.join(site, listed.files['assets/manifest.json']), 'utf8'));
for (const a of manifest.assets) {
  for (const key of ['file', 'index']) if (a[key]) check(has('assets/' + a[key]), `the manifest names ${a[key]} for ${a.name}; it is not in the site`);
  check(a.kind !== 'sound' || !a.file, `the manifest still ships the clip ${a.name} as a file`);
}
const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
const kept = JSON.parse(worker.match(/const FILES = (\[.*?\]);/s)[1]);
for (const url of kept) check(has(url), `the worker keeps ${url}, not in the site`);
for (const url of Object.values(listed.firstFrame).length ? Object.keys(listed.firstFrame).map((f) => listed.files[f]) : []) {
  check(kept.includes(url), `the worker does not keep ${url}, which the first frame needs offline`);
}
for (const face of listed.fonts) check(!kept.includes(listed.files['assets/' + face.full]), `the worker fetches the whole face ${face.full} at install`);

// ---- The server ------------------------------------------------------------------
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-site-'));
fs.mkdirSync(path.join(dir, 'sub'));
const body = 'console.log("hello");\n'.repeat(50);
fs.writeFileSync(path.join(dir, 'app.0123456789.js'), body);
fs.writeFileSync(path.join(dir, 'app.0123456789.js.br'), zlib.brotliCompressSync(body));
fs.writeFileSync(path.join(dir, 'app.0123456789.js.gz'), zlib.gzipSync(body));
fs.writeFileSync(path.join(dir, 'sub', 'index.html'), '<!doctype html><title>t</title>');
fs.writeFileSync(path.join(dir, '.secret'), 'no');
fs.writeFileSync(path.join(os.tmpdir(), 'bp-outside.txt'), 'no');
const server = await serveSite({ '/': dir });

function get(p, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.get(server.base + p.replace(/^\//, ''), { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
  });
}

const cases = [
  // [what, path, accept-encoding, status, content-encoding, cache-control]
  ['brotli first', '/app.0123456789.js', 'gzip, deflate, br', 200, 'br', LONG_CACHE],
  ['gzip when brotli is not taken', '/app.0123456789.js', 'gzip', 200, 'gzip', LONG_CACHE],
  ['brotli refused by q=0', '/app.0123456789.js', 'br;q=0, gzip', 200, 'gzip', LONG_CACHE],
  ['plain without Accept-Encoding', '/app.0123456789.js', '', 200, undefined, LONG_CACHE],
  ['a plain name is checked on every load', '/sub/', 'br', 200, undefined, 'no-cache'],
  ['a hidden file', '/.secret', '', 404],
  ['a path out of the folder', '/../bp-outside.txt', '', 404],
  ['an encoded path out of the folder', '/%2e%2e/bp-outside.txt', '', 404],
  ['a missing file', '/cmake/CMakeCache.txt', '', 404],
];
for (const [what, p, enc, status, encoding, cache] of cases) {
  const r = await get(p, enc ? { 'accept-encoding': enc } : {});
  check(r.status === status, `${what}: ${p} answered ${r.status}, not ${status}`);
  if (status !== 200) continue;
  check(r.headers['content-encoding'] === encoding, `${what}: Content-Encoding ${r.headers['content-encoding']}, not ${encoding}`);
  check(r.headers['cache-control'] === cache, `${what}: Cache-Control ${r.headers['cache-control']}, not ${cache}`);
  check(r.headers.vary === 'Accept-Encoding', `${what}: no Vary: Accept-Encoding`);
  const plain = encoding === 'br' ? zlib.brotliDecompressSync(r.body) : encoding === 'gzip' ? zlib.gunzipSync(r.body) : r.body;
  if (p.endsWith('.js')) {
    check(plain.toString() === body, `${what}: the body does not unpack to the file`);
    check(r.headers['content-type'].startsWith('text/javascript'), `${what}: type ${r.headers['content-type']}`);
  }
}
await server.close();
fs.rmSync(dir, { recursive: true, force: true });

if (problems.length) {
  console.error(`web_node_site: FAILED:\n  ${problems.join('\n  ')}`);
  process.exit(1);
}
console.log(`web_node_site: ${files.length} files checked, ${cases.length} requests answered as they should`);
