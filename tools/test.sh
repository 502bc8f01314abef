#!/usr/bin/env bash
# Builds everything and runs every test, from a fresh machine on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
preset=dev
[ "${CI:-}" = "true" ] && preset=ci
jobs=$(nproc)
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
