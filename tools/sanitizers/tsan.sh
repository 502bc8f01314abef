#!/usr/bin/env bash
# ThreadSanitizer over the tests of the pictures made on worker threads (the
# raster batch, the background queue, the disk cache). SDL2 is built once
# from Debian's own sources with -fsanitize=thread into build/tsan-deps, so
# that what SDL does on those threads is seen too (an uninstrumented SDL
# hides its races and makes its locks look like none). SDL_image and the
# other libraries stay Debian's. Slow (SDL is built once, the tests run
# several times slower): run by hand, not in CI.
#
#   bash tools/sanitizers/tsan.sh [test filter, default: the raster tests]
# Needs deb-src entries in apt's sources and dpkg-dev.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
filter=${1:-'RasterBatch*:KeptRasters*:SdlRasters*:PackedRaster*:SdlDrawing*'}
deps=$root/build/tsan-deps
prefix=$deps/prefix
jobs=${JOBS:-$(nproc)}
flags="-fsanitize=thread -O1 -g -fno-omit-frame-pointer"

if [ ! -f "$prefix/lib/libSDL2-2.0.so.0" ]; then
  rm -rf "$deps/src"
  mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get source -qq libsdl2 >/dev/null)
  source_dir=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name 'libsdl2-*' | head -1)
  cmake -S "$source_dir" -B "$deps/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread \
    -DSDL_STATIC=OFF -DSDL_TEST=OFF >/dev/null
  cmake --build "$deps/build" -j "$jobs" >/dev/null
  cmake --install "$deps/build" >/dev/null
fi

build=$root/build/tsan
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHOCO_BUILD_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build "$build" -j "$jobs" --target unit_tests
# Debian's SDL_image and friends load the instrumented SDL in place of the system's.
LD_LIBRARY_PATH=$prefix/lib TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  "$build/tests/unit_tests" --gtest_filter="$filter"
