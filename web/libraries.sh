#!/usr/bin/env bash
# Builds the C libraries the game links for WebAssembly, from Debian's own source packages of
# the versions the native build uses, once: each lands in a cache outside the repository keyed
# by the compiler's and the package's versions, and is reused from there by every later build.
#
#   web/libraries.sh BUILD_WEB_DIR     writes BUILD_WEB_DIR/libraries.cmake (the folders they are in)
#
# The deb-src list and apt's package lists live in BUILD_WEB_DIR/apt; the system's apt
# sources are never touched. Nothing is downloaded from anywhere but Debian's archive.
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

emver=$(dpkg-query -W -f='${Version}' emscripten)
cache=${VELMORA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmora-web}/emscripten-${emver//[:~]/_}
mkdir -p "$cache"

# --- the source list, kept in the build folder -------------------------------------------
aptdir=$out/apt
mkdir -p "$aptdir/lists/partial" "$aptdir/parts" "$aptdir/src"
. /etc/os-release
cat > "$aptdir/sources.list" <<LIST
deb-src http://deb.debian.org/debian ${VERSION_CODENAME} main
deb-src http://deb.debian.org/debian ${VERSION_CODENAME}-updates main
deb-src http://deb.debian.org/debian-security ${VERSION_CODENAME}-security main
LIST
apt_opts=(-o "Dir::Etc::SourceList=$aptdir/sources.list" -o "Dir::Etc::SourceParts=$aptdir/parts"
          -o "Dir::State::Lists=$aptdir/lists" -o "Dir::Cache=$aptdir/cache" -o "APT::Sandbox::User=root")
lists_fresh=0
update_lists() {
  [ $lists_fresh = 1 ] && return 0
  echo "web: reading Debian's source lists" >&2
  mkdir -p "$aptdir/cache/archives/partial"
  apt-get "${apt_opts[@]}" -q update >"$aptdir/update.log" 2>&1 || { cat "$aptdir/update.log" >&2; exit 1; }
  lists_fresh=1
}

# The source version for a binary package of the native build.
source_of() {  # binary package -> "source version"
  dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1"
}
# The versions to try, best first: the native build's own, then the other revisions of the same
# upstream release, newest first (the archive may have replaced the installed one since).
candidates() {  # source wanted-version
  local src=$1 want=$2 upstream=${2%-*} avail
  avail=$(apt-cache "${apt_opts[@]}" showsrc "$src" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -u)
  grep -qxF "$want" <<<"$avail" && echo "$want"
  for v in $avail; do
    [ "${v%-*}" = "$upstream" ] && [ "$v" != "$want" ] && echo "$v"
  done | sort -r -V
}

# Fetches and unpacks (with Debian's patches applied) into the cache; prints the source folder.
fetch() {  # source version
  local src=$1 ver=$2 dir=$cache/src/$1-${2//[:~]/_}
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir.tmp" && mkdir -p "$dir.tmp"
    # apt's own words go to a log; a failed fetch is reported by the caller, which tries the next revision.
    (cd "$dir.tmp" && apt-get "${apt_opts[@]}" -q source "$src=$ver" >"$aptdir/source-$src.log" 2>&1) ||
      { rm -rf "$dir.tmp"; return 1; }
    local tree
    tree=$(find "$dir.tmp" -mindepth 1 -maxdepth 1 -type d | head -1)
    [ -n "$tree" ] || { rm -rf "$dir.tmp"; return 1; }
    rm -rf "$dir" && mv "$tree" "$dir" && rm -rf "$dir.tmp"
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# Each library installs into a folder of its own, named after its source package and version;
# P[name] is that folder, and the ones built before it are on its search path.
declare -A P
paths() { local IFS=';'; echo "${P[*]}"; }
cm() {  # source build-dir cmake-options...
  local s=$1 b=$2; shift 2
  emcmake cmake -S "$s" -B "$b" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$dest" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_PREFIX_PATH="$(paths)" \
    -DCMAKE_FIND_ROOT_PATH="$(paths)" -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2 "$@" &&
    cmake --build "$b" -j"$jobs" && cmake --install "$b"
}

# One library: skipped when it has been built for this version.
build() {  # name binary-package builder-function
  local name=$1 bin=$2 fn=$3 src ver got="" dir=""
  read -r src ver < <(source_of "$bin")
  local known=$cache/$src-${ver//[:~]/_}.version   # which source version stood in for it
  if [ -f "$known" ]; then
    got=$(cat "$known")
    dest=$cache/$src-${got//[:~]/_}
  fi
  if [ -z "$got" ] || [ ! -f "$dest/.built" ]; then
    update_lists
    for v in $(candidates "$src" "$ver"); do
      if dir=$(fetch "$src" "$v"); then got=$v; break; fi
      echo "web: $src $v cannot be fetched; trying the next revision" >&2
    done
    [ -n "$dir" ] || { cat "$aptdir/source-$src.log" >&2; echo "web: no source of $src ${ver%-*} in Debian's archive" >&2; exit 1; }
    [ "$got" = "$ver" ] || echo "web: $src $ver is no longer in the archive; using $got (same upstream release)" >&2
    dest=$cache/$src-${got//[:~]/_}
  fi
  if [ ! -f "$dest/.built" ]; then
    local start=$SECONDS b=$cache/build/$src
    echo "web: building $name ($src $got) for WebAssembly" >&2
    rm -rf "$b" "$dest" && mkdir -p "$b" "$dest"
    ( "$fn" "$dir" "$b" ) >"$b.log" 2>&1 || { tail -30 "$b.log" >&2; echo "web: $name failed (log: $b.log)" >&2; exit 1; }
    echo "$src $got (native $ver), built in $((SECONDS - start)) s" > "$dest/.built"
    echo "web: $name built in $((SECONDS - start)) s" >&2
  fi
  echo "$got" > "$known"
  P[$name]=$dest
  [ "$name" = zlib ] && zlib=(-DZLIB_INCLUDE_DIR="$dest/include" -DZLIB_LIBRARY="$dest/lib/libz.a")
  return 0
}

zlib=()  # how the libraries that use zlib find it
b_zlib() {
  cd "$1" && emconfigure ./configure --static --prefix="$dest" && emmake make -j"$jobs" libz.a && emmake make install
}
b_png() {
  cm "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF "${zlib[@]}" -DSKIP_INSTALL_PROGRAMS=ON
}
b_sdl2() {
  cm "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
b_sdl2_image() {
  # PNG through libpng, as natively; the game reads no other format.
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do off+=(-DSDL2IMAGE_$f=OFF); done
  cm "$1" "$2" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON "${off[@]}" -DSDL2_DIR="${P[SDL2]}/lib/cmake/SDL2" \
    -DPNG_PNG_INCLUDE_DIR="${P[libpng]}/include" -DPNG_LIBRARY="${P[libpng]}/lib/libpng16.a" "${zlib[@]}"
}
b_freetype() {
  cm "$1" "$2" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON "${zlib[@]}"
}
b_sdl2_ttf() {
  cm "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2_DIR="${P[SDL2]}/lib/cmake/SDL2" -DFREETYPE_INCLUDE_DIRS="${P[freetype]}/include/freetype2" \
    -DFREETYPE_LIBRARY="${P[freetype]}/lib/libfreetype.a"
}
b_sqlite() {
  # The one-file amalgamation is generated from the source tree with the host's compiler and
  # tclsh, then compiled for WebAssembly.
  cd "$2" && "$1/configure" --disable-tcl && make sqlite3.c
  emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c sqlite3.c -o sqlite3.o
  emar rcs libsqlite3.a sqlite3.o
  mkdir -p "$dest/include" "$dest/lib"
  cp sqlite3.h sqlite3ext.h "$dest/include/" && cp libsqlite3.a "$dest/lib/"
}
b_box2d() {
  cm "$1" "$2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

start=$SECONDS
build zlib zlib1g-dev b_zlib
build libpng libpng-dev b_png
build SDL2 libsdl2-dev b_sdl2
build SDL2_image libsdl2-image-dev b_sdl2_image
build freetype libfreetype-dev b_freetype
build SDL2_ttf libsdl2-ttf-dev b_sdl2_ttf
build SQLite libsqlite3-dev b_sqlite
build Box2D libbox2d-dev b_box2d
[ $((SECONDS - start)) -gt 1 ] && echo "web: libraries ready in $((SECONDS - start)) s" >&2
# The game's CMake build reads where each library is from here.
{
  echo "# Written by web/libraries.sh: where the WebAssembly builds of the libraries are."
  for name in "${!P[@]}"; do echo "set(VELMORA_WEB_${name^^} \"${P[$name]}\")"; done
  echo "set(VELMORA_WEB_PREFIXES \"$(paths)\")"
} > "$out/libraries.cmake"
echo "$out/libraries.cmake"
