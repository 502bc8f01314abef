#!/usr/bin/env bash
# The page's last touches once the program and its data are built:
# index.html with the sizes its loading bar counts, and sw.js with the
# build's version and each kept file's SHA-256.
#   web/finish_site.sh SOURCE SITE
set -euo pipefail
source=$1 site=$2
# The app's icons are left to the network: only installing fetches them.
kept=(index.html choco-cake.js choco-cake.wasm choco-cake.data choco-cake.data.js logo.svg icon.svg manifest.webmanifest)
bytes() { wc -c < "$site/$1" | tr -d ' '; }

sed -e "s/@WASM_BYTES@/$(bytes choco-cake.wasm)/" -e "s/@DATA_BYTES@/$(bytes choco-cake.data)/" \
  "$source/index.html" > "$site/index.html"

python3 - "$source/sw.js" "$site" "${kept[@]}" <<'PY'
import hashlib, json, pathlib, sys
template, site, kept = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3:]
files = {name: hashlib.sha256((site / name).read_bytes()).hexdigest() for name in kept}
version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
text = template.read_text(encoding="utf-8").replace("@VERSION@", version).replace("@FILES@", json.dumps(files, indent=2))
(site / "sw.js").write_text(text, encoding="utf-8")
PY
