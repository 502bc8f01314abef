#!/usr/bin/env bash
# Builds the game as a web page into build/web/site, from a fresh machine on.
#   tools/web.sh          install what is missing, build the libraries (once), build the page
#   tools/web.sh --test   then also run the engine's tests under node and the page in Chromium
#
# Everything comes from Debian: its emscripten, and SDL2, SDL2_image,
# SDL2_mixer, SDL2_ttf and freetype built for the web from Debian's own
# source packages (apt-get source, after adding source lines that match the
# machine's apt sources). The libraries go to build/web-deps, outside git;
# a later run finds them there and only builds the game again. Delete that
# folder to build them anew.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# Followed to where it really is: a worktree may link it to another
# checkout's, whose stamps name the libraries' sources by that real path.
deps=$(readlink -f "$root/build/web-deps")
prefix=$deps/prefix
# As many jobs as CPUs, unless CMAKE_BUILD_PARALLEL_LEVEL says how many (a
# machine shared with other builds).
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_too=false
[ "${1:-}" = "--test" ] && test_too=true

# Debian's emcc needs these; skipping its sanity check saves seconds on every call.
export NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# --- packages ----------------------------------------------------------------
# The game's own build needs (tools/install_deps.sh) and the web toolchain.
# Debian's npm is not among them: it conflicts with the node a machine may
# already have, whose npm serves.
install_packages() {
  bash tools/install_deps.sh
  local packages=(emscripten dpkg-dev fonttools vorbis-tools librsvg2-bin pngquant)
  $test_too && packages+=(chromium nodejs)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # A node from elsewhere counts as node.
  if [ ${#missing[@]} -gt 0 ] && command -v node > /dev/null; then
    local kept=()
    for p in "${missing[@]}"; do [ "$p" = nodejs ] || kept+=("$p"); done
    missing=("${kept[@]+"${kept[@]}"}")
  fi
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# --- source packages ---------------------------------------------------------
# Source lines beside the machine's own: a deb-src copy of each Debian
# entry, added once.
add_source_lines() {
  local list=/etc/apt/sources.list.d/choco-cake-sources
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then return 0; fi
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee "$list.sources" > /dev/null
  elif grep -qsE '^deb ' /etc/apt/sources.list; then
    sed -nE 's/^deb (.*)/deb-src \1/p' /etc/apt/sources.list | as_root tee "$list.list" > /dev/null
  else
    echo "web.sh: no Debian apt sources found to add source lines for" >&2
    exit 1
  fi
  as_root apt-get update -qq
}

fetch_sources() {
  mkdir -p "$deps/src"
  local wanted=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype) missing=()
  for p in "${wanted[@]}"; do
    compgen -G "$deps/src/$p-[0-9]*/" > /dev/null || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  add_source_lines
  (cd "$deps/src" && apt-get source "${missing[@]}" > "$deps/src/apt-get-source.log" 2>&1) ||
    { tail -n 20 "$deps/src/apt-get-source.log" >&2; exit 1; }
  for p in "${missing[@]}"; do
    compgen -G "$deps/src/$p-[0-9]*/" > /dev/null || { echo "web.sh: apt-get source $p failed" >&2; exit 1; }
  done
}

source_dir() { compgen -G "$deps/src/$1-[0-9]*/" | head -n 1; }

# --- libraries ---------------------------------------------------------------
# Shows the build's own percentage, a line each time it passes a tenth, so
# that a long library build (SDL2 takes minutes) is seen to go on.
show_progress() {
  local name=$1 shown=-1 line percent
  while IFS= read -r line; do
    percent=
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      percent=${BASH_REMATCH[1]}
    elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      percent=$((100 * BASH_REMATCH[1] / BASH_REMATCH[2]))
    fi
    [ -n "$percent" ] && [ $((percent / 10)) -gt "$shown" ] || continue
    shown=$((percent / 10))
    echo "  $name: compiling, $percent%"
  done
}

# build_library NAME SOURCE-PACKAGE CMAKE-OPTIONS...: skipped when the same
# source was built with the same options before. Each step says when it
# starts; the whole output goes to the library's log.
build_library() {
  local name=$1 src
  src=$(source_dir "$2")
  shift 2
  local stamp=$prefix/built/$name options="$src $*"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$options" ] && return 0
  local build=$deps/build/$name log=$deps/build/$name.log started=$SECONDS
  rm -rf "$build"
  mkdir -p "$build" "$prefix/built"
  failed() {
    tail -n 30 "$log" >&2
    echo "web.sh: building $name failed while $1; the whole log is $log" >&2
    exit 1
  }
  echo "building $name for the web (log: ${log#"$root"/})"
  echo "  $name: configuring"
  emcmake cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" > "$log" 2>&1 ||
    failed configuring
  cmake --build "$build" -j "$jobs" 2>&1 | tee -a "$log" | show_progress "$name" || failed compiling
  echo "  $name: installing"
  cmake --install "$build" >> "$log" 2>&1 || failed installing
  echo "  $name: done in $((SECONDS - started)) s"
  echo "$options" > "$stamp"
}

# Without threads (the page has none) and without the parts a game in a
# page does not use: joysticks, haptics, sensors, power, locale, loading
# shared objects, the audio driver that writes to a file, and YUV video
# pictures with their conversions (the game's pictures are RGBA). Its own
# small text conversion (UTF-8, UTF-16, UTF-32, Latin-1) serves instead of
# the C library's iconv, whose tables of Asian encodings would come along
# into the page.
build_sdl2() {
  build_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_LOADSO=OFF \
    -DSDL_SYSTEM_ICONV=OFF -DSDL_DISKAUDIO=OFF -DCMAKE_C_FLAGS=-DSDL_HAVE_YUV=0
}

# TrueType fonts only: freetype's list of modules is replaced by one with
# the TrueType driver and what it needs, so the others are left out of the
# page. Its options are the stock ones less what the page's font never
# calls for: the font is cut down without hinting instructions (so the
# auto-hinter draws it, with or without the bytecode interpreter), has a
# Unicode map of format 4 and no bitmaps, colour layers, variations,
# PostScript glyph names or compression, and is not a Mac resource fork.
build_freetype() {
  local config=$deps/freetype-config
  mkdir -p "$config"
  cat > "$config/choco_ftmodule.h" <<'EOF_MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF_MODULES
  cat > "$config/choco_ftoption.h" <<'EOF_OPTIONS'
#include <freetype/config/ftoption.h>
#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_POSTSCRIPT_NAMES
#undef FT_CONFIG_OPTION_ADOBE_GLYPH_LIST
#undef FT_CONFIG_OPTION_MAC_FONTS
#undef FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK
#undef FT_CONFIG_OPTION_INCREMENTAL
#undef FT_CONFIG_OPTION_SVG
#undef TT_CONFIG_OPTION_EMBEDDED_BITMAPS
#undef TT_CONFIG_OPTION_COLOR_LAYERS
#undef TT_SUPPORT_COLRV1
#undef TT_CONFIG_OPTION_POSTSCRIPT_NAMES
#undef TT_CONFIG_OPTION_SFNT_NAMES
#undef TT_CONFIG_CMAP_FORMAT_0
#undef TT_CONFIG_CMAP_FORMAT_2
#undef TT_CONFIG_CMAP_FORMAT_6
#undef TT_CONFIG_CMAP_FORMAT_8
#undef TT_CONFIG_CMAP_FORMAT_10
#undef TT_CONFIG_CMAP_FORMAT_13
#undef TT_CONFIG_CMAP_FORMAT_14
#undef TT_CONFIG_OPTION_BYTECODE_INTERPRETER
#undef TT_USE_BYTECODE_INTERPRETER
#undef TT_CONFIG_OPTION_SUBPIXEL_HINTING
#undef TT_SUPPORT_SUBPIXEL_HINTING_INFINALITY
#undef TT_SUPPORT_SUBPIXEL_HINTING_MINIMAL
#undef TT_CONFIG_OPTION_GX_VAR_SUPPORT
#undef TT_CONFIG_OPTION_BDF
#undef AF_CONFIG_OPTION_CJK
#undef AF_CONFIG_OPTION_INDIC
EOF_OPTIONS
  build_library freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    "-DCMAKE_C_FLAGS=-DFT_CONFIG_MODULES_H=\\\"choco_ftmodule.h\\\" -DFT_CONFIG_OPTIONS_H=\\\"choco_ftoption.h\\\" -I$config"
}

# The other three with only what the game reads: PNG (stb) and SVG
# (nanosvg) pictures and PNG saving (miniz); WAV and Ogg Vorbis (stb_vorbis)
# sounds; TrueType text without HarfBuzz. "Vendored" only means that their
# installed CMake files look for no system libpng or libjpeg: nothing else
# of theirs is built.
build_sdl_libraries() {
  local off=()
  for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$format=OFF"); done
  build_library sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_SVG=ON "${off[@]}"
  build_library sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=ON -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
  build_library sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
}

install_packages
# Worktrees may share one folder of libraries (a link to another checkout's):
# one run at a time fetches and builds them, and a run that waited finds
# them built, by their stamps, instead of building them over the other.
mkdir -p "$deps"
exec 9> "$deps/.lock"
flock -n 9 || { echo "waiting for another run building the web libraries in $deps"; flock 9; }
fetch_sources
# SDL2's configuration runs hundreds of checks one after the other: freetype
# builds beside it.
build_freetype &
freetype_job=$!
build_sdl2
wait "$freetype_job"
build_sdl_libraries
flock -u 9
exec 9>&-

# --- the game ----------------------------------------------------------------
bash tools/configure.sh web
cmake --build --preset web -j "$jobs" --target choco-cake web_data
echo "the page is in build/web/site: serve it with 'python3 -m http.server -d build/web/site 8000 --bind 127.0.0.1'"
# What a browser fetches, compressed as a server would (gzip -9).
total=0
for file in build/web/site/*; do
  size=$(gzip -9 -c "$file" | wc -c)
  printf '  %-22s %9d bytes, %9d gzipped\n' "$(basename "$file")" "$(wc -c < "$file")" "$size"
  total=$((total + size))
done
echo "transfer size in all: $total bytes gzipped"

# Each test that skipped itself under node, with the reason it gave: ctest
# lists their names only.
skip_reasons() {
  echo "skipped under node, and why:"
  awk '/^\[ RUN      \]/ { test = $4 }
       / Skipped$/ { getline reason; printf "  %s: %s\n", test, reason }' "$1"
}

if $test_too; then
  cmake --build --preset web -j "$jobs"
  ctest --preset web -j "$jobs"
  skip_reasons build/web/Testing/Temporary/LastTest.log
  bash tests/web/run.sh
fi
