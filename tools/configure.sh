#!/usr/bin/env bash
# Configures a build folder from its preset: tools/configure.sh PRESET.
# A folder made earlier by another generator (the presets once used
# Makefiles) is configured afresh instead of failing; the compiler cache
# keeps that rebuild short.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=$1
cache=build/$preset/CMakeCache.txt
fresh=()
if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
  echo "build/$preset was made by another generator: configuring it afresh with Ninja"
  fresh=(--fresh)
fi
cmake --preset "$preset" "${fresh[@]+"${fresh[@]}"}" > /dev/null
