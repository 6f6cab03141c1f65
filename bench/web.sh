#!/usr/bin/env bash
# The browser build's load size and speed (headless chromium, localhost): total transfer and the
# transfer before the first screen (compressed, as served by web/serve.mjs), the time to the
# first drawn frame, and frames per second and the game's own milliseconds per frame in a race;
# then the CPU all of chromium's processes spend per second with the game at rest.
#   bench/web.sh [--runs N] [--seconds S]       (builds what is missing first)
set -euo pipefail
cd "$(dirname "$0")/.."
./velmora web >/dev/null
cmake --build "${BUILD_DIR:-build}" -j "${JOBS:-$(nproc)}" --target velmora-webref >/dev/null
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
site=${WEB_DIR:-build-web}/site
echo "site: $(du -sb "$site" | cut -f1) bytes on disk; gzip -9 of the program: $(gzip -9c "$site/velmora.wasm" | wc -c) (wasm), $(gzip -9c "$site/velmora.js" | wc -c) (js)"
node tests/web/bench.mjs --site "$site" --native "${BUILD_DIR:-build}/bin/velmora" "$@"
# The page at rest beside an idle page and an empty animation-frame loop (REST_SECONDS each).
node tests/web/restbench.mjs --site "$site" --seconds "${REST_SECONDS:-10}"
