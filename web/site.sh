#!/usr/bin/env bash
# Puts the browser build together as a folder of static files:
#   web/site.sh RESOURCES_DIR PROGRAM_DIR SITE_DIR
# RESOURCES_DIR: the images and fonts a native build's assetgen drew; PROGRAM_DIR: velmora.js
# and velmora.wasm. The game files travel in two packages: what the first screen needs
# (data-first, loaded with the program) and the vehicle and terrain images (data-rest, loaded
# in the background once the first frame is up). Which images are a vehicle's or a terrain's
# comes from the game's own tables, through `assetgen --list-item-images` (ASSETGEN, by default
# the assetgen beside RESOURCES_DIR in the build tree).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
res=$(cd "$1" && pwd)
prog=$(cd "$2" && pwd)
site=$3
mkdir -p "$(dirname "$site")"
stage=$(cd "$(dirname "$site")" && pwd)/stage

rm -rf "$stage" "$site.tmp"
mkdir -p "$stage/first/res" "$stage/rest/res" "$site.tmp/icons"
# Every vehicle's and terrain's images but the photo the first screen shows (vehicle 1's).
assetgen=${ASSETGEN:-$res/../bin/assetgen}
"$assetgen" --list-item-images | awk '!($1 == "vehicle" && $2 == 1 && $3 == "photo") { print $4 }' | sort -u \
  > "$stage/rest.txt"
[ -s "$stage/rest.txt" ] || { echo "web/site.sh: no item images from $assetgen" >&2; exit 1; }
is_rest() { grep -qxF "$1" "$stage/rest.txt"; }
(cd "$res" && find . -type f ! -name '.stamp' ! -name '*.tmp' | sed 's|^\./||' | sort) | while read -r f; do
  case "$f" in
    velmora-icon.png) continue ;;
    web-icon-*) cp "$res/$f" "$site.tmp/icons/$f"; continue ;;
  esac
  if is_rest "$(basename "$f")"; then part=rest; else part=first; fi
  mkdir -p "$stage/$part/res/$(dirname "$f")"
  cp "$res/$f" "$stage/$part/res/$f"
done
# The page knows the background package is in place when this file is.
touch "$stage/rest/res/.rest-complete"

packager=/usr/share/emscripten/tools/file_packager.py
for part in first rest; do
  (cd "$site.tmp" && python3 "$packager" "data-$part.data" --preload "$stage/$part/res@/res" \
     --js-output="data-$part.js" --no-node 2>&1 | grep -v "Remember to build" >&2 || true)
done
cp "$prog/velmora.js" "$prog/velmora.wasm" "$site.tmp/"
cp "$here/page/index.html" "$here/page/boot.js" "$here/page/runs.js" "$here/page/manifest.webmanifest" "$site.tmp/"

# The offline cache: every file, under a version that changes with any of them.
files=$(cd "$site.tmp" && find . -type f | sed 's|^\./||' | sort)
version=$(cd "$site.tmp" && sha256sum $files "$here/page/sw.js" | sha256sum | cut -c1-16)
list=$(printf '"./",'; for f in $files; do printf '"%s",' "$f"; done)
sed -e "s|__VERSION__|$version|" -e "s|__FILES__|[${list%,}]|" "$here/page/sw.js" > "$site.tmp/sw.js"

rm -rf "$site" && mv "$site.tmp" "$site"
echo "web: site in $site ($(du -sh "$site" | cut -f1), version $version)"
