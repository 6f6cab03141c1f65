#!/usr/bin/env bash
# How long a run keeps the player waiting once it can no longer gain distance, over the whole
# field: every vehicle (1-51) on every terrain (1-4), all upgrades at level 1 and at level 10,
# driven by the sim's hold and auto policies, 10 jittered races each (8 160 races). Prints the
# median and p90 of stuckSeconds and fastForwardFrames over all races, the races with a false
# start of the fast-forward (car waiting on its wheels, in the air, or still gaining distance)
# and those that still gained distance after a fast stretch had begun.
#   bench/stuck.sh [SIM] [OUT.jsonl]
# SIM defaults to build/bin/velmora-sim; OUT (every race's line, with its setup) to a temporary
# file. PARALLEL (default 4) sims run at once; JITTER (default 1) is the sim's --jitter.
set -euo pipefail
cd "$(dirname "$0")/.."
SIM=${1:-build/bin/velmora-sim}
OUT=${2:-$(mktemp --suffix=.jsonl)}
PARALLEL=${PARALLEL:-4}
JITTER=${JITTER:-1}
[ -x "$SIM" ] || { echo "bench/stuck.sh: no sim at $SIM (./velmora build first)" >&2; exit 2; }

one() {  # vehicle terrain level policy
  "$SIM" drive --vehicle "$1" --terrain "$2" --levels "$3,$3,$3,$3" --policy "$4" --runs 10 \
    --jitter "$JITTER" | grep '^{"run":' | sed "s/^{/{\"vehicle\":$1,\"terrain\":$2,\"level\":$3,\"policy\":\"$4\",/"
}
export -f one
export SIM JITTER

for v in $(seq 1 51); do for t in 1 2 3 4; do for l in 1 10; do for p in hold auto; do
  echo "$v $t $l $p"
done; done; done; done | xargs -P "$PARALLEL" -L 1 bash -c 'one "$@"' _ > "$OUT"

python3 - "$OUT" <<'EOF'
import json, math, sys
races = [json.loads(line) for line in open(sys.argv[1])]
def pct(values, p):
    values = sorted(values)
    k = max(0, min(len(values) - 1, math.ceil(p / 100 * len(values)) - 1))
    return values[k]
stuck = [r["stuckSeconds"] for r in races]
fast = [r["fastForwardFrames"] for r in races]
false_races = [r for r in races if r["falseFastForwardFrames"] > 0]
start_races = [r for r in races if r["falseStarts"] > 0]
summary = {
    "races": len(races),
    "stuckSeconds": {"median": pct(stuck, 50), "p90": pct(stuck, 90), "max": max(stuck)},
    "fastForwardFrames": {"median": pct(fast, 50), "p90": pct(fast, 90), "max": max(fast)},
    "racesFastForwarded": sum(1 for f in fast if f > 0),
    "racesWithFalseFastForward": len(false_races),
    "racesWithFalseStarts": len(start_races),
    "falseStarts": sum(r["falseStarts"] for r in races),
    "racesGainingAfterFastForward": sum(1 for r in races if r["gainsAfterFastForward"] > 0),
    "racesGainingAMetreAfterFastForward": sum(1 for r in races if r.get("metersAfterFastForward", 0) >= 1),
    "metersAfterFastForward": {"p90": pct([r.get("metersAfterFastForward", 0) for r in races], 90),
                               "p99": pct([r.get("metersAfterFastForward", 0) for r in races], 99),
                               "max": max(r.get("metersAfterFastForward", 0) for r in races)},
    "falseFastForwardFrames": sum(r["falseFastForwardFrames"] for r in races),
}
for policy in ("hold", "auto"):
    s = [r["stuckSeconds"] for r in races if r["policy"] == policy]
    summary["stuckSeconds_" + policy] = {"median": pct(s, 50), "p90": pct(s, 90), "max": max(s)}
worst = sorted(races, key=lambda r: -r["stuckSeconds"])[:5]
summary["worst"] = [{k: r[k] for k in ("vehicle", "terrain", "level", "policy", "run", "stuckSeconds",
                                       "fastForwardFrames", "distance")} for r in worst]
print(json.dumps(summary))
EOF
echo "races: $OUT" >&2
