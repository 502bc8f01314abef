#!/usr/bin/env bash
# The browser test of the web page (browser.test.mjs): Debian's Chromium
# driven by puppeteer-core from the npm registry. Needs the page built by
# tools/web.sh (which calls this with --test).
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -x /usr/bin/chromium ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends chromium
fi
[ -f ../../build/web/site/index.html ] || { echo "no web page to test: run tools/web.sh first" >&2; exit 1; }
# The exact versions of package-lock.json, installed once.
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error
node --test browser.test.mjs
