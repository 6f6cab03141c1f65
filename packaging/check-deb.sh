#!/usr/bin/env bash
# Checks a built Debian package on a fresh, minimal Debian 12: makes a bare system with
# mmdebstrap that holds only what the package's Depends line names, installs the package
# there with dpkg (which refuses when a dependency is missing), then runs `velmora --version`
# and a headless race of frames with a screenshot inside it.
#   sudo packaging/check-deb.sh build/velmora_*.deb [SCREENSHOT.png]
# Needs root and mmdebstrap (apt-get install mmdebstrap); downloads Debian's base packages.
set -euo pipefail
deb=$(realpath "$1")
shot=${2:-}
[ "$(id -u)" -eq 0 ] || { echo "check-deb: run as root" >&2; exit 2; }
command -v mmdebstrap >/dev/null || { echo "check-deb: mmdebstrap is not installed" >&2; exit 2; }

root=$(mktemp -d /tmp/velmora-deb12-XXXXXX)
cleanup() { umount "$root/proc" 2>/dev/null || true; rm -rf "$root"; }
trap cleanup EXIT

# The first choice of every alternative, without version constraints.
deps=$(dpkg-deb -f "$deb" Depends | sed 's/ *|[^,]*//g; s/ *([^)]*)//g; s/ //g')
echo "check-deb: a minimal bookworm with $deps"
mmdebstrap --quiet --variant=minbase --include="$deps" bookworm "$root"

cp "$deb" "$root/tmp/velmora.deb"
chroot "$root" dpkg -i /tmp/velmora.deb
mount -t proc proc "$root/proc"
# The start-up check compares every game file with the manifest the package must carry.
[ -s "$root/usr/share/games/velmora/manifest.txt" ] || { echo "check-deb: no manifest.txt in share/games/velmora" >&2; exit 1; }
[ -s "$root/usr/share/doc/velmora/copyright" ] || { echo "check-deb: no share/doc/velmora/copyright" >&2; exit 1; }
chroot "$root" /usr/bin/velmora --version
chroot "$root" env HOME=/root SDL_VIDEODRIVER=offscreen \
  /usr/bin/velmora --headless --frames 120 --screenshot /tmp/velmora-shot.png
[ -z "$shot" ] || cp "$root/tmp/velmora-shot.png" "$shot"
echo "check-deb: the package installs and runs"
