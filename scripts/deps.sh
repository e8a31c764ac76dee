#!/usr/bin/env bash
# Installs the Debian packages the build needs, or says which apt-get line to run.
#   scripts/deps.sh run    what `make run` needs
#   scripts/deps.sh test   the same plus the test-only packages (Xvfb, Mesa, benchmark, clang for fuzzing)
set -euo pipefail
mode=${1:-run}

build_pkgs="cmake ninja-build g++ pkg-config libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libbullet-dev
  librecast-dev libenet-dev libopenal-dev libsqlite3-dev nlohmann-json3-dev libglm-dev libfmt-dev libcli11-dev"
test_pkgs="libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri libegl1 libegl-mesa0 mesa-utils
  clang libclang-rt-14-dev python3"

pkgs=$build_pkgs
[ "$mode" = test ] && pkgs="$pkgs $test_pkgs"

missing=()
for p in $pkgs; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
