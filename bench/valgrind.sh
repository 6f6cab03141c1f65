#!/usr/bin/env bash
# The whole test suite under valgrind memcheck, headless (offscreen video, llvmpipe GL).
#   bench/valgrind.sh [suite ...]    suites: engine game integration render (default: all)
# Uses the normal build (./velmora build); each test program runs whole under valgrind, the
# suites side by side (the engine's is a program per floor, test_engine_<floor>, run one after
# another). Any memory error, or a block definitely or indirectly lost, fails the suite;
# third-party reports are listed with their reasons in tests/valgrind.supp. Logs go to
# <build>/valgrind/<program>.log. Takes several minutes (the render suite, with GL in software
# under valgrind, the longest).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
SUITES=("$@")
[ ${#SUITES[@]} -eq 0 ] && SUITES=(engine game integration render)

./velmora build >/dev/null
if ! command -v valgrind >/dev/null; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends valgrind
fi

mkdir -p "$BUILD_DIR/valgrind"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ENGINE_FLOORS=(base render store fonts scene app platform)
run_program() {
  local program=$1 log="$BUILD_DIR/valgrind/$1.log" start rc=0
  start=$(date +%s)
  valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
    --show-leak-kinds=definite,indirect --num-callers=40 --suppressions=tests/valgrind.supp \
    --gen-suppressions=all "$BUILD_DIR/bin/$program" >"$log" 2>&1 || rc=$?
  local verdict=clean
  [ $rc -eq 99 ] && verdict="VALGRIND ERRORS"
  [ $rc -ne 0 ] && [ $rc -ne 99 ] && verdict="TESTS FAILED (exit $rc)"
  echo "valgrind $program: $verdict in $(( $(date +%s) - start )) s (log $log)"
  [ $rc -eq 0 ]
}
run_suite() {
  local suite=$1 rc=0
  if [ "$suite" = engine ]; then
    for floor in "${ENGINE_FLOORS[@]}"; do run_program "test_engine_$floor" || rc=1; done
  else
    run_program "test_$suite" || rc=1
  fi
  return $rc
}

pids=()
failed=0
for suite in "${SUITES[@]}"; do
  run_suite "$suite" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit $failed
