#!/usr/bin/env bash
# The web page's data: the game's assets as they are, except that the sounds
# are Ogg Vorbis (a fraction of the WAV size) and the font is cut down to the
# characters the game can show: printable ASCII, whatever else the scene
# files hold and the letters of the grown-up check's words in every language
# (the quoted text of WORDS, game/flow/gate_words.cpp), without hinting
# and without the OpenType layout tables, which the page's SDL_ttf (no
# HarfBuzz) never reads. The game asks for
# "sounds/x.wav" and plays "sounds/x.ogg".
# The licences go with them, as in an installed game: the game's own and
# the font's, beside the font.
#   web/make_data.sh ASSETS FONT FONT_LICENCE GAME_LICENCE OUT WORDS
# makes OUT/share/choco-cake/{assets,fonts,LICENSE}, the folders the game
# looks for beside its program.
set -euo pipefail
assets=$1 font=$2 font_licence=$3 game_licence=$4 out=$5 words=$6
share=$out/share/choco-cake
rm -rf "$out"
mkdir -p "$share/fonts"
cp "$game_licence" "$share/LICENSE"
cp "$font_licence" "$share/fonts/LICENSE"
cp -r "$assets" "$share/assets"
find "$share/assets" -type f \( -name '*.wav' -o -name '*.sh' -o -name '*.py' -o -name '*.md' \) -delete
# The page plays no stage by itself: the scripts of autoplay stay behind.
rm -rf "$share/assets/autoplay"
(cd "$assets" && find . -name '*.wav') | while read -r wav; do
  oggenc -Q -q 0 -o "$share/assets/${wav%.wav}.ogg" "$assets/$wav"
done

chars=$(mktemp)
trap 'rm -f "$chars"' EXIT
python3 - "$assets" "$words" > "$chars" <<'PY'
import pathlib, re, sys
shown = {chr(c) for c in range(0x20, 0x7f)}
for scene in pathlib.Path(sys.argv[1]).glob("scenes/*.json"):
    shown |= {c for c in scene.read_text(encoding="utf-8") if c >= " "}
for quoted in re.findall(r'"([^"\\]*)"', pathlib.Path(sys.argv[2]).read_text(encoding="utf-8")):
    shown |= {c for c in quoted if c >= " "}
print("".join(sorted(shown)))
PY
pyftsubset "$font" --text-file="$chars" --no-hinting --drop-tables+=GSUB,GPOS,GDEF --output-file="$share/fonts/$(basename "$font")" 2> >(grep -v "FFTM NOT subset" >&2)
