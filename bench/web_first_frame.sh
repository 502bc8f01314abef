#!/usr/bin/env bash
# The web page's start against a blank SDL page built the same way
# (bench/web/first_frame.mjs says what is measured and how).
#   bench/web_first_frame.sh [ROUNDS]    (default 9)
# Needs the page built by tools/web.sh. The browser and node run on the
# CPUs in CHOCO_BENCH_CPUS (default 8-11), away from other work.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-9}
cpus=${CHOCO_BENCH_CPUS:-8-11}
export NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1
[ -f build/web/site/index.html ] || { echo "no web page: run tools/web.sh first" >&2; exit 1; }
cmake --build --preset web --target blank-page > /dev/null
(cd tests/web && { [ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error; })
echo "pinned to CPUs $cpus"
taskset -c "$cpus" node bench/web/first_frame.mjs "$PWD/build/web/site" "$PWD/build/web/blank-site" "$rounds"
