#!/usr/bin/env bash
# The whole game played headless by autoplay, as a measure of the engine:
#   1. one round: game seconds against wall seconds (goal: at least 300x
#      faster than real time), the median of several runs, each run
#      alternating with a peer running the same number of frames: an empty
#      Godot 3 project when Debian's godot3-server is installed, else the C++
#      program with only its runtime (bench/blank_program.cpp); the ratio is
#      the median of the per-run ratios of whole processes, start-up included;
#   then the same round played by the guide follower (--follow-guide), which
#   reads only what the screen shows, beside it, with its steps per scene;
#   2. many rounds in one process (default 100): the resident memory after
#      each round, read from the process's present resident size (not its
#      peak, which never goes down); the growth is the last round's against
#      the first's (goal: within 1 MB), with no fault; autoplay itself stops
#      with a non-zero status if a final screen ever has more or fewer than
#      one carried-over cake and one music keeper.
#   bench/whole_game_rounds.sh [build dir, default build/release] [rounds, default 100] [runs, default 9]
# See bench/common.sh for the pinning.
set -euo pipefail
build=${1:-build/release}
rounds=${2:-100}
runs=${3:-9}
app=$build/app/choco-cake
blank=$build/bench/blank_program
source "$(dirname "$0")/common.sh"
require_built "$app" "$blank"
work=$bench_work

# round_field FILE ROUND KEY: a figure of the summary line of one round
round_field() {
  python3 -c '
import json, sys
for line in open(sys.argv[1]):
    d = json.loads(line)
    if "round" in d and d["round"]["number"] == int(sys.argv[2]):
        print(d["round"][sys.argv[3]])' "$1" "$2" "$3"
}

# seconds COMMAND...: wall seconds of the whole process.
seconds() {
  local start=$EPOCHREALTIME
  pinned "$@" >"$work/out.jsonl" 2>/dev/null
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", e - s }'
}

pinned "$app" --autoplay --headless --seed 1 >"$work/one.jsonl"
frames=$(round_field "$work/one.jsonl" 1 frames)
if command -v godot3-server >/dev/null; then
  peer_name="an empty Godot 3 project"
  mkdir -p "$work/godot"
  cat >"$work/godot/project.godot" <<'GODOT'
config_version=4

[application]
config/name="Empty"
run/main_scene="res://main.tscn"
GODOT
  cat >"$work/godot/main.tscn" <<'GODOT'
[gd_scene load_steps=2 format=2]

[ext_resource path="res://main.gd" type="Script" id=1]

[node name="Main" type="Node"]
script = ExtResource( 1 )
GODOT
  printf 'extends Node\n\nvar frames_left = 1\n\nfunc _ready():\n\tfor a in OS.get_cmdline_args():\n\t\tif a.begins_with("--frames="):\n\t\t\tframes_left = int(a.substr(9))\n\nfunc _process(_delta):\n\tframes_left -= 1\n\tif frames_left <= 0:\n\t\tget_tree().quit()\n' >"$work/godot/main.gd"
  peer_cmd=(godot3-server --path "$work/godot" --fixed-fps 60 --frames="$frames")
else
  peer_name="a C++ program with only its runtime"
  peer_cmd=("$blank" --frames "$frames")
fi

for run in $(seq "$runs"); do
  if [ "$(first_of_round "$run")" = 0 ]; then
    game=$(seconds "$app" --autoplay --headless --seed 1); cp "$work/out.jsonl" "$work/run.jsonl"
    peer=$(seconds "${peer_cmd[@]}")
  else
    peer=$(seconds "${peer_cmd[@]}")
    game=$(seconds "$app" --autoplay --headless --seed 1); cp "$work/out.jsonl" "$work/run.jsonl"
  fi
  printf 'r\t%s\t%s\t%s\t%s\n' "$(round_field "$work/run.jsonl" 1 game_seconds)" \
    "$(round_field "$work/run.jsonl" 1 wall_seconds)" "$game" "$peer" >>"$work/runs"
done
speed=$(awk -F'\t' '{ print $2 / $3 }' "$work/runs" | median)
game_s=$(column "$work/runs" r 4 | median)
peer_s=$(column "$work/runs" r 5 | median)
ratio=$(awk -F'\t' '{ print $4 / $5 }' "$work/runs" | median)
awk -v f="$frames" -v sp="$speed" -v g="$game_s" -v p="$peer_s" -v r="$ratio" -v n="$runs" -v name="$peer_name" 'BEGIN {
  printf "one round, %d frames: %.0fx real time (goal: 300x); whole process %.3f s, %s %.3f s: %.2fx (medians of %d runs)\n",
         f, sp, g, name, p, r, n }'

pinned "$app" --autoplay --follow-guide --headless --seed 1 >"$work/followed.jsonl"
followed_game_s=$(round_field "$work/followed.jsonl" 1 game_seconds)
followed_wall_s=$(round_field "$work/followed.jsonl" 1 wall_seconds)
wall_s=$(round_field "$work/one.jsonl" 1 wall_seconds)
steps=$(round_field "$work/followed.jsonl" 1 steps | tr -d "{}' ")
awk -v g="$followed_game_s" -v w="$followed_wall_s" -v a="$wall_s" -v s="$steps" 'BEGIN{
  printf "the same round followed from the guide alone: %.1f s of game time in %.3f s (autoplay: %.3f s); steps per scene %s\n",
         g, w, a, s }'

pinned "$app" --autoplay --headless --seed 1 --rounds "$rounds" >"$work/many.jsonl"
first_kb=$(round_field "$work/many.jsonl" 1 resident_memory_kb)
last_kb=$(round_field "$work/many.jsonl" "$rounds" resident_memory_kb)
most_kb=$(python3 -c '
import json, sys
print(max(json.loads(l)["round"]["resident_memory_kb"] for l in open(sys.argv[1]) if "\"round\"" in l))' "$work/many.jsonl")
faults=$(grep -c '"fault"' "$work/many.jsonl" || true)
awk -v a="$first_kb" -v b="$last_kb" -v m="$most_kb" -v n="$rounds" -v f="$faults" 'BEGIN{
  printf "%d rounds: resident memory %.1f MB after round 1, %.1f MB after round %d (at most %.1f MB): %+d KB (goal: within 1024 KB); %d faults\n",
         n, a / 1024, b / 1024, n, m / 1024, b - a, f }'
echo "(pinned to cores $BENCH_CORES)"
