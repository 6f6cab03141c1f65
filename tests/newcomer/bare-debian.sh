#!/usr/bin/env bash
# The README's first steps as a newcomer takes them, on a bare Debian 12 made with debootstrap
# (minbase: not even git), standard input closed throughout:
#   1. as root: apt-get install git, as the README says;
#   2. a user without root and without sudo: ./velmora build stops at once, exit 2, with one
#      sentence naming what to install as root;
#   3. as root: git clone, ./velmora test (installs everything, builds, the whole suite),
#      ./velmora --help, and ./velmora play run headless for a picture;
#   4. a user with sudo, one package taken away again: ./velmora build installs it through sudo.
# Run by hand (it downloads Debian's base system and the build's packages, and takes about
# twenty minutes on four cores), as root, from the repository:
#   tests/newcomer/bare-debian.sh [LOG]
# It tests what is committed on the current branch. Needs debootstrap (apt-get install debootstrap).
set -euo pipefail
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
branch=$(git -C "$repo" rev-parse --abbrev-ref HEAD)
log=${1:-}
[ "$(id -u)" -eq 0 ] || { echo "bare-debian: run as root (it makes a chroot)" >&2; exit 2; }
command -v debootstrap >/dev/null || { echo "bare-debian: apt-get install debootstrap first" >&2; exit 2; }
[ -z "$log" ] || exec > >(tee "$log") 2>&1

root=$(mktemp -d "${TMPDIR:-/tmp}/velmora-bare-XXXXXX")
chmod 755 "$root"  # the chroot's / : every user must get in
cleanup() {
  for m in dev/pts dev proc sys; do umount "$root/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

# The machine's own Debian mirror, as its apt uses it (debootstrap's default when none is found).
mirror=$(sed -n 's/^URIs: *\([^ ]*\/debian\)$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $2 ~ /\/debian\/?$/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
step() { echo; echo "=== bare-debian: $* ($(date +%T))"; }

step "debootstrap --variant=minbase bookworm"
debootstrap --variant=minbase bookworm "$root" $mirror > "$root.debootstrap.log" 2>&1 ||
  { tail -20 "$root.debootstrap.log"; exit 1; }
rm -f "$root.debootstrap.log"
mount -t proc proc "$root/proc"
mount -t sysfs sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The code as a clone would bring it: the current branch, committed work only.
git clone --quiet --bare --branch "$branch" "$repo" "$root/srv/velmora.git"
in_root() { chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  HOME=/root LANG=C.UTF-8 JOBS="${JOBS:-4}" bash -c "$1" </dev/null; }
as_player() { chroot "$root" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/home/player LANG=C.UTF-8 \
  JOBS="${JOBS:-4}" su player -s /bin/bash -c "$1" </dev/null; }

step "a bare system has no git"
in_root '! command -v git'
step "as root: apt-get update && apt-get install -y git"
in_root 'apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q git >/dev/null && git --version'
in_root 'git config --system --add safe.directory "*" && useradd -m player'

step "a user without root and without sudo: ./velmora build"
set +e
out=$(as_player 'git clone -q /srv/velmora.git ~/velmora && cd ~/velmora && ./velmora build' 2>&1)
rc=$?
set -e
echo "$out"
echo "exit code $rc"
[ $rc -eq 2 ] || { echo "bare-debian: FAILED: expected exit 2"; exit 1; }
[ "$(echo "$out" | grep -c "as root")" -eq 1 ] || { echo "bare-debian: FAILED: no one sentence naming root"; exit 1; }

step "as root: git clone && cd velmora && ./velmora test"
in_root 'git clone -q /srv/velmora.git /root/velmora && cd /root/velmora && ./velmora test > /root/test.log 2>&1; rc=$?;
         grep -E "tests passed|tests failed|\(Failed\)" /root/test.log; tail -3 /root/test.log; exit $rc'
step "as root: ./velmora --help and ./velmora play (headless)"
in_root 'cd /root/velmora && ./velmora --help | head -n 2 && ./velmora --version &&
         ./velmora play --headless --frames 60 --screenshot /tmp/play.png && ls -l /tmp/play.png'

step "a user with sudo, one package missing again: ./velmora build installs it through sudo"
in_root 'DEBIAN_FRONTEND=noninteractive apt-get install -y -q sudo >/dev/null &&
         echo "player ALL=(ALL) NOPASSWD: ALL" > /etc/sudoers.d/player &&
         DEBIAN_FRONTEND=noninteractive apt-get remove -y -q libbenchmark-dev >/dev/null'
as_player 'cd ~/velmora && ./velmora build > ~/build.log 2>&1; rc=$?; grep "velmora: installing" ~/build.log; tail -1 ~/build.log; exit $rc'
in_root 'dpkg-query -W -f="\${Status}\n" libbenchmark-dev'
step "all steps passed"
