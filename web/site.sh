#!/usr/bin/env bash
# Puts the browser build together as a folder of static files:
#   web/site.sh RESOURCES_DIR PROGRAM_DIR SITE_DIR
# RESOURCES_DIR: the images and fonts a native build's assetgen drew; PROGRAM_DIR: velmora.js
# and velmora.wasm.
#
# Every file but index.html and sw.js carries a hash of its content in its name, so a page can
# only ever load the files of its own version, whatever a browser or a host caches. index.html
# lists them all (the page's manifest, written into it here). The first screen's images and the
# font travel in one pack fetched with the program; every other image is a file of its own,
# fetched after the first frame, those a scene asks for before the others. The PNGs are
# recompressed losslessly (optipng; the pixels stay the same), and the text files, the program
# and the pack have .gz and .br copies beside them for hosts that serve those.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
res=$(cd "$1" && pwd)
prog=$(cd "$2" && pwd)
site=$3
mkdir -p "$(dirname "$site")"
work=$(cd "$(dirname "$site")" && pwd)
pngcache=$work/png-cache     # optipng's (and pyftsubset's) result for each input, by the input's hash
mkdir -p "$pngcache"
rm -rf "$site.tmp" && mkdir -p "$site.tmp"
assetgen=${ASSETGEN:-$res/../bin/assetgen}
"$assetgen" --list-item-images > "$work/items.txt"
[ -s "$work/items.txt" ] || { echo "web/site.sh: no item images from $assetgen" >&2; exit 1; }

# Lossless recompression, once per distinct image (a rebuild that draws the same image reuses it).
# optipng keeps every pixel; it only chooses filters, a smaller colour type and a better deflate.
(cd "$res" && find . -type f -name '*.png' ! -name 'velmora-icon.png' | sed 's|^\./||' | sort) > "$work/pngs.txt"
while read -r f; do
  h=$(sha256sum "$res/$f" | cut -c1-32)
  [ -f "$pngcache/$h.png" ] || echo "$res/$f $pngcache/$h.png"
done < "$work/pngs.txt" | xargs -r -n 2 -P "${JOBS:-2}" sh -c 'optipng -quiet -o2 -strip all -out "$1.tmp" "$0" && mv "$1.tmp" "$1"'

# The font keeps the glyphs of the game's texts (Latin letters, digits, punctuation) with their
# outlines, hinting and kerning as they are: the same pixels, a seventh of the bytes.
(cd "$res" && find . -type f -name '*.ttf' | sed 's|^\./||' | sort) | while read -r f; do
  h=$(sha256sum "$res/$f" | cut -c1-32)
  [ -f "$pngcache/$h.ttf" ] && continue
  pyftsubset "$res/$f" --unicodes='U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC,U+2122' \
    --layout-features='*' --legacy-kern --name-IDs='*' --notdef-outline --output-file="$pngcache/$h.ttf.tmp" 2>/dev/null
  mv "$pngcache/$h.ttf.tmp" "$pngcache/$h.ttf"
done

python3 - "$res" "$prog" "$site.tmp" "$pngcache" "$here/page" "$work/items.txt" <<'EOF'
import hashlib, json, os, shutil, sys
res, prog, out, pngcache, page, itemlist = sys.argv[1:]
items = [line.split() for line in open(itemlist) if line.strip()]   # kind id role file

def digest(data): return hashlib.sha256(data).hexdigest()
def hashed(name, data):
    stem, ext = os.path.splitext(name)
    return f"{stem}.{digest(data)[:12]}{ext}"
def write(rel, data):
    path = os.path.join(out, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f: f.write(data)
    return rel

# The game's files by the name the game asks for.
files = {}
for root, _, names in os.walk(res):
    for n in names:
        rel = os.path.relpath(os.path.join(root, n), res)
        if n in ('.stamp', 'velmora-icon.png', 'manifest.txt') or n.endswith('.tmp'): continue  # manifest.txt: the desktop's check
        data = open(os.path.join(root, n), 'rb').read()
        if n.endswith('.png') or n.endswith('.ttf'):
            data = open(os.path.join(pngcache, digest(data)[:32] + os.path.splitext(n)[1]), 'rb').read()
        files[rel] = data
icons = {n: files.pop(n) for n in sorted(files) if n.startswith('web-icon-')}

def item(kind, id, *roles): return [f for k, i, r, f in items if k == kind and int(i) == id and r in roles]
# What the first screen (the vehicle selection, vehicle 1) draws.
first = ['fonts/arial.ttf'] + item('vehicle', 1, 'photo') + ['button.png', 'button_pressed.png', 'redbar.png', 'dolar_coi.png',
         'padlock.png', 'watch_button.png', 'watch_button_p.png', 'arrow.png', 'arrow_pressed.png', 'r_arrow.png',
         'r_arrow_pressed.png', 'message_box.png']
# Then, in this order, what a first race needs (terrain 1, vehicle 1), then the rest: the
# selection photos (the arrows show them), the other terrains, the vehicles' bodies and wheels.
race = (item('terrain', 1, 'photo') + ['like_button.png', 'like_button_p.png', 'red_square.png', 'piston.png', 'piston_p.png',
        'suspension.png', 'suspension_p.png', 'tyreB.png', 'tyreB_p.png', '4wd.png', '4wd_p.png']
        + item('vehicle', 1, 'body', 'wheel') + ['head1.png', 'strut.png'] + item('terrain', 1, 'ground', 'surface', 'flag'))
rank = {('vehicle', 'photo'): 1, ('terrain', 'photo'): 2, ('terrain', 'ground'): 3, ('terrain', 'surface'): 3,
        ('terrain', 'flag'): 3, ('vehicle', 'body'): 4, ('vehicle', 'wheel'): 5}
place = {}
for k, i, r, f in items: place.setdefault(f, (rank[(k, r)], int(i)))
rest = [n for n in files if n not in first and n not in race]
order = list(dict.fromkeys(race + sorted(rest, key=lambda n: (place.get(n, (0, 0)), n))))
missing = [n for n in first + race if n not in files]
if missing: sys.exit('web/site.sh: no such game file: ' + ', '.join(missing))

# The first pack: the files one after another; the manifest has where each one lies.
pack, index = bytearray(), []
for n in first:
    index.append([n, len(pack), len(files[n])])
    pack += files[n]
manifest = {'pack': {'url': write(hashed('first.pack', pack), pack), 'files': index}, 'files': {}, 'sizes': {}, 'order': order}
for n in order:
    manifest['files'][n] = write(hashed('res/' + n, files[n]), files[n])
    manifest['sizes'][n] = len(files[n])

icon_urls = {n: write(hashed('icons/' + n, d), d) for n, d in icons.items()}
manifest['icons'] = sorted(icon_urls.values())
def text(name):
    s = open(os.path.join(page, name), encoding='utf-8').read()
    for n, u in icon_urls.items(): s = s.replace('icons/' + n, u)
    return s.encode()
webmanifest = text('manifest.webmanifest')
manifest['webmanifest'] = write(hashed('manifest.webmanifest', webmanifest), webmanifest)
for n in ('boot.js', 'runs.js'):
    data = text(n)
    manifest[n.split('.')[0]] = write(hashed(n, data), data)
for n in ('velmora.js', 'velmora.wasm'):
    manifest[n.split('.')[1]] = write(hashed(n, d := open(os.path.join(prog, n), 'rb').read()), d)

# The version: every file's name carries its content, so the list of names is the version.
urls = sorted([manifest['pack']['url'], manifest['webmanifest'], manifest['boot'], manifest['runs'], manifest['js'], manifest['wasm']]
              + list(manifest['files'].values()) + list(icon_urls.values()))
manifest['version'] = digest('\n'.join(urls).encode())[:16]
html = text('index.html').decode()
html = html.replace('__MANIFEST__', json.dumps(manifest, separators=(',', ':'))).replace('__BOOT__', manifest['boot']).replace('__RUNS__', manifest['runs'])
html = html.replace('manifest.webmanifest', manifest['webmanifest'])
# The program and the first pack start downloading while the page is read.
preload = [(manifest['js'], 'script', ''), (manifest['wasm'], 'fetch', ' crossorigin'), (manifest['pack']['url'], 'fetch', ' crossorigin')]
html = html.replace('__PRELOAD__', '\n'.join(f'<link rel="preload" href="{u}" as="{a}"{c}>' for u, a, c in preload))
html = html.encode()
write('index.html', html)
# The offline copy's worker: a new version is a new worker (the browser compares its bytes).
sw = open(os.path.join(page, 'sw.js'), encoding='utf-8').read()
sw = sw.replace('__VERSION__', manifest['version']).replace('__HTML__', digest(html)[:16])
sw = sw.replace('__SHELL__', json.dumps(['./'] + [manifest[k] for k in ('boot', 'runs', 'js', 'wasm', 'webmanifest')] + [manifest['pack']['url']]))
sw = sw.replace('__FILES__', json.dumps(urls))
write('sw.js', sw.encode())
print(manifest['version'])
EOF

# Pre-compressed copies for hosts that serve them (deterministic: no names or times inside).
(cd "$site.tmp" && find . -type f \( -name '*.html' -o -name '*.js' -o -name '*.wasm' -o -name '*.pack' -o -name '*.webmanifest' \) \
  | xargs -r -P "${JOBS:-2}" -I{} sh -c 'gzip -9 -n -k "{}" && if command -v brotli >/dev/null; then brotli -q 11 -k "{}"; fi')

rm -rf "$site" && mv "$site.tmp" "$site"
version=$(grep -o "VERSION = '[0-9a-f]*'" "$site/sw.js" | cut -d"'" -f2)
echo "web: site in $site ($(du -sh --exclude='*.gz' --exclude='*.br' "$site" | cut -f1) without the compressed copies, version $version)"
