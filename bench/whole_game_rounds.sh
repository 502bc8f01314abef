#!/usr/bin/env bash
# The whole game played headless by autoplay, as a measure of the engine:
#   1. one round: game seconds against wall seconds (goal: at least 300x
#      faster than real time);
#   then the same round played by the guide follower (--follow-guide), which
#   reads only what the screen shows, beside it, with its steps per scene;
#   2. many rounds in one process (default 100): peak memory after the last
#      round against that after the first (goal: within 1 MB), with no fault;
#      autoplay itself stops with a non-zero status if a final screen ever has
#      more or fewer than one carried-over cake and one music keeper;
#   3. when Debian's godot3-server is installed, an empty Godot 3 project run
#      for the same number of frames as one round, side by side (a report).
#   bench/whole_game_rounds.sh [path/to/choco-cake] [rounds]
set -euo pipefail
app=${1:-build/release/app/choco-cake}
rounds=${2:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# round_field FILE ROUND KEY: a figure of the summary line of one round
round_field() {
  python3 -c '
import json, sys
for line in open(sys.argv[1]):
    d = json.loads(line)
    if "round" in d and d["round"]["number"] == int(sys.argv[2]):
        print(d["round"][sys.argv[3]])' "$1" "$2" "$3"
}

start=$(date +%s.%N)
"$app" --autoplay --headless --seed 1 > "$work/one.jsonl"
end=$(date +%s.%N)
process_s=$(awk -v s="$start" -v e="$end" 'BEGIN{print e - s}')
game_s=$(round_field "$work/one.jsonl" 1 game_seconds)
wall_s=$(round_field "$work/one.jsonl" 1 wall_seconds)
frames=$(round_field "$work/one.jsonl" 1 frames)
awk -v g="$game_s" -v w="$wall_s" -v f="$frames" 'BEGIN{
  printf "one round: %.1f s of game time, %d frames, in %.3f s: %.0fx real time (goal: 300x)\n", g, f, w, g / w }'

"$app" --autoplay --follow-guide --headless --seed 1 > "$work/followed.jsonl"
followed_game_s=$(round_field "$work/followed.jsonl" 1 game_seconds)
followed_wall_s=$(round_field "$work/followed.jsonl" 1 wall_seconds)
steps=$(round_field "$work/followed.jsonl" 1 steps | tr -d "{}' ")
awk -v g="$followed_game_s" -v w="$followed_wall_s" -v a="$wall_s" -v s="$steps" 'BEGIN{
  printf "the same round followed from the guide alone: %.1f s of game time in %.3f s (autoplay: %.3f s); steps per scene %s\n",
         g, w, a, s }'

"$app" --autoplay --headless --seed 1 --rounds "$rounds" > "$work/many.jsonl"
first_kb=$(round_field "$work/many.jsonl" 1 peak_memory_kb)
last_kb=$(round_field "$work/many.jsonl" "$rounds" peak_memory_kb)
faults=$(grep -c '"fault"' "$work/many.jsonl" || true)
awk -v a="$first_kb" -v b="$last_kb" -v n="$rounds" -v f="$faults" 'BEGIN{
  printf "%d rounds: peak memory %.1f MB after round 1, %.1f MB after round %d: %+d KB (goal: within 1024 KB); %d faults\n",
         n, a / 1024, b / 1024, n, b - a, f }'

if command -v godot3-server > /dev/null; then
  cat > "$work/project.godot" <<'GODOT'
config_version=4

[application]
config/name="Empty"
run/main_scene="res://main.tscn"
GODOT
  cat > "$work/main.tscn" <<'GODOT'
[gd_scene load_steps=2 format=2]

[ext_resource path="res://main.gd" type="Script" id=1]

[node name="Main" type="Node"]
script = ExtResource( 1 )
GODOT
  printf 'extends Node\n\nvar frames_left = 1\n\nfunc _ready():\n\tfor a in OS.get_cmdline_args():\n\t\tif a.begins_with("--frames="):\n\t\t\tframes_left = int(a.substr(9))\n\nfunc _process(_delta):\n\tframes_left -= 1\n\tif frames_left <= 0:\n\t\tget_tree().quit()\n' > "$work/main.gd"
  start=$(date +%s.%N)
  godot3-server --path "$work" --fixed-fps 60 --frames="$frames" > /dev/null 2>&1
  end=$(date +%s.%N)
  # Both whole processes, start-up included.
  awk -v s="$start" -v e="$end" -v p="$process_s" -v f="$frames" 'BEGIN{
    printf "%d frames, whole process: one round of the game %.3f s, an empty Godot 3 project %.3f s: the game takes %.2fx as long\n", f, p, e - s, p / (e - s) }'
else
  echo "godot3-server is not installed: no side-by-side figure (apt-get install godot3-server)"
fi
