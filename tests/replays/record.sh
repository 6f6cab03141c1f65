#!/usr/bin/env bash
# Records the runs the suite replays (tests/integration/ReplayTest.cpp) again, after a change
# that moves the physics on purpose: each is one `velmora-sim drive` race kept with --record.
#   tests/replays/record.sh [BUILD_DIR]      (default build)
# Each race's line is printed; look at the figures before committing new recordings.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
sim=${1:-$here/../../build}/bin/velmora-sim
record() {  # name vehicle terrain policy seed
  printf '%-24s ' "$1"
  "$sim" drive --vehicle "$2" --terrain "$3" --levels 10,10,10,10 --policy "$4" --seed "$5" --record "$here/$1.run" |
    cut -c1-120
}
record countryside-long 30 1 auto 1     # 180 m, eleven fuel cans
record arctic-bridge 5 2 hold 1         # over a bridge and its pit, eight cans
record desert-long 30 3 auto 1
record forest-long 30 4 auto 1
record stalls-on-first-hill 1 1 hold 1  # tips back on the first climb
record random-pedals 51 1 random 3      # both pedals, pressed and let go at random
