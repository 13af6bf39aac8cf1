#!/usr/bin/env python3
"""Lays out the browser build's site from the page, the module and the art.

  web_site.py --page web --assets build/assets --module M.wasm --sources src data --out build-web

Stages: copy; optimise the pictures (optipng, lossless); subset the fonts to
the glyphs the game's own texts use (fontTools), the whole faces kept as the
fallback for a remote text; give every file the page loads a content-hashed
name beside its plain one and point the manifest, the page and the service
worker at those; write .br and .gz beside each file that shrinks.
"""
import argparse
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

import brotli
from fontTools import subset as ftsubset
from fontTools.ttLib import TTFont

# The faces the page sets text in: (family, source file, where to find it).
FACES = [
    ('BP Display', 'LeagueSpartan-Bold.otf', 'assets'),
    ('BP Sans', 'DejaVuSans.ttf', '/usr/share/fonts/truetype/dejavu'),
    ('BP Sans Bold', 'DejaVuSans-Bold.ttf', '/usr/share/fonts/truetype/dejavu'),
]
# Pictures the loading scene draws: frame 1 waits for these alone.
LOADING_PICTURES = ['app_icon', 'spinner']
# Its texts are bold: frame 1 waits for the first of these faces there is.
LOADING_FACES = ['BP Display', 'BP Sans Bold']
UNHASHED = {'index.html', 'sw.js', 'remote_config.json'}
COMPRESSED_ALREADY = {'.png', '.woff2', '.br', '.gz', '.jpg', '.webp'}
HASH_CHARS = 10


def log(text):
    print(f'web_site: {text}', file=sys.stderr)


def digest(data):
    return hashlib.sha256(data).hexdigest()[:HASH_CHARS]


def hashed_name(rel, data):
    stem, dot, ext = rel.rpartition('.')
    return f'{stem}.{digest(data)}.{ext}' if dot else f'{rel}.{digest(data)}'


# ---- 1. Copy ---------------------------------------------------------------------
def copy_inputs(page, assets, module, out):
    if out.exists():
        shutil.rmtree(out)
    shutil.copytree(page, out)
    shutil.copyfile(module, out / 'blockpuzzle.wasm')
    doc = json.loads((assets / 'manifest.json').read_text())
    kept = []
    (out / 'assets').mkdir(exist_ok=True)
    for item in doc.get('assets', []):
        kind = item.get('kind')
        # The overview sheet is for people and the desktop icons for an
        # installed game's icon theme; the clips are synthesised by the module.
        if kind in ('contact_sheet', 'desktop_icon'):
            continue
        if kind == 'sound':
            item = {k: v for k, v in item.items() if k not in ('file', 'bytes')}
        else:
            shutil.copyfile(assets / item['file'], out / 'assets' / item['file'])
        kept.append(item)
    doc['assets'] = kept
    return doc


# ---- 2. Pictures -------------------------------------------------------------------
def optimise_pictures(out, doc):
    files = [out / 'assets' / a['file'] for a in doc['assets'] if a.get('file', '').endswith('.png')]
    if not shutil.which('optipng'):
        log('optipng is missing (package optipng): pictures are shipped as drawn')
        return
    before = sum(f.stat().st_size for f in files)
    subprocess.run(['optipng', '-quiet', '-o2', '-strip', 'all', *map(str, files)], check=True)
    after = sum(f.stat().st_size for f in files)
    for a in doc['assets']:
        if a.get('file', '').endswith('.png'):
            a['bytes'] = (out / 'assets' / a['file']).stat().st_size
    log(f'pictures {before} -> {after} bytes')


# ---- 3. Fonts -------------------------------------------------------------------
def game_characters(sources):
    """Printable ASCII and every other character in the game's own sources."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for root in sources:
        for f in Path(root).rglob('*'):
            if f.is_file() and f.suffix in ('.cpp', '.h', '.txt', '.json'):
                chars.update(ch for ch in f.read_text(errors='ignore') if ord(ch) > 0x7E and ch.isprintable())
    return chars


def ranges(codepoints):
    """CSS unicode-range text for a set of code points."""
    cps = sorted(codepoints)
    parts = []
    i = 0
    while i < len(cps):
        j = i
        while j + 1 < len(cps) and cps[j + 1] == cps[j] + 1:
            j += 1
        parts.append(f'U+{cps[i]:X}' if i == j else f'U+{cps[i]:X}-{cps[j]:X}')
        i = j + 1
    return ', '.join(parts)


def complement(codepoints):
    cps = sorted(codepoints)
    gaps = []
    start = 0
    for c in cps:
        if c > start:
            gaps.append((start, c - 1))
        start = c + 1
    if start <= 0x10FFFF:
        gaps.append((start, 0x10FFFF))
    return ', '.join(f'U+{a:X}' if a == b else f'U+{a:X}-{b:X}' for a, b in gaps)


def make_fonts(out, assets, chars):
    fonts_dir = out / 'assets' / 'fonts'
    fonts_dir.mkdir(parents=True, exist_ok=True)
    faces = []
    for family, name, where in FACES:
        src = (assets / 'fonts' / name) if where == 'assets' else Path(where) / name
        if not src.exists():
            log(f'font {src} is missing: {family} falls back to sans-serif')
            continue
        stem = Path(name).stem
        full = TTFont(src)
        covered = {cp for cp in full.getBestCmap() if chr(cp) in chars}
        full.flavor = 'woff2'
        full.save(fonts_dir / f'{stem}.woff2')
        opts = ftsubset.Options()
        opts.flavor = 'woff2'
        opts.layout_features = ['kern', 'liga', 'calt']
        opts.name_IDs = []
        opts.notdef_outline = True
        opts.drop_tables += ['FFTM']
        part = TTFont(src)
        sub = ftsubset.Subsetter(opts)
        sub.populate(unicodes=covered)
        sub.subset(part)
        part.flavor = 'woff2'
        part.save(fonts_dir / f'{stem}.subset.woff2')
        faces.append({'family': family, 'subset': f'fonts/{stem}.subset.woff2', 'full': f'fonts/{stem}.woff2',
                      'subsetRange': ranges(covered), 'fullRange': complement(covered)})
        log(f'{name}: {len(covered)} glyphs, subset {(fonts_dir / f"{stem}.subset.woff2").stat().st_size} bytes, '
            f'whole face {(fonts_dir / f"{stem}.woff2").stat().st_size} bytes')
    # The plain copies the earlier builds shipped are not loaded any more.
    for f in fonts_dir.iterdir():
        if f.suffix in ('.otf', '.ttf'):
            f.unlink()
    return faces


# ---- 4. Content-hashed names ---------------------------------------------------------
def add_hashed(out, rel, names):
    data = (out / rel).read_bytes()
    h = hashed_name(rel, data)
    # The same file under both names: the plain one is for tools and tests.
    os.link(out / rel, out / h)
    names[rel] = {'url': h, 'bytes': len(data)}
    return h


def hash_site(out, doc, faces):
    names = {}
    # Pictures and sheet indexes first: the manifest names them.
    for a in doc['assets']:
        for key in ('file', 'index'):
            if a.get(key):
                rel = 'assets/' + a[key]
                if rel not in names:
                    add_hashed(out, rel, names)
                a[key] = names[rel]['url'][len('assets/'):]
    (out / 'assets' / 'manifest.json').write_text(json.dumps(doc, indent=1) + '\n')
    add_hashed(out, 'assets/manifest.json', names)
    for face in faces:
        for key in ('subset', 'full'):
            add_hashed(out, 'assets/' + face[key], names)
    add_hashed(out, 'blockpuzzle.wasm', names)
    for js in sorted(p.relative_to(out).as_posix() for p in out.rglob('*.js')):
        if js not in UNHASHED:
            add_hashed(out, js, names)
    return names


def first_frame_files(doc, faces):
    bold = [f for f in faces if f['family'] in LOADING_FACES][:1]
    for f in faces:
        f['first'] = f in bold
    files = ['blockpuzzle.wasm', 'assets/manifest.json'] + ['assets/' + f['subset'] for f in bold]
    by_name = {a.get('name'): a for a in doc['assets']}
    for pic in LOADING_PICTURES:
        if pic in by_name and by_name[pic].get('file'):
            files.append('assets/' + pic + '.png')
    return files


def write_page(out, names, faces, doc):
    page = (out / 'index.html').read_text()
    imports = {f'./{rel}': f'./{n["url"]}' for rel, n in names.items() if rel.endswith('.js')}
    first = first_frame_files(doc, faces)
    site = {
        'files': {rel: n['url'] for rel, n in names.items()},
        'firstFrame': {rel: names[rel]['bytes'] for rel in first if rel in names},
        'fonts': faces,
        'loadingPictures': LOADING_PICTURES,
    }
    head = (f'<script type="importmap">{json.dumps({"imports": imports})}</script>\n'
            f'<script type="application/json" id="site">{json.dumps(site)}</script>\n')
    marker = '<!-- site -->'
    if marker not in page:
        raise SystemExit('web_site: index.html has no <!-- site --> marker for the file names')
    page = page.replace(marker, head.rstrip('\n'))
    # The page's own script and its module preloads; other links (icons)
    # keep their plain names, which the browser asks for in its own way.
    page = re.sub(r'(<link rel="modulepreload" href|<script type="module" src)="([^"#?]+)"',
                  lambda m: f'{m[1]}="{names[m[2]]["url"]}"' if m[2] in names else m[0], page)
    # The loader runs as the page is read: it starts the first frame's
    # fetches and moves the bar before the game's scripts arrive.
    tag = '<script src="platform/loader.js"></script>'
    if tag not in page:
        raise SystemExit(f'web_site: index.html has no {tag}')
    page = page.replace(tag, '<script>\n' + (out / 'platform' / 'loader.js').read_text() + '</script>')
    (out / 'index.html').write_text(page)


def write_worker(out, names):
    worker = (out / 'sw.js').read_text()
    # The whole faces are fetched, and then kept, only when a text needs them.
    kept = sorted(n['url'] for rel, n in names.items() if not rel.startswith('assets/fonts/') or '.subset.' in rel)
    version = digest(json.dumps(kept).encode())
    marker = "const FILES = [];"
    if marker not in worker:
        raise SystemExit('web_site: sw.js has no `const FILES = [];` line for the file names')
    worker = worker.replace(marker, f'const FILES = {json.dumps(kept)};')
    worker = worker.replace("const VERSION = 'dev';", f"const VERSION = '{version}';")
    (out / 'sw.js').write_text(worker)


# ---- 5. Precompressed copies -------------------------------------------------------------
def precompress(out):
    raw = br = gz = 0
    done = {}  # (device, inode) -> the twins already written for that content
    for f in sorted(p for p in out.rglob('*') if p.is_file()):
        if f.suffix in COMPRESSED_ALREADY:
            continue
        st = f.stat()
        if (st.st_dev, st.st_ino) in done:
            for twin in done[(st.st_dev, st.st_ino)]:
                os.link(twin, f.parent / (f.name + twin.suffix))
            continue
        twins = done[(st.st_dev, st.st_ino)] = []
        data = f.read_bytes()
        b = brotli.compress(data, quality=11)
        g = gzip.compress(data, compresslevel=9, mtime=0)
        raw += len(data)
        for packed, ext in ((b, '.br'), (g, '.gz')):
            if len(packed) < len(data):
                (f.parent / (f.name + ext)).write_bytes(packed)
                twins.append(f.parent / (f.name + ext))
        br += len(b)
        gz += len(g)
    log(f'precompressed {raw} bytes to {br} brotli, {gz} gzip')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--page', required=True, type=Path)
    ap.add_argument('--assets', required=True, type=Path)
    ap.add_argument('--module', required=True, type=Path)
    ap.add_argument('--sources', nargs='+', default=[], type=Path)
    ap.add_argument('--out', required=True, type=Path)
    a = ap.parse_args()
    doc = copy_inputs(a.page, a.assets, a.module, a.out)
    optimise_pictures(a.out, doc)
    faces = make_fonts(a.out, a.assets, game_characters(a.sources))
    names = hash_site(a.out, doc, faces)
    write_page(a.out, names, faces, doc)
    write_worker(a.out, names)
    precompress(a.out)


if __name__ == '__main__':
    main()
