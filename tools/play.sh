#!/usr/bin/env bash
# Builds the game and starts it in a window, from a fresh machine on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
bash tools/configure.sh release
cmake --build --preset release -j "$(nproc)"
exec ./build/release/app/choco-cake "$@"
