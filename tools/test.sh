#!/usr/bin/env bash
# Builds everything and runs every test, from a fresh machine on.
#   bash tools/test.sh              the dev build (in CI: warnings as errors)
#   bash tools/test.sh ci asan      each named preset in turn, e.g. the
#                                   sanitizer build (AddressSanitizer and
#                                   UndefinedBehaviorSanitizer)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh
presets=("$@")
if [ ${#presets[@]} -eq 0 ]; then
  presets=(dev)
  [ "${CI:-}" = "true" ] && presets=(ci)
fi
jobs=$(nproc)
for preset in "${presets[@]}"; do
  echo "== $preset"
  bash tools/configure.sh "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
