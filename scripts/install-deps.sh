#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need, when any is missing, with any EXTRA
# packages a script needs for itself (fuzz.sh: clang). As root it runs apt-get; otherwise it prints the exact
# apt-get line and stops.
#   scripts/install-deps.sh [EXTRA...]
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config xvfb xauth libgl1-mesa-dri libegl-mesa0
  libgl-dev libegl-dev libgles-dev libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev
  libimgui-dev libbullet-dev librecast-dev nlohmann-json3-dev
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev libtinygltf-dev
  # The kill, soak and fuzz runs check the store with Python's sqlite3; ninja-build happens to bring python3 now.
  python3
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:"
  echo "  apt-get update && $line"
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$line
