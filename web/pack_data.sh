#!/usr/bin/env bash
# Packs the web page's data folder with emscripten's file packager:
#   web/pack_data.sh FILE_PACKAGER DATA_DIR OUT.data OUT.data.js
# The packager always reminds to build the program with -sFORCE_FILESYSTEM;
# the program is (app/CMakeLists.txt), so that one line is left out and
# anything else it says still shows.
set -euo pipefail
packager=$1 data=$2 out=$3 js=$4
"$packager" "$out" --preload "$data@/" --js-output="$js" --no-node \
  2> >(grep -v 'Remember to build the main file with `-sFORCE_FILESYSTEM`' >&2)
