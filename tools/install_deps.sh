#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and play,
# skipping the ones already there. Needs root (or sudo) only to install.
#   tools/install_deps.sh          what building, testing and playing need
#   tools/install_deps.sh sounds   what tools/make_sounds.sh needs to make the sounds
set -euo pipefail

if [ "${1:-}" = sounds ]; then
  packages=(sox libsox-fmt-all fluidsynth fluid-soundfont-gm python3)
else
  packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    nlohmann-json3-dev libgtest-dev libbenchmark-dev libxxhash-dev
    fonts-dejavu-core xvfb xauth
    desktop-file-utils appstream
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
