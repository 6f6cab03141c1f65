#!/usr/bin/env bash
# Fuzzes every file and command line the game reads, with libFuzzer (clang from Debian).
#   bench/fuzz.sh [target ...]     targets: settings_store services_config window_settings image velmora_args sim_args
# Builds the targets in build-fuzz (-DVELMORA_FUZZ=ON: everything under ASan + UBSan with
# coverage), replays the inputs kept in tests/corpus, then runs each target FUZZ_SECONDS
# (default 60) from its seeds in fuzz/seeds. A fault stops that target and leaves its input in
# build-fuzz/findings/<target>/; fix it, put the input under tests/corpus/<kind>/ and replay it
# in tests/integration/BadInputCorpusTest.cpp. Exit code 1 when any target found a fault.
# Environment: FUZZ_SECONDS, FUZZ_BUILD_DIR (default build-fuzz), JOBS.
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS=${FUZZ_SECONDS:-60}
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
JOBS=${JOBS:-$(nproc)}
ALL_TARGETS=(settings_store services_config window_settings image velmora_args sim_args)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL_TARGETS[@]}")

corpus_kind() {
  case "$1" in
    settings_store) echo settings-store ;;
    services_config) echo services-conf ;;
    window_settings) echo window-conf ;;
    image) echo image ;;
    velmora_args) echo velmora-args ;;
    sim_args) echo velmora-sim-args ;;
    *) echo "bench/fuzz.sh: unknown target $1 (targets: ${ALL_TARGETS[*]})" >&2; exit 2 ;;
  esac
}
for t in "${TARGETS[@]}"; do corpus_kind "$t" >/dev/null; done

# The game's own packages (and a current normal build), then the fuzzing compiler.
./velmora build >/dev/null
missing=()
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "fuzz: installing ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_FUZZ=ON \
  -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target $(printf 'fuzz_%s ' "${TARGETS[@]}")

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
summary=()
for t in "${TARGETS[@]}"; do
  kind=$(corpus_kind "$t")
  bin="$BUILD_DIR/bin/fuzz_$t"
  work="$BUILD_DIR/corpus/$t"
  findings="$BUILD_DIR/findings/$t"
  log="$BUILD_DIR/findings/$t.log"
  mkdir -p "$work" "$findings"

  # The inputs that once broke something must still pass.
  kept=()
  [ -d "tests/corpus/$kind" ] && mapfile -t kept < <(find "tests/corpus/$kind" -type f | sort)
  if [ ${#kept[@]} -gt 0 ] && ! "$bin" -close_fd_mask=3 "${kept[@]}" >"$log.replay" 2>&1; then
    echo "fuzz $t: a kept input from tests/corpus/$kind fails again (see $log.replay)"
    failed+=("$t")
    continue
  fi

  seeds=("fuzz/seeds/$t")
  [ -d "tests/corpus/$kind" ] && seeds+=("tests/corpus/$kind")
  echo "fuzz $t: ${FUZZ_SECONDS} s"
  if "$bin" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2560 -close_fd_mask=3 \
       -print_final_stats=1 -artifact_prefix="$findings/" "$work" "${seeds[@]}" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    summary+=("$t: ok, ${runs:-?} runs in ${FUZZ_SECONDS} s")
  else
    summary+=("$t: FAULT, input in $findings/ (log $log)")
    failed+=("$t")
  fi
done

printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: faults in ${failed[*]}" >&2
  exit 1
fi
